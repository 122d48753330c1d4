// Members of the current club: the member file and its key, the member
// filter of the pick lists, and the recreation of an empty member file.
//
//   member file MedlFile  MedlRec (1125 bytes), key 1 = SortOrdn (30, duplicates)
//
// The member routines work on the program-wide buffer Buf::MedlRec and the
// position record MedlPos, keep the fee-category counts of Buf::InfoRec in
// step, and report engine failures through IsamSucceeded / IsamError.
//
// Readers and writers share the pattern of all club files:
//   walk in key order   GetMedl(ClearRtn); GetMedl(NextRtn) until eof
//   add                 InitMedlRec; edit; AddMedl(true, recno)
//   change              DeleteMedl(RcRtn, "", recno, false)  (read, unkey, uncount)
//                       edit; AddMedl(false, recno)          (write, key, count)
//   delete              DeleteMedl(RcRtn, "", recno, true)
// A change must always be finished with AddMedl(false, ...), also when the
// edit was cancelled, or the member is missing from key order.
//
// Every stored record keeps the invariant: its SortOrdn is exactly the key
// the index holds for it (PutMedl re-keys when the key changes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"
#include "recordfiles/Efiler.h"

class QWidget;

// Members in use per club.
constexpr std::int32_t kMaxMedl = 1600;
// The member key: surname 18 + first name 5 + address 5 + birth year 2.
constexpr std::size_t kMedlKeyLen = 30;
// The name part of the key (surname + first name).
constexpr std::size_t kMedlNameKeyLen = 23;

// The class order key (at most 8 bytes): elite classes first, then the
// classes of H, D, N and the others, each with the higher ages first;
// classes without an age number and the empty class last.
std::string ClassSortKey(std::string_view klass);

// A name in name case: upper-cased with the Swedish rules, then ProperStr.
std::string MedlNameCase(std::string_view s);

// The member key (exactly 30 bytes) of the record; rewrites its lastname,
// firstname and adress in name case. persnr is used as it stands.
std::string MakeMedlKey(MedlRec& r);
std::string MakeMedlKey();  // of Buf::MedlRec

// Reads one member into Buf::MedlRec. ok: a live member was read (also
// MedlPos.RecNo and the member cache then hold it). eof: nothing more in
// this direction. A key entry naming a deleted record or a record number
// outside the file gives ok false and eof false, so walks go on; only the
// end of the index ends a NextRtn walk. ClearRtn rewinds: ok false, eof true.
// FindRcRtn, RcRtn, PrevRtn read record recno without the index.
void GetMedl(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& ok, bool& eof);

// add true: stores Buf::MedlRec as a new member (refused at kMaxMedl with
// "Maxantalet [1600] uppnått. Kan ej addera!" on the message line) and
// returns its record number, 0 when nothing was stored. add false: rewrites
// member recno and adds its key (the second half of a change).
// Stops at the first failed engine call (IsamSucceeded false); a new record
// whose write or key failed is freed again. The category is counted only
// once the record and its key are stored.
void AddMedl(bool add, std::int32_t& recno);

// Rewrites member recno from Buf::MedlRec with a freshly made key. When
// that key differs from the stored record's, the index entry is replaced,
// so that record and index never disagree.
void PutMedl(std::int32_t recno);

// Removes a member's key and uncounts it from its category; with
// deleteRecord also frees the record and writes "Medlemmen "key",
// raderad..." to the message line. FindRtn finds the member by key; other
// modes use recno. Stops at the first failed step with IsamSucceeded false
// and nothing uncounted; the record is freed only after its key is gone.
// The member read stays in Buf::MedlRec.
void DeleteMedl(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord);

// True when a member with exactly this key (cut to 30) is in the index.
bool MedlKeyExists(std::string_view key);

// Whether Buf::MedlRec passes the club's member filter (Buf::InfoRec);
// always true when active is false. An active filter with no criterion
// switched on passes nobody.
bool MedlPassesFilter(bool active);
bool MedlPassesFilter(const InfoRec& info, const MedlRec& medl, bool active);

// After the question "Alla medlemsdata, inkl. anmälda medlemmar, kommer att
// raderas Ok!" replaces the current club's member file by an empty one and
// zeroes the member counts of the club's categories (in the club record in
// memory, which is also written to the club file). Nothing happens when the
// file holds no member. When the new file cannot be made or opened,
// MedlOpen becomes false and a notice says so.
void NewMedlFiles(QWidget* owner);
