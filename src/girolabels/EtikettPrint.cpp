#include "girolabels/EtikettPrint.h"

#include <algorithm>
#include <cmath>

#include "girolabels/EtikettFile.h"
#include "girolabels/RegisterFile.h"
#include "platform/CodePage.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "sharedforms/ERapport.h"

TEtikettJob EtikettJob;

namespace {

TEtikettJob& J = EtikettJob;

constexpr std::int32_t kMaxCopies = 999;
constexpr int kMaxColumns = 8;

void CountItem() {
  J.counter += 1;
  PrStatus3("Antal :" + IntToStrW(J.counter, 3));
}

// A fresh sheet: a page feed with the writer's base font set again.
void NewSheet() {
  J.sheet += 1;
  PrStatus2("Ark nr:" + IntToStrW(J.sheet, 3));
  PrPopFont();
  PrNewPage();
  PrPushFont('N');
  J.row = 1;
}

bool OffPage(const TEtikettCell& cell) {
  return std::abs(cell.top) > PrintableHeightUnits() || cell.left > PrintableWidthUnits();
}

// Moves to the next cell that starts on the page; false when there is none
// (the job was cancelled, or the first cell of a sheet is off the page).
bool NextCell(TEtikettCell& cell) {
  const int xn = EtikettXn(EtikettSetting);
  const int yn = EtikettYn(EtikettSetting);
  bool newSheet = false;
  for (;;) {
    J.column += 1;
    if (J.column > xn || newSheet) {
      J.column = 1;
      J.row += 1;
    }
    if (J.row > yn || newSheet) NewSheet();
    EtikettCellY(J.row, cell.top, cell.bottom);
    EtikettCellX(J.column, cell.left, cell.right);
    newSheet = OffPage(cell);
    if (!newSheet) return true;
    if (J.row == 1 && J.column == 1) {
      // Every further sheet would start the same way: give up at once.
      J.outside = true;
      PrCancel();
      return false;
    }
    if (PrAborted()) return false;
  }
}

void DrawText(std::string_view text, TEtikettCell& cell) {
  PrStatus1(FirstLine(text));
  CountItem();
  DrawFittedCell(text, cell, platform::kCanvasWordWrap | platform::kCanvasExternalLeading, true);
}

}  // namespace

void EtikettCellX(const TEtikettSetting& s, int col, int& left, int& right) {
  const double gap = (static_cast<double>(s.Xdeln) - s.Xw) / 2;
  left = RoundEven(s.Xmarg + static_cast<double>(s.Xdeln) * (col - 1) + gap);
  right = RoundEven(s.Xmarg + static_cast<double>(s.Xdeln) * col - gap);
}

void EtikettCellY(const TEtikettSetting& s, int row, int& top, int& bottom) {
  const double gap = (static_cast<double>(s.Ydeln) - s.Yh) / 2;
  top = -RoundEven(s.Ymarg + static_cast<double>(s.Ydeln) * (row - 1) + gap);
  bottom = -RoundEven(s.Ymarg + static_cast<double>(s.Ydeln) * row - gap);
}

void EtikettCellX(int col, int& left, int& right) { EtikettCellX(EtikettSetting, col, left, right); }
void EtikettCellY(int row, int& top, int& bottom) { EtikettCellY(EtikettSetting, row, top, bottom); }

std::string EtikettOutsideText() {
  return W("Första etiketten ligger utanför sidan, ändra etikettinställningens marginaler");
}

bool StartEtikettPrint(std::string_view title, QWidget* owner) {
  J = TEtikettJob{};
  J.started = true;
  J.saved = EtikettSetting;
  J.copies = EtikettSetting.Kopior;
  if (J.copies < 1) J.copies = GetLong(owner, 1, "Antal kopior:");
  J.copies = std::clamp(J.copies, 0, kMaxCopies);
  J.printing = PrinterInit(0, CutView(title, 64), EtikettSetting.Env, owner);
  return J.printing;
}

void PrintEtikettSheet(EtikettPrintProc printProc, const void* item, std::string_view title, int param) {
  if (!J.printing || !PrRunning()) return;
  EtikettSetting.Xn = static_cast<std::uint16_t>(std::min(EtikettXn(EtikettSetting), kMaxColumns));
  for (std::int32_t copy = 1; copy <= J.copies && !PrAborted(); ++copy) {
    TEtikettCell cell;
    if (!NextCell(cell)) return;
    // The report dialog's Cancel must be seen while a long run fills cells.
    PrProcessMessages();
    printProc(item, cell, title, param);
  }
}

void StopEtikettPrint() {
  // A job refused because another one runs leaves that one running.
  if (J.printing) PrinterExit(1, 0);
  J.printing = false;
  if (!J.started) return;
  J.started = false;
  EtikettSetting = J.saved;
  if (EtikettSetting.Kopior < 1) EtikettSetting.Kopior = 1;
  if (J.outside) {
    MyMsg = EtikettOutsideText();
    ErrorMsg(1);
  }
}

void PrintEtikett(const void* item, TEtikettCell& cell, std::string_view, int) {
  const std::string_view text = static_cast<const TEtikett*>(item)->view();
  std::string file;
  if (GetEtikettPicture(text, file)) {
    PrStatus1(FirstLine(text));
    PrDrawPictureFile(CellToDevice(cell), file);
    CountItem();
    return;
  }
  DrawText(text, cell);
}

void PrintEtikettText(const void* item, TEtikettCell& cell, std::string_view, int) {
  DrawText(*static_cast<const std::string*>(item), cell);
}
