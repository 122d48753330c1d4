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
