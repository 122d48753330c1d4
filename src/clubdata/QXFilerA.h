// Competitions of the current season and their relay-team records, and the
// money and count totals that depend on the entries.
//
//   competition file AnmFile  AnmRec, key 1 = tDatum (duplicates allowed)
//   team file        LagFile  LagRec, no key; found only through AnmRec.laganm
//
// The routines work on the program-wide buffers Buf::AnmRec, Buf::LagRec,
// Buf::MedlRec and Buf::InfoRec and the positions AnmPos and LagPos. Engine
// failures are reported through IsamSucceeded, as everywhere in the data
// layer.
//
// Totals kept here:
//  - AnmRec.Sum: fee sums and entry counts of the competition's entries;
//  - LagRec row 0: the totals of the team rows 1..20;
//  - InfoRec.CategoryAnm[season][category]: the club's entry counters.
// The sums are kept by pairs of calls: take the entries out (sign -1)
// before the entries or fees are edited, put them in again (+1) after; the
// caller then writes the competition (PutAnm) and, at close, the club
// record.
//
// A competition has a team record exactly while LagRec row 0 counts a team:
// AddAnm and PutAnm create, rewrite or drop it accordingly, and GetAnm
// drops an empty or dead one it meets and writes the cleared link back at
// once, so that no competition on disk ever names a freed team record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"
#include "recordfiles/Efiler.h"

class QWidget;

// Capacities of a season's competition and of a competition.
constexpr std::int32_t kMaxAnm = 200;        // competitions per season
constexpr int kMaxPersAnm = 200;             // individual entry slots 1..200
constexpr int kMaxLagRows = 20;              // team rows 1..20

// ---- record access (keys are cut to 30 characters)

// Reads a competition into AnmRec (the reader pattern of the member file:
// FindRtn / NextRtn / SearchRtn / ClearRtn by key 1, RcRtn by number), then
// its team record into LagRec (an empty LagRec when it has none).
void GetAnm(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& ok, bool& eof);
// Stores AnmRec as a new competition (add true; refused with the message
// "Maxantalet [ 200] uppnått. Kan ej addera!" once the season holds 200)
// or rewrites competition recno (add false); stores or drops its team
// record; adds its key.
void AddAnm(bool add, std::int32_t& recno);
// Rewrites competition recno and stores or drops its team record; the index
// is not touched.
void PutAnm(std::int32_t recno);
// Removes a competition's key (FindRtn: the competition whose key equals
// key; other modes: recno); with deleteRecord also the record and its team
// record. Changing a date: DeleteAnm(RcRtn, "", recno, false), edit,
// AddAnm(false, recno).
void DeleteAnm(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord);

// Reads a team record into LagRec by record number (key is not used).
void GetLag(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& ok, bool& eof);
// Stores LagRec as a new team record (add true) or rewrites recno. A
// rewrite of a slot that is not a live team record stores a new one
// instead, and recno names it.
void PutLag(bool add, std::int32_t& recno);
// Reads team record recno and, with deleteRecord, deletes it; a slot that
// is not a live team record is left alone (IsamSucceeded false).
void DeleteLag(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord);

// Clears AnmRec.laganm in every competition of the open season file (a
// team file that is created beside an existing competition file holds none
// of the records they name).
void ClearAnmTeamLinks();

// ---- entries

// Slots 1..200 of the competition with a member entry (prec > 0).
int AnmIndividualCount(const AnmRec& anm);
int AnmIndividualCount();
// The team count of LagRec row 0.
int AnmTeamCount();
// The current competition has team entries or individual entries.
bool AnmHasEntries();

// ---- fees

// fee[late][cat], late 0 ordinary / 1 late, cat 0..3: cat 1 from class
// "H21E", cat 2 from "H10", cats 0 and 3 from "H60"; charged to an entry
// without a fee of its own.
struct RefFeeTable {
  double fee[2][4];
  // 0 for flags outside the table (a damaged or foreign record).
  double at(int eavgflag, int avgflag) const;
};
RefFeeTable ReferenceFees(const AnmRec& anm);
// avgift + eavgift, or the reference fee when that sum is 0.
double EntryFee(const persanmRec& e, const RefFeeTable& ref);
// The prices of the extra services 1..3 that the entry takes.
double ExtraServiceAmount(const AnmRec& anm, const persanmRec& e);

// ---- totals

// Adds (sign +1) or takes away (-1) every individual entry of AnmRec to or
// from AnmRec.Sum and the club's season counters.
void AccumulateAnmSums(std::int32_t sign);
// The same bookkeeping with the entry's member looked up by number and
// names; with +1 also puts the entries in class order: the member entries
// in slots 1..n by class, time and member number (entries whose member is
// not found last), every other slot zeroed. owner is not used.
void UpdateAnmCounters(QWidget* owner, std::int32_t sign);
// LagRec row 0 := the totals of rows 1..20 (count, and count x fee).
void SumLagTotals();
// Adds count entries of one fee to the season counters of the category of
// the member in MedlRec; kind 0 ordinary, 1 late. Only for a season 1..10.
void AddCategoryAnm(std::int32_t count, std::uint8_t kind, double amount);

// ---- the date key

// The key of a competition date typed with its century, "2004-12-31" or
// "2004-12-31A": trimmed, upper-cased, century dropped, giving "04-12-31"
// or "04-12-31A". False for any other form (a key is YY-MM-DD with digits,
// then at most one letter A..Z).
bool AnmDateKey(std::string_view typed, std::string& key);
// True when a competition of the open season file has exactly this key.
bool AnmKeyExists(std::string_view key);
