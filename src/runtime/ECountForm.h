// The progress window of long loops and its stack.
//
// A loop opens a window (OpenCounter), writes status lines into it
// (CounterText), tests CounterAborted and closes it (CloseCounter). Windows
// nest four deep; deeper opens are only counted. While the outermost window
// is open its owner is disabled and, without a Cancel button, the cursor is
// the hourglass.
//
// The window is application-modal while it is open, so the loop's data
// cannot be changed from another window, and it is shown without a nested
// event loop: CounterText lets pending events run so that the window
// repaints and its Cancel can be pressed. It is a window of its own, not a
// child of the owner it disables, so Cancel keeps working. Esc and the
// window manager's close count as Cancel when there is a Cancel button and
// are ignored otherwise; only CloseCounter removes the window.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QLabel;
class QPushButton;

class TCountForm final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxLines = 8;
  static constexpr int kLinePitch = 32;

  // owner: the window disabled while the outermost window is open; Acanc:
  // show the Cancel button; Ahg: status lines (clamped to 1..8); Acount:
  // this window's stack depth; Aname: the caption (Windows-1252).
  TCountForm(QWidget* owner, bool Acanc, int Ahg, int Acount, std::string_view Aname);
  ~TCountForm() override;

  // Status line 1..8 (Windows-1252 text, shown as plain text).
  void SetLine(int line, std::string_view text);
  std::string LineText(int line) const;
  int VisibleLines() const { return lines_; }
  // This window's Cancel was pressed, or the program-wide abort flag is set.
  bool AbortedCounter() const;

  QPushButton* cancelbtn = nullptr;
  std::array<QLabel*, kMaxLines> countW{};

 public slots:
  void cancelbtnClick();
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate(QWidget* owner);
  void FormDestroy();

  bool cancel_ = false;
  int lines_ = 1;
  int depth_ = 0;
  std::string caption_;
  QPointer<QWidget> owner_;
  std::int16_t savedCursor_ = -1;
  bool aborted_ = false;
};

// Opens a window with min(n - 2, 8) status lines (at least 1) above the
// open ones. Without an owner no window is shown, but the level counts.
void OpenCounter(QWidget* owner, bool cancel, int n, std::string_view caption);
void OpenCounterCancel(QWidget* owner, int n, std::string_view caption);
void OpenCounterNoCancel(QWidget* owner, int n, std::string_view caption);
// Writes status line ((n - 2) mod 8) + 1 of the topmost window and lets
// pending events run (at most every 50 ms, so the window repaints at that
// pace). Does nothing once Cancel was pressed.
void CounterText(int n, std::string_view text);
// The program-wide abort flag: set by Cancel, cleared by the next open.
bool CounterAborted();
// Closes the topmost level (at depth 0 nothing happens).
void CloseCounter();

// The stack's depth and its topmost window (nullptr when the topmost level
// has none).
int CounterDepth();
TCountForm* TopCounter();

// The window-scale percentage the windows are scaled by (100 unless a
// source is set; values outside 100..300 count as 100).
void SetCounterScaleSource(int (*source)());

// Opens a level for the scope and closes it on every way out.
class CounterScope {
 public:
  CounterScope(QWidget* owner, bool cancel, int n, std::string_view caption) {
    OpenCounter(owner, cancel, n, caption);
  }
  ~CounterScope() { Close(); }
  CounterScope(const CounterScope&) = delete;
  CounterScope& operator=(const CounterScope&) = delete;
  // Closes early; the destructor then does nothing.
  void Close() {
    if (open_) {
      open_ = false;
      CloseCounter();
    }
  }

 private:
  bool open_ = true;
};
