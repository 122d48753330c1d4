// The date dialog "datumval": a month calendar on which the user picks the
// day of a date text "YYYY-MM-DD", for the competition date and the
// deadlines of the competition dialog.
//
// A date text may carry a tail after its ten characters (the competition
// date's littera letter). The tail belongs to the caller: an unchanged date
// keeps it, a changed date drops it.
#pragma once

#include <QDate>
#include <QDialog>
#include <string>
#include <string_view>

class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;

class TEdateDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TEdateDlg(QWidget* owner);

  QFrame* Bevel1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel
  QLabel* StatusBar1 = nullptr;
  QCalendarWidget* MonthCalendar1 = nullptr;

 private:
  void FormCreate();
  void FitWeekdays();
};

// The dialog currently shown by PickDate, nullptr when none.
extern TEdateDlg* EdateDlg;

// The date the calendar opens on for a date text, given today's date:
// year, month and day read from positions 1-4, 6-7 and 9-10, each part that
// is missing, unreadable or 0 (and every part after it) taken from today,
// and a day beyond the month's end moved to its last day.
QDate PresetDate(std::string_view date, const QDate& today);

// The date text of a chosen day with the tail put back when the day is the
// preset one (cut to 20 characters).
std::string ChosenDateText(const QDate& chosen, const QDate& preset, std::string_view tail);

// Runs the date dialog on the date text. On OK date becomes the chosen date
// text and weekday its weekday name ('Söndag  ' with its blanks); on Cancel
// both stay as they were. Both texts are Windows-1252, at most 20
// characters.
void PickDate(QWidget* owner, std::string& weekday, std::string& date);
