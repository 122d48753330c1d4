#include "girolabels/EtikettText.h"

#include <cmath>

#include "sharedforms/ERapport.h"

namespace {

constexpr char kFitFonts[6] = {'B', 'N', 'S', 'b', 'n', 's'};

int Dpi(bool x) {
  const platform::PrintCanvas* c = PrCanvasHandle();
  const int dpi = c ? (x ? c->DpiX() : c->DpiY()) : 254;
  return dpi > 0 ? dpi : 254;
}

int ToDevX(int x) { return RoundEven(static_cast<double>(x) * Dpi(true) / 254.0); }
int ToDevY(int y) { return RoundEven(-static_cast<double>(y) * Dpi(false) / 254.0); }
int FromDevX(int px) { return RoundEven(static_cast<double>(px) * 254.0 / Dpi(true)); }
int FromDevY(int py) { return -RoundEven(static_cast<double>(py) * 254.0 / Dpi(false)); }

// Moves m's right and bottom edges to the extent of the text laid out in it.
void Measure(std::string_view text, TEtikettCell& m, int flags) {
  platform::PrintCanvas* c = PrCanvasHandle();
  if (!c) return;
  const platform::CanvasRect extent =
      c->MeasureTextRect(CellToDevice(m), text, flags & ~platform::kCanvasAlignRight);
  m.right = FromDevX(extent.right);
  m.bottom = FromDevY(extent.bottom);
}

void Draw(std::string_view text, const TEtikettCell& box, int flags) {
  platform::PrintCanvas* c = PrCanvasHandle();
  if (c && !PrAborted()) c->TextRect(CellToDevice(box), text, flags);
}

}  // namespace

int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

platform::CanvasRect CellToDevice(const TEtikettCell& cell) {
  return {ToDevX(cell.left), ToDevY(cell.top), ToDevX(cell.right), ToDevY(cell.bottom)};
}

double PrintableWidthUnits() { return PrPrintableWidth() * 254.0 / Dpi(true); }
double PrintableHeightUnits() { return PrPrintableHeight() * 254.0 / Dpi(false); }

void DrawFittedCell(std::string_view text, TEtikettCell box, int flags, bool abortable) {
  if (!PrRunning()) return;
  TEtikettCell m = box;
  for (int k = 0; k < 6; ++k) {
    PrPushFont(kFitFonts[k]);
    if (!(abortable && PrAborted())) Measure(text, m, flags);
    const bool fits = m.right <= box.right && m.bottom >= box.bottom;
    if (fits || k == 5) {
      if (fits) {
        box.left += RoundEven((box.right - m.right) / 2.0);
        box.top += RoundEven((box.bottom - m.bottom) / 2.0);
      }
      if (!(abortable && PrAborted())) Draw(text, box, flags);
      PrPopFont();
      return;
    }
    PrPopFont();
  }
}
