#include "sharedforms/ERapport.h"

#include "clubdata/ExitProcs.h"
#include "platform/Clock.h"
#include "platform/Throttle.h"
#include "platform/CodePage.h"
#include "platform/Printers.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/ERapportDlg.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

TRapportState RapportState;

namespace {

TRapportState& S = RapportState;

constexpr int kStackSize = 12;

// The library's default font, used for kind letters that name no report font
// and before the first push.
const platform::CanvasFont kDefaultFont{"Arial", 10, 0, 0};

// A numbered message: class 0 goes to the message line, the others are
// boxes of their class.
void RapportMessage(int number, const std::string& text) { ShowMsg(number, text); }

int RoundInt(double v) { return static_cast<int>(std::nearbyint(v)); }

void DefaultPump() {
  static platform::Throttle events(std::chrono::milliseconds(25));
  if (events.Due()) QCoreApplication::processEvents();
}

std::function<void()>& Pump() {
  static std::function<void()> hook = DefaultPump;
  return hook;
}

// Cancel can be pressed inside this call, so S.aborted may differ before and after it.
void ProcessMessages() { Pump()(); }

void ShowPendingCount();

// The exit procedure of a running job: the program ends it without a footer.
void EndJobAtExit() { PrinterExit(1, 0); }

QMetaObject::Connection& QuitConnection() {
  static QMetaObject::Connection c;
  return c;
}

// Drawing happens only while a job runs and the user has not cancelled it.
bool Live() { return S.running && !S.aborted && S.canvas; }

// At least 1, because PrColumnChars divides by it.
int AvgW() { return std::max(1, S.tm.avgCharWidth); }
int Lh() { return S.tm.height + S.tm.externalLeading; }
// PrWidth already excludes the gaps between columns, so it divides evenly among them: 1850 with
// two columns gives 925 each.
int Cw() { return S.PrWidth / std::max(1, S.N); }
// The width of all report columns with the gaps between them.
int FullWidth() { return S.PrWidth + (S.N - 1) * S.gap; }

// The font is recorded even after a cancel, so pushes and pops still match; the metrics then stay
// those of the last font set on the canvas.
void SetCanvasFont(const platform::CanvasFont& font) {
  S.canvasFont = font;
  if (!S.canvas || S.aborted) return;
  platform::CanvasMetrics m;
  if (!S.canvas->SetFont(font, m)) RapportMessage(1, W("Kan ej finna textinformation om denna font!"));
  S.tm = m;
}

platform::CanvasFont FontFromRec(const TFontRec& rec, int n) {
  platform::CanvasFont f;
  f.face = rec.Name.str();
  if (f.face.empty()) f.face = kDefaultFont.face;
  int size = rec.Size;
  // A record without a size is converted from its pixel height at 96 dpi: a height of -16 gives 16
  // * 72 / 96 = 12 points.
  if (size <= 0 && rec.Height != 0) size = RoundInt(std::abs(static_cast<double>(rec.Height)) * 72 / 96);
  // Fonts shrink with the number of report columns, 12 points becoming 6 with two columns, but
  // never below 1.
  f.points = std::max(1, RoundInt(static_cast<double>(size) / n));
  f.style = rec.Style & 0x0F;
  f.pitch = rec.Pitch;
  return f;
}

// Draws s at the pen; the pen and the writer's position follow the text.
void TextAtPen(std::string_view s) {
  if (!Live()) return;
  if (!s.empty()) S.canvas->Text(S.pen.x, S.pen.y, s);
  S.pen.x += S.canvas->TextWidth(s);
}

// Moves the pen alone; S.X and S.Y keep the writer's position, which the footer must not disturb.
void TextAt(int x, int y, std::string_view s) {
  S.pen = {x, y};
  TextAtPen(s);
}

void PageBreak(int mode, bool cont, std::string_view title);

// Moves to the next report column, or to column 1 of a new page after the last. The breaking flag
// is needed because the heading lines call PrNeedLines themselves and would otherwise start
// another break. The flag freshColumn stays set until the next booking outside a break, so a block
// taller than a whole column is printed once instead of breaking forever.
void NextColumn(std::string_view title) {
  S.breaking = true;
  S.column += 1;
  if (S.column > S.N) {
    S.column = 1;
    PageBreak(0, true, title);
  } else {
    PrGotoColRow(0, 0);
    S.used = 0;
    // Two blank lines keep the text of this column clear of the top, where a new page has its
    // continuation heading.
    PrNeedLines("", 2);
    PrWriteLn("");
    PrWriteLn("");
  }
  S.breaking = false;
  S.freshColumn = true;
}

std::string ContinuationHeading(std::string_view title) {
  std::string text = "forts.. ";
  if (!title.empty()) text += "\"" + std::string(title) + "\"";
  return text + " sida: " + IntToStrW(S.page, 3);
}

// Uses the three S lines reserved at the bottom: the rule at y, the title one line lower and the
// footer text two lines lower, which ends at the bottom of the printable height. The caller must
// have font S set and a live canvas.
void Footer(bool cont, std::string_view title, int y) {
  const int lineY = y;
  S.pen = {S.left + FullWidth() - 1, lineY};
  PrLineTo(S.left + 1, lineY, 1);
  UpdateNowStr();
  std::string line1;
  if (!title.empty()) line1 = "\"" + std::string(title) + "\" ";
  if (cont) line1 += "forts... ";
  const int tw1 = S.canvas->TextWidth(line1);
  TextAt(S.left + (FullWidth() - tw1) / 2, lineY + S.lhS, line1);
  // The footer text is cut to 65 characters so that 29 of the 94 remain for the date and time.
  const std::string line2 =
      Cut(Cut(UtskriftSetting.Fottext.str() + " ", 65) + DateTimeStr(20), 94);
  const int tw2 = S.canvas->TextWidth(line2);
  TextAt(S.left + (FullWidth() - tw2) / 2, lineY + 2 * S.lhS, line2);
}

// Closes the current page. With cont false it is the end of the job and takes the base font pushed
// by StartReport off the stack; otherwise it opens the next page and writes the continuation
// heading in font S.
void PageBreak(int mode, bool cont, std::string_view title) {
  PrPushFont('S');
  const int y = S.PrHeight + S.top - 3 * S.lhS;
  if (mode == 0 && Live()) Footer(cont, title, y);
  PrPopFont();
  if (!cont) {
    PrPopFont();  // the report's base font
    return;
  }
  if (Live()) S.canvas->NewPage();
  PrPushFont('S');
  S.used = 0;
  // Counted before the heading is built, so the heading shows the new page's number.
  S.page += 1;
  if (S.dlg) S.dlg->SetPage(IntToStrW(S.page, 3));
  PrGotoColRow(0, 0);
  PrNeedLines("", 2);
  const std::string text = ContinuationHeading(title);
  PrGotoCol(std::max(0, (PrColumnChars() - static_cast<int>(text.size())) / 2));
  PrWriteLn(text);
  PrRule();
  PrWriteLn("");
  PrPopFont();
  // Repeated after the pop because a character column is as wide as the font now set.
  PrGotoCol(1);
}

// Resets page, column and position for a report within the running job. Font N stays pushed as the
// base font until PageBreak ends the job.
void StartReport(std::string_view title) {
  if (!S.running) return;
  S.page = 1;
  S.used = 0;
  S.X = S.Y = 0;
  S.column = 1;
  S.breaking = S.freshColumn = false;
  S.jobTitle = Cut(ProgramId.str() + ":" + std::string(title), 64);
  if (S.dlg) {
    S.dlg->SetJob(S.jobTitle);
    S.dlg->SetPage(IntToStrW(S.page, 3));
  }
  PrPushFont('N');
  PrGotoColRow(0, 0);
  // Font S is pushed just to measure it. Its line height must be known before any text is booked,
  // since the footer, the fit tests and the picture area all reserve 3 * lhS.
  PrPushFont('S');
  S.lhS = Lh();
  S.descentS = S.tm.descent;
  S.picY = S.PrHeight + S.top - 3 * S.lhS;
  S.picX = S.left + Cw();
  S.picRowHeight = 0;
  PrPopFont();
}

// The enabled state goes back before the window is raised. Clearing the pointer makes a second
// call do nothing.
void ReleaseOwner() {
  if (!S.owner) return;
  S.owner->setEnabled(S.ownerWasEnabled);
  if (S.ownerWasEnabled) {
    S.owner->raise();
    S.owner->activateWindow();
  }
  S.owner = nullptr;
}

// Computes margins, gap and printable size from the page set-up; false when
// they leave no printable area that fits the 16-bit sizes.
bool SetupPage(const TPrinterEnv& env, const platform::DevModeImage& block, int n) {
  const int divisor = PageSetupUnitDivisor(env);
  const int quality = GetI16(block.data(), devmode::PrintQuality);
  double kx = 0, ky = 0;
  // Without a usable unit or print quality the margins stay 0. With 600 dpi and a divisor of 2540,
  // a margin of 1000 becomes 236 pixels.
  if (divisor > 0 && quality > 0) {
    kx = static_cast<double>(S.canvas->DpiX()) / divisor;
    ky = static_cast<double>(S.canvas->DpiY()) / divisor;
  }
  const EnvMargins m = PageSetupMargins(env);
  S.left = S.top = S.right = S.bottom = 0;
  if (kx > 0) {
    S.left = RoundInt(kx * m.left);
    S.top = RoundInt(ky * m.top);
    S.right = RoundInt(kx * m.right);
    S.bottom = RoundInt(ky * m.bottom);
  }
  const int pageW = S.canvas->PageWidth(), pageH = S.canvas->PageHeight();
  // Several columns need a gap, and the gap is taken from the right margin, so a missing margin is
  // replaced by 5 % of the width. With a page of 2100, left 100 and two columns, right becomes
  // 100, the gap 50 and the width 2100 - 100 - 100 - 50 = 1850.
  if (n > 1 && S.right == 0) S.right = RoundInt(0.05 * (pageW - S.left));
  S.gap = RoundInt(static_cast<double>(S.right) / n);
  // N columns and the gaps between them end at the right margin.
  const long long width = static_cast<long long>(pageW) - S.left - S.right - (n - 1) * S.gap;
  const long long height = static_cast<long long>(pageH) - S.top - S.bottom;
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return false;
  S.PrWidth = static_cast<std::uint16_t>(width);
  S.PrHeight = static_cast<std::uint16_t>(height);
  return true;
}

}  // namespace

