// Giro forms: the five print layouts that place the giro record's fields
// into the boxes of the pre-printed forms. A form is an item of the
// label-sheet engine, so forms on a sheet of several are filled cell by
// cell like labels.
//
// Layout positions are tenths of a millimetre from the cell's top-left
// corner, x to the right and y downwards (subtracted from the cell's top).
// Amounts, reference numbers and the postgiro account go into character
// boxes written right to left, one character per box.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "girolabels/EtikettText.h"
#include "girolabels/GiroFile.h"

class QWidget;

// A giro job is a label-sheet job.
bool StartGiroPrint(std::string_view title, QWidget* owner);
// Prints the form in the giro buffer in the kind's layout, the label
// setting's number of copies into the next cells.
void PrintGiro(Tgirotyp kind);
void StopGiroPrint();
bool GiroPrintAborted();

// Draws text into box with the largest report font that fits (lines break
// only at the text's own line breaks); nothing for an empty text.
void DrawFittedText(std::string_view text, const TEtikettCell& box, int flags);

// The layout procedure of the label-sheet engine; param is the kind.
void PrintGiroForm(const void* item, TEtikettCell& cell, std::string_view title, int param);

// One run of character boxes: the first (rightmost) box at x, y, w x h from
// the cell's corner; after each character the edges move left by step and
// are rounded; a further gap after the 5th and 8th counted character. An
// amount gets ".00" when it has no point; pointShift > 0: the point is not
// drawn or counted and moves the box left by exactly that much.
struct TCharBoxRun {
  int x, y, w, h;
  double step;
  bool amount = false;
  int pointShift = 0;
  int gap = 0;
};
struct TGiroCharBox {
  char ch;
  TEtikettCell box;
};
std::vector<TGiroCharBox> GiroCharBoxes(std::string_view text, const TEtikettCell& cell, const TCharBoxRun& run);

// The runs of the forms.
extern const TCharBoxRun kPostgiroReferensRun, kPostgiroTillGRun, kPostgiroAmountRun, kPlusgiroAmountRun;

// Tests watch the forms printed: the observer sees the buffer and the kind
// at each PrintGiro. An empty one removes it.
void InstallGiroPrintObserver(std::function<void(const TGiroRec&, Tgirotyp)> observer);
