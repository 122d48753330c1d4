#include "runtime/ECountForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/CodePage.h"
#include "platform/Throttle.h"
#include "platform/Ui.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

namespace {

constexpr int kMaxDepth = 4;
constexpr int kClientWidth = 509;
constexpr int kClientHeight = 300;
constexpr int kLineLeft = 6;
constexpr int kLineTop = 48;
constexpr int kLineWidth = 497;
constexpr int kLineHeight = 23;

int g_depth = 0;
// A QPointer turns null when its window is destroyed elsewhere, so the functions below meet no
// dangling pointer.
QPointer<TCountForm> g_slots[kMaxDepth + 1];  // slots 1..4 are used
bool g_aborted = false;
int (*g_scaleSource)() = nullptr;

int ScalePercent() {
  const int scale = g_scaleSource != nullptr ? g_scaleSource() : 100;
  return (scale >= 100 && scale <= 300) ? scale : 100;
}

int Scaled(int value, int percent) {
  return static_cast<int>(std::nearbyint(static_cast<double>(value) * percent / 100.0));
}

// The six OEM codes of the Swedish letters: 8F 8E 99 86 84 94.
bool HasOemSwedishLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) {
    switch (static_cast<unsigned char>(ch)) {
      case 0x8F: case 0x8E: case 0x99: case 0x86: case 0x84: case 0x94: return true;
      default: return false;
    }
  });
}

}  // namespace

TCountForm::TCountForm(QWidget* owner, bool Acanc, int Ahg, int Acount, std::string_view Aname)
    // A window of its own, not a child of the owner it disables.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      cancel_(Acanc),
      lines_(std::clamp(Ahg, 1, kMaxLines)),
      depth_(Acount),
      caption_(Aname),
      owner_(owner) {
  setObjectName(QStringLiteral("TCountForm"));
  setWindowModality(Qt::ApplicationModal);
  cancelbtn = new QPushButton(platform::W1252ToQString("avbryt"), this);
  cancelbtn->setObjectName(QStringLiteral("cancelbtn"));
  cancelbtn->setGeometry(kLineLeft, 10, 90, 28);
  cancelbtn->hide();
  connect(cancelbtn, &QPushButton::clicked, this, &TCountForm::cancelbtnClick);
  // All eight labels are made whatever lines_ is. Those past it lie below the window's edge, so
  // SetLine can still write to them.
  for (int i = 0; i < kMaxLines; ++i) {
    QLabel* line = new QLabel(this);
    line->setObjectName(QStringLiteral("countW%1").arg(i + 1));
    line->setTextFormat(Qt::PlainText);
    line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line->setGeometry(kLineLeft, kLineTop + i * kLinePitch, kLineWidth, kLineHeight);
    countW[static_cast<std::size_t>(i)] = line;
  }
  FormCreate(owner);
}

TCountForm::~TCountForm() { FormDestroy(); }

void TCountForm::FormCreate(QWidget* owner) {
  aborted_ = false;
  // Building a window clears the flag for all levels; an outer window still remembers its own
  // Cancel in its aborted_.
  g_aborted = false;
  const int percent = ScalePercent();
  const int width = Scaled(kClientWidth, percent);
  // Each line not asked for takes 32 off the height: three lines give 300 - 5 * 32 = 140.
  const int height = Scaled(kClientHeight - (kMaxLines - lines_) * kLinePitch, percent);
  setFixedSize(width, height);
  if (percent != 100) {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QRect g = child->geometry();
      child->setGeometry(Scaled(g.x(), percent), Scaled(g.y(), percent), Scaled(g.width(), percent),
                         Scaled(g.height(), percent));
    }
  }
  // One line pitch right of and below the centre over the owner's window.
  const QWidget* anchor = owner != nullptr ? owner->window() : nullptr;
  QRect area = anchor != nullptr ? anchor->frameGeometry() : QRect();
  if (area.isEmpty() && QGuiApplication::primaryScreen() != nullptr)
    area = QGuiApplication::primaryScreen()->availableGeometry();
  const int pitch = Scaled(kLinePitch, percent);
  move(area.center().x() - width / 2 + pitch, area.center().y() - height / 2 + pitch);

  if (depth_ == 1) {
    // Read before the hourglass is set below. Only level 1 saves the cursor and disables the
    // owner, so closing an inner window leaves both alone.
    savedCursor_ = ScreenCursor();
    if (owner_) owner_->setEnabled(false);
  }
  if (!cancel_) {
    SetScreenCursor(static_cast<std::int16_t>(Qt::WaitCursor));
  } else {
    cancelbtn->show();
    cancelbtn->setEnabled(true);
    cancelbtn->setFocus();
  }
  setWindowTitle(platform::W1252ToQString(caption_));
  // Keep the window above its owner's window in the window manager.
  create();
  if (anchor != nullptr && anchor->windowHandle() != nullptr && windowHandle() != nullptr)
    windowHandle()->setTransientParent(anchor->windowHandle());
  platform::RegisterProgressWindow(this);
}