void InstallPrMessageHook(std::function<void()> hook) {
  Pump() = hook ? std::move(hook) : std::function<void()>(DefaultPump);
}

bool PrinterInit(int mode, std::string_view title, const TPrinterEnv& env, QWidget* owner) {
  if (mode != 0) {
    StartReport(title);
    return S.running;
  }
  if (S.running) {
    RapportMessage(1, W("En utskrift pågår redan, vänta tills den är klar"));
    return false;
  }
  if (platform::Printers().empty()) return false;
  const int n = std::max(1, EnvKolumner(env));

  const platform::DevModeImage block = SelectionImage(env);
  // A configured printer that is gone prints on the PDF printer, and the
  // message line says so at the end.
  const bool found = SetPrinterChecked(ZText(env.Device), "", "", env.DevModeValid ? &block : nullptr);
  std::string device, driver, port;
  const platform::DevModeImage* current = nullptr;
  GetPrinterChecked(device, driver, port, current);

  platform::PrintJobRequest request;
  request.title = std::string(title);
  const platform::PrinterDescription& printer = platform::CurrentPrinterDescription();
  if (!printer.isPdf) request.queue = printer.name.toStdString();
  request.pdfFolder = platform::W1252ToUtf8(ZText(TextRoot));
  request.layout = EnvJobLayout(env, printer);
  S = TRapportState{};
  S.printerName = device;
  if (!found) S.printerNote = PrinterMissingText(ZText(env.Device));
  S.canvas = platform::CreatePrintCanvas(request);
  const std::string docName = Cut(ProgramId.str() + ":" + std::string(title), 32);
  if (!S.canvas || !S.canvas->Begin(docName)) {
    S.canvas.reset();
    RapportMessage(201, W("Kan ej skapa vald skrivare enligt inställningar"));
    return false;
  }
  if (!SetupPage(env, block, n)) {
    S.canvas->Discard();
    S.canvas.reset();
    RapportMessage(201, W("Sidans marginaler lämnar ingen plats för utskrift"));
    return false;
  }
  S.running = true;
  S.N = n;
  S.device = Cut(device + "," + driver + "," + port, 160);
  SetCanvasFont(kDefaultFont);
  S.canvas->Text(0, 0, "  ");

  S.owner = owner;
  S.ownerWasEnabled = owner ? owner->isEnabled() : true;
  if (owner) owner->setEnabled(false);
  S.dlg = CreateRapportDlg(owner, [] { PrCancel(); });
  if (S.dlg) S.dlg->SetDevice(S.device);

  S.fontB = FontFromRec(env.FontB, n);
  S.fontN = FontFromRec(env.FontN, n);
  S.fontS = FontFromRec(env.FontS, n);

  // A program that ends while a job runs ends the job without a footer:
  // through the program's exit procedures (also on an early end) and when
  // the event loop quits.
  InstallExitProc(EndJobAtExit);
  if (auto* app = QCoreApplication::instance())
    QuitConnection() = QObject::connect(app, &QCoreApplication::aboutToQuit, [] { PrinterExit(1, 0); });

  StartReport(title);
  return true;
}

