#include "sharedforms/GridPrint.h"

#include <algorithm>
#include <vector>

#include "runtime/GloDefs.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/ERapport.h"
#include "sharedforms/GridForm.h"

namespace {

// Column c is as wide as its widest cell in the current font; at most the
// first 1025 columns are measured, the rest print at width 0.
std::vector<int> PrintWidths(const TGridData& d) {
  std::vector<int> widths(static_cast<std::size_t>(d.Cols()), 0);
  const int measured = std::min(d.Cols(), 1025);
  for (int r = 0; r < d.Rows(); ++r)
    for (int c = 0; c < measured; ++c)
      widths[static_cast<std::size_t>(c)] =
          std::max(widths[static_cast<std::size_t>(c)], static_cast<int>(PrTextWidth(d.Cell(r, c))));
  return widths;
}

void PrintRow(const TGridData& d, int row, const std::vector<int>& widths) {
  PrNeedLines("", 1);
  int x = 0;
  for (int c = 0; c < d.Cols() && !PrAborted(); ++c) {
    const int w = widths[static_cast<std::size_t>(c)];
    // Cells are placed inside the current report column, so a row wraps at
    // that column's width; a cell wider than the column starts the line.
    if (x > 0 && x + w >= PrColumnWidth()) {
      PrWriteLn("");
      PrNeedLines("", 1);
      x = 0;
    }
    PrGotoX(x);
    PrWrite(d.Cell(row, c));
    x += w;
  }
  PrWriteLn("");
  PrRule();
}

}  // namespace

void PrintGridData(const TGridData& d, QWidget* owner) {
  const std::string& title = d.caption;
  if (!PrinterInit(0, title, UtskriftSetting.Env, owner)) return;
  PrintReportHeading(title);
  PrRule();
  PrPushFont('S');
  const std::vector<int> widths = PrintWidths(d);
  for (int r = 0; r < d.Rows() && !PrAborted(); ++r) {
    PrShowCount(r + 1, d.Rows());
    PrintRow(d, r, widths);
    if (r == 0) {
      PrWriteLn("");
      PrRule();
      PrNeedLines("", 1);
    }
  }
  PrPopFont();
  PrPrintPictures();
  PrinterExit(0, 0);
}

void GridPrint(Tgridform& form) { PrintGridData(form.Data(), &form); }
