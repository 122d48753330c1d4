// The date dialog: the preset from a date text, the tail rule and the
// weekday, with a fixed clock and a scripted user.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDate>
#include <functional>
#include <string>

#include "platform/CodePage.h"
#include "sharedforms/EdateDlg.h"
#include "support/FakeClock.h"
#include "support/UiScript.h"

namespace {

TEST(DatePreset, ReadsTheDateTextAndFillsTheRestFromToday) {
  struct Case {
    const char* text;
    QDate today;
    QDate preset;
  };
  const QDate mar20(2024, 3, 20);
  const Case cases[] = {
      {"", mar20, mar20},
      {"2024-03-05A ", mar20, QDate(2024, 3, 5)},
      {"2023-12-24", mar20, QDate(2023, 12, 24)},
      {"2024-00-00", mar20, QDate(2024, 3, 20)},   // month 0: month and day from today
      {"2019-00-07", mar20, QDate(2019, 3, 20)},   // the day is not read after month 0
      {"2024-03", QDate(2025, 7, 9), QDate(2024, 3, 9)},
      {"2024", QDate(2025, 7, 9), QDate(2024, 7, 9)},
      {"abcd-03-05", mar20, mar20},                 // not digits: today
      {"    ", mar20, mar20},
      {"20x4-03-05", mar20, mar20},
      {"2024-1x-05", mar20, QDate(2024, 3, 20)},
      {"24", mar20, QDate(24, 3, 20)},              // short texts are sliced safely
      // Today's day can be past the end of the given month.
      {"2024-02", QDate(2024, 1, 30), QDate(2024, 2, 29)},
      {"2018-00-00", QDate(2020, 2, 29), QDate(2018, 2, 28)},
      {"2023-02-30", mar20, QDate(2023, 2, 28)},
      {"2023-13-01", mar20, QDate(2023, 12, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PresetDate(c.text, c.today), c.preset);
  }
}

TEST(DatePreset, TailIsKeptOnlyForTheUnchangedDate) {
  const QDate preset(2024, 3, 5);
  EXPECT_EQ(ChosenDateText(preset, preset, "A "), "2024-03-05A ");
  EXPECT_EQ(ChosenDateText(QDate(2024, 3, 6), preset, "A "), "2024-03-06");
  EXPECT_EQ(ChosenDateText(preset, preset, "0123456789XYZ"), "2024-03-050123456789");
  EXPECT_EQ(ChosenDateText(QDate(987, 1, 2), preset, ""), "0987-01-02");
}

// Runs PickDate on the texts with the calendar set to pick (an invalid
// date keeps the preset); checks the preset the dialog opened on.
struct PickCase {
  const char* what;
  std::string date;
  QDate expectPreset;
  QDate pick;
  bool ok;
  std::string expectDate;
  std::string expectWeekday;  // UTF-8
};

TEST(DateDialog, PickDateThroughTheDialog) {
  FakeClock clock(2024, 3, 20);  // a Wednesday
  const PickCase cases[] = {
      {"empty text, OK", "", QDate(2024, 3, 20), QDate(), true, "2024-03-20", "Onsdag  "},
      {"unchanged keeps the tail", "2024-03-05A ", QDate(2024, 3, 5), QDate(), true, "2024-03-05A ",
       "Tisdag  "},
      {"changed drops the tail", "2024-03-05A ", QDate(2024, 3, 5), QDate(2024, 3, 6), true,
       "2024-03-06", "Onsdag  "},
      {"Sunday keeps its blanks", "2024-03-05", QDate(2024, 3, 5), QDate(2024, 3, 10), true,
       "2024-03-10", "Söndag  "},
      {"cancel changes nothing", "2024-03-05A ", QDate(2024, 3, 5), QDate(2024, 4, 1), false,
       "2024-03-05A ", "gammal"},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string date = c.date;
    std::string weekday = "gammal";
    {
      UiScript script;
      auto act = [&c](QDialog& d) {
        auto* dlg = qobject_cast<TEdateDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(EdateDlg, dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("datumval"));
        EXPECT_EQ(dlg->MonthCalendar1->selectedDate(), c.expectPreset);
        if (c.pick.isValid()) dlg->MonthCalendar1->setSelectedDate(c.pick);
        uiscript::Click(d, c.ok ? "BitBtn1" : "BitBtn2");
      };
      script.dialog("TEdateDlg", act);
      PickDate(nullptr, weekday, date);
      script.finish();
    }
    EXPECT_EQ(date, c.expectDate);
    EXPECT_EQ(weekday, W(c.expectWeekday));
    EXPECT_EQ(EdateDlg, nullptr);
  }
}

}  // namespace