void PrinterExit(int mode, int /*cont*/) {
  if (!S.running) return;
  QObject::disconnect(QuitConnection());
  RemoveExitProc(EndJobAtExit);
  PageBreak(mode, false, "");
  if (S.fontDepth != 0) {
    RapportMessage(201, IntToStrW(S.fontDepth, 3) + " savefontc<>0 prexit");
    while (S.fontDepth > 0) PrPopFont();
  }
  ShowPendingCount();
  // The dialog stays while the job is handed to the print system, so that
  // its Cancel can end that wait too.
  bool ended = false;
  if (!S.aborted) ended = S.canvas->End([] {
    ProcessMessages();
    return !S.aborted;
  });
  std::unique_ptr<platform::PrintCanvas> canvas = std::move(S.canvas);
  S.running = false;
  S.dlg.reset();
  ReleaseOwner();
  // A Cancel that came after the print system had taken the job cancels
  // nothing: the job is reported as printed.
  if (S.aborted && !ended) {
    canvas->Discard();
    RapportMessage(1, W("Utskriften avbröts, inget skrevs ut"));
    return;
  }
  if (!ended) {
    RapportMessage(201, W("Utskriften kunde inte lämnas till skrivaren \"") + S.printerName + "\": " +
                            canvas->FailureText());
    return;
  }
  const std::string file = platform::Utf8ToW1252(canvas->OutputFile());
  if (file.empty()) return;
  if (!S.printerNote.empty()) {
    const std::string lead = S.printerNote + W(", utskriften gick till \"") + platform::kPdfPrinterName + "\": ";
    // The message line holds 160 characters: the file's name at least.
    const bool fits = lead.size() + file.size() <= MyMsgStrng::capacity;
    RapportMessage(1, lead + (fits ? file : file.substr(file.rfind('/') + 1)));
  } else
    RapportMessage(1, W("Utskriften sparad som ") + file);
}

