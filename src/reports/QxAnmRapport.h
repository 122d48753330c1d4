// Members' entry reports, entry counts and entry statistics.
//
// One routine serves three menu entries over the picked members and the
// current season's competitions: mode 1 prints, for each member with
// entries, a report of all his entries with fees, extras, results and
// times; mode 3 prints one member list with each member's number of
// entries; mode 0 prints only the summary. All end with the summary
// "sammanställning" over the picked members, unless the run was cancelled.
//
// An entry belongs to a member when the shared lookup of the entry's member
// (by record number, accepted only when the names match, else by name)
// finds that member, so a member never inherits the entries of a deleted
// member whose record number was reused.
#pragma once

#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"

class QWidget;

// Modes 0, 1 and 3 as above; mode 2 behaves as mode 1.
void PrintAnmRapport(QWidget* owner, int mode);

// One entry of competition anm: extras := the prices of the extra services
// the entry takes, late := a late entry, notStarted := did not start. In
// modes 1 and 2 it also prints the entry's two lines with fee (the job must
// be running and the entry's member be in Buf::MedlRec).
void PrintAnmRapportLine(int mode, const AnmRec& anm, const persanmRec& entry, double fee,
                         double& extras, bool& late, bool& notStarted);
// The same for an entry of the competition in Buf::AnmRec.
void PrintAnmRapportLine(int mode, const persanmRec& entry, double fee, double& extras, bool& late,
                         bool& notStarted);

// The member in Buf::MedlRec as a labelled card of twelve lines.
void PrintMedlCard();

// The word the printed reports use for a result code 0..-11; empty for a
// placing or any other code.
std::string ResultWord(TPlatsStatus code);
// The word for a result code 0..-11, empty for a placing or any other code.
// The reports and the views use the same words but for -5 and -11, which
// the caller gives (Windows-1252).
std::string ResultWordWith(TPlatsStatus code, std::string_view word5, std::string_view word11);

// The fee an entry of competition anm is charged: its stored fee and late
// fee, or, when these come to 0, its class's fee (late when the entry is
// flagged late), altKlass charged instead of an open class.
double EntryFee(const AnmRec& anm, const persanmRec& entry, std::string_view altKlass);
