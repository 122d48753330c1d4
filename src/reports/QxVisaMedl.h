// The on-screen views over members: the member list, the class check, the
// members' entries over the season and the badges won. Each lets the user
// pick members, writes its table into a new grid window that stays open
// beside the main window, and returns.
//
// The entries view and the badges view tie an entry to a member only
// through the shared lookup of an entry's member, so a member never gets
// the entries or badges of a deleted member whose record number was
// reused.
#pragma once

#include <string>

#include "clubdata/QXDefs.h"

class QWidget;

void ShowMedlLista(QWidget* owner);
void ShowKlasskontroll(QWidget* owner);
void ShowAnmRapport(QWidget* owner);
void ShowMarkestagning(QWidget* owner);

// Rows of the grid (the newest grid window).
void GridMedlHeadings();
// The member in Buf::MedlRec.
void GridMedlRow();
void GridAnmRapportHeadings();
// One entry of competition anm, charged fee: extras := the prices of the
// extra services it took, notStarted := it did not start.
void GridAnmRapportLine(const AnmRec& anm, const persanmRec& entry, double fee, double& extras,
                        bool& notStarted);

// The word of the entries view for a result code 0..-11; empty otherwise.
std::string AnmRapportResultWord(TPlatsStatus code);
// The label of badge level 1..9 of the badges view; empty otherwise.
std::string MarkLabel(int level);