bool PrAborted() { return S.aborted; }
bool PrRunning() { return S.running; }

void PrCancel() {
  if (S.running) S.aborted = true;
}

void PrGotoCol(int col) { PrGotoX(col * AvgW()); }

// An offset of 0 or more counts from the left edge of the current report column: with left 100,
// column width 925, gap 50 and column 2, an offset of 30 gives 100 + 30 + 925 + 50 = 1105.
void PrGotoX(int dx) {
  if (!S.running) return;
  int x = dx >= 0 ? S.left + dx + Cw() * (S.column - 1) : S.X - dx;
  x += S.gap * (S.column - 1);
  S.X = x;
  S.pen = {S.X, S.Y};
}

void PrGotoColRow(int col, int row) {
  if (!S.running) return;
  // A negative row moves down from the current line: -1 adds one line height of the font now set.
  // Y is set first because PrGotoCol copies it into the pen.
  S.Y = row >= 0 ? S.top + row * Lh() : S.Y - row * Lh();
  PrGotoCol(col);
}

void PrWrite(std::string_view s) {
  if (!Live()) return;
  TextAtPen(s);
  S.X = S.pen.x;
  S.Y = S.pen.y;
}

// Goes to character column 1 of the next line but books no height, so the line must have been
// booked with PrNeedLines.
void PrWriteLn(std::string_view s) {
  if (!Live()) return;
  PrWrite(s);
  PrGotoColRow(1, -1);
  ProcessMessages();
}

