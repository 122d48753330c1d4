#include "sharedforms/EdateDlg.h"

#include <QCalendarWidget>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FormScaling.h"

TEdateDlg* EdateDlg = nullptr;

namespace {

constexpr std::size_t kDateLen = 10;   // "YYYY-MM-DD"
constexpr std::size_t kTextCap = 20;   // capacity of the date and weekday texts

QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

// Characters from..from+count-1 of s, counted from 1; short texts give what
// there is, a start past the end gives ''.
std::string_view Slice(std::string_view s, std::size_t from, std::size_t count) {
  if (from < 1 || from > s.size()) return {};
  return s.substr(from - 1, count);
}

// A whole number as the date parts are written: leading blanks, then
// digits only. false for anything else, the empty text included.
bool ReadPart(std::string_view s, int& value) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (s.empty()) return false;
  int n = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + (ch - '0');  // at most four digits
  }
  value = n;
  return true;
}

// Shows the dialog's own reference while it runs, on every path out.
struct ShownAs {
  explicit ShownAs(TEdateDlg* dlg) { EdateDlg = dlg; }
  ~ShownAs() { EdateDlg = nullptr; }
};

}  // namespace

QDate PresetDate(std::string_view date, const QDate& today) {
  int y = 0, m = 0, d = 0;
  if (!date.empty()) {
    if (ReadPart(Slice(date, 1, 4), y) && y != 0 && ReadPart(Slice(date, 6, 2), m) && m != 0)
      ReadPart(Slice(date, 9, 2), d);
  }
  if (y == 0) y = today.year();
  if (m == 0) m = today.month();
  if (d == 0) d = today.day();
  // Today's parts beside the given ones can name a day that does not exist
  // ("2024-02" on the 30th); the calendar would ignore such a date.
  m = std::clamp(m, 1, 12);
  d = std::clamp(d, 1, QDate(y, m, 1).daysInMonth());
  return QDate(y, m, d);
}

std::string ChosenDateText(const QDate& chosen, const QDate& preset, std::string_view tail) {
  std::string text = IntToStrZ(chosen.year(), 4) + "-" + IntToStrZ(chosen.month(), 2) + "-" +
                     IntToStrZ(chosen.day(), 2);
  if (chosen == preset) text += tail;
  if (text.size() > kTextCap) text.resize(kTextCap);
  return text;
}

TEdateDlg::TEdateDlg(QWidget* owner) : QDialog(owner) {
  setObjectName("TEdateDlg");
  setWindowTitle(U("datumval"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(240, 250, 255));
  setPalette(pal);
  setAutoFillBackground(true);

  MonthCalendar1 = new QCalendarWidget(this);
  MonthCalendar1->setObjectName("MonthCalendar1");
  MonthCalendar1->setLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
  MonthCalendar1->setFirstDayOfWeek(Qt::Monday);
  MonthCalendar1->setGridVisible(true);
  MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthCalendar1->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);

  NewOkCancel(this, BitBtn1, BitBtn2);
  BitBtn1->setDefault(true);

  StatusBar1 = NewStatusLine(this);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addWidget(MonthCalendar1, 1);
  layout->addWidget(Bevel1);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  FormCreate();
}

void TEdateDlg::FormCreate() {
  resize(224, 246);
  ScaleForm(*this);
  FitWeekdays();
}

// The calendar's columns take the widest weekday name of its header, drawn
// bold in the scaled font with the cell's margins, so no name is shortened.
void TEdateDlg::FitWeekdays() {
  QFont bold = MonthCalendar1->headerTextFormat().font().resolve(MonthCalendar1->font());
  bold.setBold(true);
  const QFontMetrics fm(bold);
  int widest = 0;
  for (int day = 1; day <= 7; ++day)
    widest = std::max(widest, fm.horizontalAdvance(MonthCalendar1->locale().dayName(day, QLocale::ShortFormat)));
  QStyleOption opt;
  opt.initFrom(MonthCalendar1);
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, MonthCalendar1) + 1) + 4;
  const int calendar = 7 * (widest + margin) + 8;
  if (MonthCalendar1->minimumWidth() < calendar) MonthCalendar1->setMinimumWidth(calendar);
}

void PickDate(QWidget* owner, std::string& weekday, std::string& date) {
  int year = 0, month = 0, day = 0, wd = 0;
  GetDateNow(year, month, day, wd);
  const QDate today(year, month, day);
  const std::string_view tail = date.size() > kDateLen ? Slice(date, kDateLen + 1, kTextCap)
                                                       : std::string_view();
  const QDate preset = PresetDate(date, today);

  // The dialog lives for this call only and is freed on every path.
  auto dlg = std::make_unique<TEdateDlg>(owner);
  ShownAs shown(dlg.get());
  dlg->MonthCalendar1->setSelectedDate(preset);
  if (platform::ShowModal(*dlg) != QDialog::Accepted) return;

  const QDate chosen = dlg->MonthCalendar1->selectedDate();
  std::string text = ChosenDateText(chosen, preset, tail);
  std::string name = WeekdayName(chosen.dayOfWeek());
  if (name.size() > kTextCap) name.resize(kTextCap);
  date = std::move(text);  // tail points into date: take it before assigning
  weekday = std::move(name);
}
