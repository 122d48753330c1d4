// The report writer: the program's one print job and its line-printer model.
//
// Every printed report, list, label sheet and giro form goes through here.
// At most one job runs at a time, held in the program-wide RapportState.
// The page holds 1 to 9 side-by-side report columns; the current position is
// addressed in character columns (average character widths of the canvas
// font) and text lines; three report fonts are chosen by letter (B large,
// N body, S small); the writer breaks columns and pages itself, with a
// footer on every page and a continuation heading on the next.
//
// All sizes and positions are device pixels of the print canvas; (0, 0) is
// the top-left corner of its printable area. Every Pr* routine does nothing
// while no job runs or after the user cancelled the job.
#pragma once

#include "platform/Clock.h"
#include "platform/PrintCanvas.h"
#include "runtime/PrinterEnv.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class RapportDlgView;

struct TRapportPos {
  int x = 0, y = 0;
};

struct TRapportState {
  bool running = false;
  bool aborted = false;
  std::uint16_t PrWidth = 1000;   // printable width of the report
  std::uint16_t PrHeight = 1414;  // printable height of the report
  int left = 0, top = 0, right = 0, bottom = 0;
  int gap = 0;        // horizontal gap between report columns
  int N = 1;          // report columns
  int column = 1;     // current report column, 1..N
  int X = 0, Y = 0;   // the writer's position
  TRapportPos pen;    // the canvas pen, moved by text and lines
  double used = 0;    // height booked in the current column since its top
  std::uint16_t page = 1;

  platform::CanvasFont fontB, fontN, fontS;
  platform::CanvasFont canvasFont;  // the font now set on the canvas
  platform::CanvasMetrics tm;       // its metrics
  int lhS = 0;                      // line height of font S
  int descentS = 0;

  struct SavedFont {
    platform::CanvasFont font;
    char kind = 0;
  };
  SavedFont fontStack[12];
  int fontDepth = 0;
  TRapportPos posStack[12];
  int posCount = 0;
  TRapportPos mark;

  std::string jobTitle;  // program id + ":" + title, at most 64 characters
  std::string device;    // device, driver and port for the dialog
  std::string printerName;  // the printer the job goes to
  std::string printerNote;  // why it is not the configured one, else empty

  // Closing-picture placement: right end of the free strip of the current
  // picture row, height of that row, bottom of the free area.
  int picX = 0, picRowHeight = 0, picY = 0;

  // The count of PrShowCount not yet shown, and when the dialog last
  // showed one.
  std::int64_t pendingCount = 0, pendingTotal = 0;
  bool countPending = false;
  bool countShownOnce = false;
  platform::TimePoint countShownAt{};

  // Paging guards: inside a break no further break starts, and a column
  // that is still empty after a break is never broken again.
  bool breaking = false;
  bool freshColumn = false;

  std::unique_ptr<platform::PrintCanvas> canvas;
  std::unique_ptr<RapportDlgView> dlg;
  QPointer<QWidget> owner;  // cleared by Qt if the window goes first
  bool ownerWasEnabled = true;
};

extern TRapportState RapportState;

// Job.
// Starts a job with the printer environment env; owner is disabled while it
// runs. False (nothing started, owner untouched) when no printer is
// installed, a job is already running, the printer cannot begin the
// document, or the margins leave no printable area.
bool PrinterInit(int mode, std::string_view title, const TPrinterEnv& env, QWidget* owner);
// Ends a running job: mode 0 prints the last page's footer, mode 1 does not.
// The owner gets back the enabled state it had. Without a job: nothing.
void PrinterExit(int mode, int cont);
bool PrAborted();
bool PrRunning();
// What the dialog's Cancel does: abort the running job.
void PrCancel();

// Position and text.
void PrGotoCol(int col);
void PrGotoColRow(int col, int row);
void PrGotoX(int dx);
void PrWrite(std::string_view s);
void PrWriteLn(std::string_view s);
void PrRule();
void PrHeading(std::string_view s);
void PrMarkPos();
void PrSumLines();
void PrPushFont(char kind);
void PrPopFont();
void PrPushPos();
void PrPopPos();
void PrMoveTo(int x, int y);
void PrLineTo(int x, int y, int w);
void PrNewPage();
int PrPenX();
int PrPenY();
std::uint16_t PrTextWidth(std::string_view s);
int PrColumnWidth();
int PrColumnChars();
int PrPrintableWidth();
int PrPrintableHeight();
// The canvas of the running job; nullptr when none.
platform::PrintCanvas* PrCanvasHandle();
// Loads a picture file (Windows-1252 name) and stretches it into rect.
void PrDrawPictureFile(const platform::CanvasRect& rect, std::string_view fileName);

// Paging.
bool PrRoomFor(bool doBreak, double lines);
void PrNeedLines(std::string_view title, double lines);
// The lines of the canvas font that an empty report column holds below its
// continuation heading (after a page break, or a break to the next column,
// whichever leaves less): the most a block can book right after a break
// and still end above the footer. At least 1.
int PrEmptyColumnLines();

// Dialog.
void PrShowCount(std::int64_t n, std::int64_t total);
void PrStatus1(std::string_view text);
// The heading of a report: the title in the large font (also shown as the
// dialog's first status line), then an empty line.
void PrintReportHeading(std::string_view title);
void PrStatus2(std::string_view text);
void PrStatus3(std::string_view text);
void PrStatus4(std::string_view text);
void PrStatus5(std::string_view text);

// Lets the window system process pending messages (so the dialog repaints
// and its Cancel can be pressed). The default does so at most every 25 ms;
// tests install their own. An empty hook restores the default.
void InstallPrMessageHook(std::function<void()> hook);

// Lets pending messages through as the writer does while it prints (the
// installed hook), for loops that draw without the line model, such as the
// label sheets.
void PrProcessMessages();