// The rule is drawn from right to left at the current Y. It then moves down by the descent of font
// S and books that height without a fit test.
void PrRule() {
  if (!Live()) return;
  PrPushFont('S');
  const int colLeft = S.left + Cw() * (S.column - 1) + S.gap * (S.column - 1);
  S.pen = {colLeft + Cw() - 1, S.Y};
  PrLineTo(colLeft + 1, S.Y, 2);
  S.Y += S.tm.descent;
  S.used += S.tm.descent;
  PrPopFont();
  PrGotoCol(1);
}

// Booking comes before centring, because a break would move the position. Centring counts
// characters: 20 in a column of 80 start at 30. The blank line below is booked in the caller's
// font.
void PrHeading(std::string_view s) {
  if (!Live()) return;
  PrPushFont('B');
  PrNeedLines("", 1);
  PrGotoCol(std::max(0, (PrColumnChars() - static_cast<int>(s.size())) / 2));
  PrWriteLn(s);
  PrPopFont();
  PrNeedLines("", 1);
  PrWriteLn("");
}

void PrMarkPos() {
  if (S.running) S.mark = S.pen;
}

// Draws three lines, two pixels apart, from the marked position to the pen, starting at the
// baseline of the lower of the two. The pen then returns to the marked height so that writing can
// go on beside the sum.
void PrSumLines() {
  if (!Live()) return;
  const int a = S.tm.ascent;
  const TRapportPos p = S.pen;
  const int y0 = std::max(S.mark.y, p.y);
  for (int dy : {0, 2, 4}) S.canvas->Line(S.mark.x, y0 + a + dy, p.x, y0 + a + dy, 1);
  S.pen = {p.x, S.mark.y};
}

// Lower-case letters give half the size of their report font, at least 1 point. Beyond 12 levels
// the depth is still counted but nothing is saved, so the matching pops change no font and the
// outer ones still restore correctly.
void PrPushFont(char kind) {
  if (!S.running) return;
  S.fontDepth += 1;
  if (S.fontDepth >= 1 && S.fontDepth <= kStackSize)
    S.fontStack[S.fontDepth - 1] = {S.canvasFont, kind};
  platform::CanvasFont f;
  switch (kind) {
    case 'B': case 'b': f = S.fontB; break;
    case 'N': case 'n': case '?': f = S.fontN; break;
    case 'S': case 's': f = S.fontS; break;
    default: f = kDefaultFont; break;
  }
  if (kind == 'b' || kind == 'n' || kind == 's') f.points = std::max(1, f.points / 2);
  SetCanvasFont(f);
}

void PrPopFont() {
  if (!S.running || S.fontDepth <= 0) return;
  if (S.fontDepth <= kStackSize) SetCanvasFont(S.fontStack[S.fontDepth - 1].font);
  S.fontDepth -= 1;
}

// Saves the pen, not S.X and S.Y; those follow at the next PrWrite.
void PrPushPos() {
  if (!S.running) return;
  if (S.posCount < kStackSize) S.posStack[S.posCount] = S.pen;
  S.posCount += 1;
}

void PrPopPos() {
  if (!S.running || S.posCount <= 0) return;
  S.posCount -= 1;
  if (S.posCount < kStackSize) S.pen = S.posStack[S.posCount];
}

void PrMoveTo(int x, int y) {
  if (S.running) S.pen = {x, y};
}

void PrLineTo(int x, int y, int w) {
  if (!Live() || w < 1) return;
  S.canvas->Line(S.pen.x, S.pen.y, x, y, w);
  S.pen = {x, y};
}

// Only the canvas turns the page: there is no footer, and page number, booked height and position
// stay as they are.
void PrNewPage() {
  if (Live()) S.canvas->NewPage();
}

int PrPenX() { return S.pen.x; }
int PrPenY() { return S.pen.y; }

std::uint16_t PrTextWidth(std::string_view s) {
  if (!S.running || !S.canvas) return 0;
  return static_cast<std::uint16_t>(std::clamp(S.canvas->TextWidth(s), 0, 65535));
}

int PrColumnWidth() { return Cw(); }
int PrColumnChars() { return Cw() / AvgW(); }
int PrPrintableWidth() { return S.PrWidth; }
int PrPrintableHeight() { return S.PrHeight; }

// Still returned after a cancel, so a caller that draws directly must check PrAborted.
platform::PrintCanvas* PrCanvasHandle() { return S.running ? S.canvas.get() : nullptr; }

