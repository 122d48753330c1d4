// Entry letters to organisers.
//
// For each picked competition (dated today or later, with entries) the
// club's letter to the organiser: the organiser's and the club's addresses,
// the entered members with class and fee, or the entered relay teams, and
// the closing account "Redovisning" with the fee categories, the extras,
// the list fees, the amount to pay and how it is paid. Each letter is a
// print job of its own, so each starts on a new page with its own page
// numbers.
//
// An entry's member comes from the shared lookup; an entry whose member is
// not found prints as "Okänd" / "ev. raderad medlem" with an empty member
// (number "9999": no number, no footnote, no personal or card numbers).
// The account's rows count the entries the letter lists, with the fee
// each line shows, so "Att betala" always equals the letter's own lines.
#pragma once

#include <string>

#include "clubdata/QXDefs.h"

class QWidget;

void PrintAnmBrev(QWidget* owner);

// Print helpers (the job must be running; the competition is the one in
// Buf::AnmRec, its team rows in Buf::LagRec).

// The address block and column captions of the person letter and of the
// relay letter.
void PrintAnmBrevHeaderPerson();
void PrintAnmBrevHeaderKlass();

// One entry of the person letter; its member is in Buf::MedlRec. Sets
// footnote when the entry's class differs from the member's.
void PrintAnmBrevEntryLine(const persanmRec& entry, double fee, bool& footnote);
// One row of the relay letter.
void PrintAnmBrevLagLine(const laganmRec& row);

// What the person letter lists, summed for its account: entries and fees
// by category (1 "Elit", 2 "Ungdom", 3 "Övriga"), and the entries taking
// each of the three extras.
struct AnmBrevSums {
  int count[4] = {0, 0, 0, 0};
  double fee[4] = {0, 0, 0, 0};
  int extras[4] = {0, 0, 0, 0};
};
// The account category of an entry: avgflag 1 and 2 are their own, every
// other value counts as "Övriga".
int AnmBrevCategory(const persanmRec& entry);

// The closing accounts of the person letter and of the relay letter.
void PrintAnmBrevSummaryPerson(const AnmBrevSums& sums, bool footnote);
void PrintAnmBrevSummaryKlass();

// The payment line: "Avgiften betalas till " with the organiser's giro
// kind and number, or "Avgiften faktureras klubbadressen" when that text
// mentions an invoice or the organiser has no giro number.
std::string AnmBrevPaymentText(const AnmRec& anm);