void TCountForm::FormDestroy() {
  platform::UnregisterProgressWindow(this);
  if (depth_ == 1) {
    if (owner_) owner_->setEnabled(true);
    SetScreenCursor(savedCursor_);
  }
}

void TCountForm::SetLine(int line, std::string_view text) {
  if (line < 1 || line > kMaxLines) return;
  countW[static_cast<std::size_t>(line - 1)]->setText(platform::W1252ToQString(text));
}

std::string TCountForm::LineText(int line) const {
  if (line < 1 || line > kMaxLines) return {};
  return platform::QStringToW1252(countW[static_cast<std::size_t>(line - 1)]->text());
}

bool TCountForm::AbortedCounter() const { return aborted_ || g_aborted; }

// Only raises the flags; the window stays up until the loop notices and calls CloseCounter.
void TCountForm::cancelbtnClick() {
  aborted_ = true;
  g_aborted = true;
}

// Esc must not hide the window the loop still writes to: with a Cancel
// button it is Cancel, without one it does nothing.
void TCountForm::reject() {
  if (cancel_) cancelbtnClick();
}

void TCountForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (cancel_) cancelbtnClick();
}

void OpenCounter(QWidget* owner, bool cancel, int n, std::string_view caption) {
  ++g_depth;
  if (g_depth > kMaxDepth) return;  // deeper levels are only counted
  g_slots[g_depth] = nullptr;
  if (owner == nullptr) return;
  try {
    // n = 5 asks for 3 lines; n = 2 asks for 0, which the constructor raises to 1.
    auto* form = new TCountForm(owner, cancel, std::min(n - 2, TCountForm::kMaxLines), g_depth, caption);
    g_slots[g_depth] = form;
    form->show();
    form->raise();
    // Lets the window paint at once, while keys and clicks stay queued for a later CounterText.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } catch (const std::exception&) {
    // Number 1 is of class 0, so the text goes to MyMsg without a box. The level stays counted and
    // the loop can run on.
    ShowMsg(1, "Kan ej skapa dialog");
  }
}

void OpenCounterCancel(QWidget* owner, int n, std::string_view caption) {
  OpenCounter(owner, true, n, caption);
}

void OpenCounterNoCancel(QWidget* owner, int n, std::string_view caption) {
  OpenCounter(owner, false, n, caption);
}

void CounterText(int n, std::string_view text) {
  if (g_aborted || g_depth < 1 || g_depth > kMaxDepth) return;
  if (TCountForm* form = g_slots[g_depth]) {
    const std::string shown = HasOemSwedishLetter(text) ? OemToAnsiStr(text) : std::string(text);
    const int line = std::max((n - 2) % TCountForm::kMaxLines + 1, 1);
    form->SetLine(line, shown);
  }
  // Only while a progress window holds the input: otherwise the user could
  // start another command in the middle of this loop. At most every 50 ms:
  // repainting for every record of a long loop costs more than the loop.
  static platform::Throttle events(std::chrono::milliseconds(50));
  if (platform::TopProgressWindow() == nullptr) return;
  if (events.Due()) QCoreApplication::processEvents();
}

bool CounterAborted() { return g_aborted; }

void CloseCounter() {
  if (g_depth <= 0) return;  // nothing open: the depth stays 0
  if (g_depth <= kMaxDepth) {
    // The destructor unregisters the window and, at level 1, enables the owner and restores the
    // cursor. Deleting a null slot does nothing.
    delete g_slots[g_depth].data();
    g_slots[g_depth] = nullptr;
  }
  --g_depth;
}

int CounterDepth() { return g_depth; }

TCountForm* TopCounter() {
  if (g_depth < 1 || g_depth > kMaxDepth) return nullptr;
  return g_slots[g_depth].data();
}

void SetCounterScaleSource(int (*source)()) { g_scaleSource = source; }
