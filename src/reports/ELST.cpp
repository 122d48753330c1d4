#include "reports/ELST.h"

#include <algorithm>
#include <memory>

#include "clubdata/ExitProcs.h"
#include "platform/CodePage.h"
#include "platform/PrintCanvas.h"
#include "platform/Printers.h"
#include "runtime/EMsg.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"

namespace {

struct LstState {
  std::unique_ptr<platform::PrintCanvas> canvas;
  int x = 0;
  int lineHeight = 0;
  int y = 0;
  int bottom = 0;
  int right = 0;
};

LstState& L() {
  static LstState state;
  return state;
}

void CloseAtExit() { LstClose(); }

const platform::CanvasFont kFont{"Courier New", 10, platform::kCanvasBold, 2};

// The longest start of text that fits between the margin and the right edge
// (at least one character, so a line always moves on).
std::size_t FittingLength(std::string_view text) {
  LstState& l = L();
  const int room = l.right - l.x;
  std::size_t n = text.size();
  while (n > 1 && l.canvas->TextWidth(text.substr(0, n)) > room) n = n * 9 / 10;
  while (n < text.size() && l.canvas->TextWidth(text.substr(0, n + 1)) <= room) ++n;
  return std::max<std::size_t>(n, 1);
}

void PrintOneLine(std::string_view text) {
  LstState& l = L();
  l.canvas->Text(l.x, l.y, text);
  l.y += l.lineHeight;
  if (l.y > l.bottom) LstNewPage();
}

}  // namespace

void LstOpen(std::string_view title) {
  LstState& l = L();
  if (l.canvas) return;
  const platform::PrinterDescription& printer = platform::DefaultPrinter();
  platform::PrintJobRequest request;
  request.title = std::string(title);
  if (!printer.isPdf) request.queue = printer.name.toStdString();
  request.pdfFolder = platform::W1252ToUtf8(ZText(TextRoot));
  std::unique_ptr<platform::PrintCanvas> canvas = platform::CreatePrintCanvas(request);
  if (!canvas || !canvas->Begin(std::string(title))) return;
  platform::CanvasMetrics m;
  canvas->SetFont(kFont, m);
  l.canvas = std::move(canvas);
  l.x = l.canvas->TextWidth("WWWWWW");
  l.lineHeight = std::max(1, m.height * 6 / 5);
  l.bottom = l.canvas->PageHeight() - 2 * l.lineHeight;
  l.right = l.canvas->PageWidth();
  l.y = 2 * l.lineHeight;
  InstallExitProc(CloseAtExit);
}

void LstWriteLn(std::string_view text) {
  if (!L().canvas) return;
  if (text.empty()) {
    PrintOneLine(text);
    return;
  }
  while (!text.empty() && L().canvas) {
    const std::size_t n = FittingLength(text);
    PrintOneLine(text.substr(0, n));
    text.remove_prefix(n);
  }
}

void LstNewPage() {
  if (!L().canvas) return;
  LstClose();
  LstOpen(". forts...");
}

void LstClose() {
  LstState& l = L();
  if (!l.canvas) return;
  RemoveExitProc(CloseAtExit);
  std::unique_ptr<platform::PrintCanvas> canvas = std::move(l.canvas);
  const bool ended = canvas->End();
  const std::string file = canvas->OutputFile();
  if (!ended) {
    MyMsg = W("Logglistan kunde inte skrivas ut");
    ErrorMsg(1);
  } else if (!file.empty()) {
    MyMsg = std::string_view(W("Logglistan sparad i ") + platform::Utf8ToW1252(file));
    ErrorMsg(1);
  }
}

bool LstIsOpen() { return static_cast<bool>(L().canvas); }

std::string LstLog(std::string_view text) {
  if (!LstIsOpen()) LstOpen("logglista");
  return std::string(text);
}