void PrDrawPictureFile(const platform::CanvasRect& rect, std::string_view fileName) {
  if (!Live()) return;
  const platform::CanvasPicture pic =
      platform::CanvasPicture::FromFile(platform::W1252ToUtf8(fileName));
  if (!pic.IsNull()) S.canvas->Image(rect, pic);
}

// The result tells whether the lines fitted before any break, so it is false even when a new
// column was just started. The lines themselves are not booked.
bool PrRoomFor(bool doBreak, double lines) {
  if (!S.running) return true;
  const double need = lines * Lh();
  const bool fits = S.PrHeight - 1 > S.used + need + 3 * S.lhS;
  if (!fits && doBreak && Live() && !S.breaking && !S.freshColumn) {
    NextColumn("");
    S.used = 2 * S.lhS + S.tm.descent;
  }
  return fits;
}

// Books the height whether or not a break happens. With PrHeight 3000, lhS 50, 2800 used and a
// line of 49, the sum 2800 + 49 + 150 reaches 2999 and the column counts as full. The title
// appears in the footer and the continuation heading if a page ends here.
void PrNeedLines(std::string_view title, double lines) {
  if (!S.running) return;
  const double need = lines * Lh();
  const bool full = S.used + need + 3 * S.lhS >= S.PrHeight - 1;
  if (full && Live() && !S.breaking && !S.freshColumn) NextColumn(title);
  S.used += need;
  if (!S.breaking) S.freshColumn = false;
}

int PrEmptyColumnLines() {
  if (!S.running) return 1;
  const double lh = std::max(1, Lh());
  // What a break has booked: the continuation heading in font S with its
  // rule and an empty line, or two empty lines at the top of the next
  // report column.
  double booked = 2.0 * S.lhS + S.descentS;
  if (S.N > 1) booked = std::max(booked, 2.0 * lh);
  // PrNeedLines breaks when used + need + the footer's reserve reaches
  // PrHeight - 1, so n lines fit while n * lh stays below the room.
  const double room = S.PrHeight - 1 - 3.0 * S.lhS - booked;
  return std::max(1, static_cast<int>(std::ceil(room / lh)) - 1);
}

namespace {

// The dialog shows the count at most every 50 ms: repainting it for every
// line of a long list cost more than printing the list. The count that is
// not shown yet waits for the next chance, and the end shows it in any case.
constexpr std::chrono::milliseconds kCountInterval{50};

void ShowPendingCount() {
  if (!S.dlg || !S.countPending) return;
  S.countPending = false;
  S.countShownAt = platform::SystemClock().Now();
  S.countShownOnce = true;
  const std::int64_t n = S.pendingCount, total = S.pendingTotal;
  S.dlg->SetCount(IntToStrW(n, 5), "[" + IntToStrW(total, 5) + "]");
  const double pct = total > 0 ? static_cast<double>(n) / static_cast<double>(total) * 100
                               : static_cast<double>(n);
  S.dlg->SetProgress(static_cast<int>(std::clamp(std::nearbyint(pct), -1.0e9, 1.0e9)));
}

}  // namespace

void PrShowCount(std::int64_t n, std::int64_t total) {
  if (!S.running) return;
  S.pendingCount = n;
  S.pendingTotal = total;
  S.countPending = true;
  const platform::TimePoint now = platform::SystemClock().Now();
  const bool due = !S.countShownOnce || now - S.countShownAt >= kCountInterval || now < S.countShownAt;
  if (due || (total > 0 && n >= total)) ShowPendingCount();
  ProcessMessages();
}

namespace {
void Status(int line, std::string_view text) {
  if (S.running && S.dlg) S.dlg->SetStatus(line, std::string(text));
}
}  // namespace

void PrStatus1(std::string_view text) { Status(1, text); }
void PrStatus2(std::string_view text) { Status(2, text); }
void PrStatus3(std::string_view text) { Status(3, text); }
void PrStatus4(std::string_view text) { Status(4, text); }
void PrStatus5(std::string_view text) { Status(5, text); }

void PrProcessMessages() { ProcessMessages(); }

void PrintReportHeading(std::string_view title) {
  PrStatus1(title);
  PrPushFont('B');
  PrNeedLines("", 1);
  PrWriteLn(title);
  PrPopFont();
  PrNeedLines("", 1);
  PrWriteLn("");
}
