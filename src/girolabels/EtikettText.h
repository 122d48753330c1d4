// Text and pictures in label cells, in the label sheets' units: tenths of a
// millimetre with y growing upwards from the top-left corner of the
// printable area, so that positions on the page have negative y. A cell is
// {left, top, right, bottom} with bottom < top.
//
// All arithmetic stays in these units, rounded half to even; only the
// canvas calls see device pixels (x * dpi / 254, -y * dpi / 254). Fonts are
// the report writer's, in points on the printer.
#pragma once

#include <string_view>

#include "platform/PrintCanvas.h"

struct TEtikettCell {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const TEtikettCell&, const TEtikettCell&) = default;
};

// Rounds half to even.
int RoundEven(double v);

// The cell in device pixels of the running job's canvas (positive height).
platform::CanvasRect CellToDevice(const TEtikettCell& cell);
// The printable area of the running job in tenths of a millimetre.
double PrintableWidthUnits();
double PrintableHeightUnits();

// Fits text into box: the report fonts B, N, S, b, n, s are tried in turn
// on one measuring rectangle set once from the box (each try measures within
// the extent the previous one found); the first whose extent fits (right
// <= box right, bottom >= box bottom) is used and the box moved right and
// down by half the spare room, so the text block is centred. When none
// fits, the text is drawn unshifted in font s. flags are the canvas flags
// of the drawing; measuring leaves out the alignment. With abortable,
// nothing is measured or drawn once the job is cancelled.
void DrawFittedCell(std::string_view text, TEtikettCell box, int flags, bool abortable);
