// Giro batches: one giro form per payer, with the club as payee and the
// club's own account. Each form is filled in the giro buffer and printed in
// the layout of the club's giro mode.
//
// Every form starts from an empty buffer, so nothing of a form viewed
// before (its payer account, reference or littera) reaches a batch.
#pragma once

#include <string>

#include "clubdata/QXDefs.h"
#include "runtime/OvkTypes.h"

class QWidget;

// rapporter > tävlingar > giro tävling: one form per entry.
void PrintTvlGiro(QWidget* owner);
// rapporter > tävlingar > giro medlem: per member his entries summed, then a
// form with the totals.
void PrintMedlTvlGiro(QWidget* owner);
// rapporter > medlemmar > giro medlemsavgifter: one member-fee form each.
void PrintMedlAvgGiro(QWidget* owner);

// The club's giro mode, a stored value outside the five read as plusgiro.
Tgirotyp ClubGiroKind();
// The club's account for its giro forms: the postgiro number for the kinds
// of the postgiro file, else the bankgiro number.
std::string ClubGiroAccount(Tgirotyp kind);

// Fill the giro buffer from Buf::MedlRec (and Buf::AnmRec) and print it.
void FillAnmGiroText(const persanmRec& entry, double fee);
struct TGiroSums {
  int count = 0, notStarted = 0, late = 0;
  double fee = 0, feeNotStarted = 0, feeLate = 0;
  double extras = 0, extrasNotStarted = 0, extrasLate = 0;
  void Add(const TGiroSums& o);
};
void FillAnmSumGiroText(const TGiroSums& sums);
// Fills the member-fee form (no printing).
void FillMedlAvgGiro(Tgirotyp kind);
