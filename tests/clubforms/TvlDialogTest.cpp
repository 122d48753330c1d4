// The competition dialog and the team entry grid, driven headless through
// the scripted user on a private data folder.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstring>
#include <gtest/gtest.h>

#include "support/RegisterFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMisc.h"
#include "clubforms/qxTvlForm.h"
#include "clubforms/qxlagform1.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "support/FakeShell.h"
#include "support/UiScript.h"

namespace {

// Queues a handler for each dialog by class name, then runs the dialog modally; the handler types
// into named widgets, clicks buttons and checks what the user would see. The dialog works on the
// shared buffers Buf::AnmRec and Buf::LagRec, and AddAnm afterwards writes them to the files. The
// tests then compare buffers, season counters in Buf::InfoRec and records read from disk. Handlers
// must be queued before the dialog that needs them opens, nested dialogs included. An existing
// competition is read, deleted, edited and added back, in that order.
std::string Text(QDialog& d, const char* name) {
  auto* e = d.findChild<QLineEdit*>(name);
  EXPECT_NE(e, nullptr) << name;
  return e ? platform::QStringToW1252(e->text()) : std::string();
}

TtvlDlg& Tvl(QDialog& d) { return static_cast<TtvlDlg&>(d); }

// One club with its member file and season 1 open, as the main window
// leaves them after the club and season were chosen.
class TvlDialogTest : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    // A fatal failure here makes gtest skip the test body, so no test runs without an open season.
    ASSERT_TRUE(ChooseSeason(1));
    anna_ = AddMember("Andersson", "Anna", "H21");
  }

  // Runs the dialog on the competition in AnmRec; true on OK.
  static bool RunDialog(bool add) {
    // The dialog lives only for this call, so whatever a test checks afterwards must have reached
    // Buf::AnmRec.
    TtvlDlg dlg(nullptr, add);
    return platform::ShowModal(dlg) == QDialog::Accepted;
  }

  // A stored competition of 2018-05-20 with one elite entry charged the
  // competition's elite fee, its sums and counters in step.
  std::int32_t StoreWithEntry() {
    InitAnmRec();
    Buf::AnmRec.tDatum = "18-05-20";
    Buf::AnmRec.avge = 100;
    // Entries go in from slot 1. No amount is set on the entry itself: the 100 later found in the
    // sums comes from avge above.
    persanmRec& e = Buf::AnmRec.persAnm[1];
    e.prec = static_cast<std::int16_t>(anna_);
    e.lastname = "Andersson";
    e.firstname = "Anna";
    e.klass = "H21E";
    e.avgflag = 1;
    // Counted before the record is added, so the season's counters already include the entry when
    // the record reaches the file.
    UpdateAnmCounters(nullptr, +1);
    std::int32_t rec = 0;
    AddAnm(true, rec);
    // EXPECT rather than ASSERT: gtest's fatal assertions need a function returning void, and this
    // one returns the record number.
    EXPECT_TRUE(IsamSucceeded);
    return rec;
  }

  static ::AnmRec Raw(std::int32_t rec) {
    ::AnmRec raw;
    // Reads the record from the file into a local copy rather than through GetAnm and Buf::AnmRec,
    // so tests see what was stored and not what the buffer happens to hold.
    EGetRec(AnmFile, rec, raw);
    return raw;
  }

  // The register's change protocol around the dialog.
  static void ChangeThroughDialog(std::int32_t rec) {
    bool ok = false, eof = false;
    std::int32_t r = rec;
    GetAnm(RcRtn, "", r, ok, eof);
    // A fatal failure leaves only this helper; the calling test goes on.
    ASSERT_TRUE(ok);
    TtvlDlg dlg(nullptr, false);
    // Takes the date key out before the dialog runs. Otherwise OK with an unchanged date would
    // find the competition's own key and refuse it as a duplicate.
    DeleteAnm(RcRtn, "", rec, false);
    // The result is ignored on purpose: the record was deleted above and has to be added back
    // after Cancel as well as after OK. What goes back is Buf::AnmRec, so a cancelled dialog must
    // have restored that buffer itself.
    platform::ShowModal(dlg);
    AddAnm(false, rec);
  }

  // Record number of the member added in SetUp; StoreWithEntry narrows it to 16 bits for the
  // entry's prec.
  std::int32_t anna_ = 0;
};

TEST_F(TvlDialogTest, CompetitionsAddedThroughTheDialogGetUniqueDateKeys) {
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Type(d, "edTvl", "Vårsprinten");
    uiscript::Type(d, "edArr", "OK Skogen");
    uiscript::Type(d, "edTvlDatum", "2018-5-20");  // no date with century
    uiscript::Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    // rfind with position 0 can only match at the start, so this tests that the status text begins
    // with the words.
    EXPECT_EQ(Tvl(d).StatusText().rfind(W("fel på"), 0), 0u);
    uiscript::Type(d, "edTvlDatum", "2018-05-20");
    uiscript::Type(d, "edElit", "120.60");
    uiscript::Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
  });
  InitAnmRec();
  ASSERT_TRUE(RunDialog(true));
  std::int32_t first = 0;
  AddAnm(true, first);
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(Buf::AnmRec.tDatum.str(), "18-05-20");
  EXPECT_EQ(Buf::AnmRec.Tvl.str(), W("Vårsprinten"));
  EXPECT_DOUBLE_EQ(Buf::AnmRec.avge, 120.6);

  // Two more on the same date: "A" is proposed, then "B".
  for (const char* littera : {"A", "B"}) {
    script_.dialog("TtvlDlg", [littera](QDialog& d) {
      uiscript::Type(d, "edTvlDatum", "2018-05-20");
      // For littera "A" the first click proposes A and the second accepts it. For "B" the first
      // click proposes A, the next finds A taken and proposes B, and a third accepts B. The
      // visibility check stops the loop from clicking in a dialog that has already closed.
      for (const char* proposed : {"A", "B"}) {
        uiscript::Click(d, "BitBtn1");
        if (!d.isVisible()) break;
        EXPECT_EQ(Text(d, "edTvlDatum"), std::string("2018-05-20") + proposed);
        EXPECT_NE(Tvl(d).StatusText().find(W("Måste vara unik, lägg till littera.")), std::string::npos);
        if (std::strcmp(proposed, littera) == 0) {
          uiscript::Click(d, "BitBtn1");
          break;
        }
      }
      EXPECT_FALSE(d.isVisible()) << littera;
    });
    InitAnmRec();
    ASSERT_TRUE(RunDialog(true));
    std::int32_t rec = 0;
    AddAnm(true, rec);
    EXPECT_EQ(Buf::AnmRec.tDatum.str(), std::string("18-05-20") + littera);
  }
  EXPECT_EQ(EUsedRecs(AnmFile), 3);

  // Reopened, the fee shows as a whole number, and OK stores that number.
  bool ok = false, eof = false;
  GetAnm(RcRtn, "", first, ok, eof);
  ASSERT_TRUE(ok);
  script_.dialog("TtvlDlg", [](QDialog& d) {
    EXPECT_EQ(Text(d, "edElit"), "121");
    EXPECT_EQ(Text(d, "edTvlDatum"), "2018-05-20");
    uiscript::Click(d, "BitBtn1");
  });
  DeleteAnm(RcRtn, "", first, false);
  ASSERT_TRUE(RunDialog(false));
  AddAnm(false, first);
  // The record held 120.6, so 121 shows that OK writes the rounded display value back even when
  // nobody touched the fee.
  EXPECT_DOUBLE_EQ(Raw(first).avge, 121);
}

TEST_F(TvlDialogTest, ChoosingTheDateFillsUnsetDeadlines) {
  script_.dialog("TtvlDlg", [](QDialog& d) {
    // Skips the four year digits, so the result does not depend on when the test runs.
    EXPECT_EQ(Text(d, "edaDatum").substr(4), "-00-00");  // this year, day unset
    uiscript::Type(d, "edlDatum", "2018-06-01");
    uiscript::Click(d, "ptdatum");
    EXPECT_EQ(Text(d, "edTvlDatum"), "2018-06-10");
    EXPECT_EQ(Text(d, "edaDatum"), "2018-06-10");
    EXPECT_EQ(Text(d, "edaDag"), Text(d, "edTvlDag"));
    EXPECT_EQ(Text(d, "edlDatum"), "2018-06-01");  // set already: kept
    uiscript::Click(d, "BitBtn1");
  });
  // Opened by the click on ptdatum while the handler above is still running; the chosen date is in
  // place when that click returns.
  script_.dialog("TEdateDlg", [](QDialog& d) {
    d.findChild<QCalendarWidget*>("MonthCalendar1")->setSelectedDate(QDate(2018, 6, 10));
    uiscript::Click(d, "BitBtn1");
  });
  InitAnmRec();
  ASSERT_TRUE(RunDialog(true));
  EXPECT_EQ(Buf::AnmRec.tDatum.str(), "18-06-10");
  EXPECT_EQ(Buf::AnmRec.Dag.str(), W("Söndag "));
  // The deadline keeps weekday and full year in one text, "Söndag " followed by "2018-06-10",
  // while tDatum holds the short key form "18-06-10".
  EXPECT_EQ(Buf::AnmRec.aDatum.str(), W("Söndag 2018-06-10"));
}

TEST_F(TvlDialogTest, ImpossibleDatesAreRefusedAndWeekdaysFollowTheDates) {
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Type(d, "edTvl", "Vintercupen");
    uiscript::Type(d, "edTvlDatum", "2027-02-30");
    uiscript::Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Tvl(d).StatusText().rfind(W("fel på tävlingsdatum"), 0), 0u);
    EXPECT_EQ(Text(d, "edTvlDatum"), "2027-02-30");  // what was typed stays

    uiscript::Type(d, "edTvlDatum", "2027-02-28");
    EXPECT_EQ(Text(d, "edTvlDag"), W("Söndag "));  // shown as soon as the date reads
    uiscript::Type(d, "edeDatum", "2027-02-29");
    uiscript::Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Tvl(d).StatusText(), W("fel på efteranmälningsdatum, ange ÅÅÅÅ-MM-DD"));
    EXPECT_EQ(Text(d, "edeDatum"), "2027-02-29");
    uiscript::Type(d, "edeDatum", "2027-02-26");
    uiscript::Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
  });
  InitAnmRec();
  Buf::AnmRec.Dag = "Tisdag";  // stale: the date gives the weekday
  ASSERT_TRUE(RunDialog(true));
  EXPECT_EQ(Buf::AnmRec.tDatum.str(), "27-02-28");
  EXPECT_EQ(Buf::AnmRec.Dag.str(), W("Söndag "));
  EXPECT_EQ(Buf::AnmRec.eDatum.str(), W("Fredag 2027-02-26"));

  // A stored weekday that disagrees with the stored date is shown right.
  Buf::AnmRec.Dag = "Tisdag";
  Buf::AnmRec.aDatum = W("Måndag  2027-02-20");
  script_.dialog("TtvlDlg", [](QDialog& d) {
    EXPECT_EQ(Text(d, "edTvlDag"), W("Söndag "));
    EXPECT_EQ(Text(d, "edaDag"), W("Lördag "));
    uiscript::Click(d, "BitBtn2");
  });
  EXPECT_FALSE(RunDialog(false));
}

TEST_F(TvlDialogTest, AFeeChangedAndConfirmedByOkMovesTheSums) {
  const std::int32_t rec = StoreWithEntry();
  ASSERT_DOUBLE_EQ(Buf::AnmRec.Sum.ord, 100);
  ASSERT_DOUBLE_EQ(Buf::InfoRec.CategoryAnm[1][0].sumAnmavg, 100);
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Type(d, "edElit", "150");
    uiscript::Type(d, "edefaktor", "*2");
    // No other step confirms the typed fee first, so OK itself has to take it over and recalculate
    // the sums.
    uiscript::Click(d, "BitBtn1");  // straight from the fee edit
  });
  ChangeThroughDialog(rec);
  const ::AnmRec raw = Raw(rec);
  EXPECT_DOUBLE_EQ(raw.avge, 150);
  EXPECT_EQ(raw.efaktor.str(), "*2");
  // The factor "*2" is stored but not applied to this sum: 150, not 300.
  EXPECT_DOUBLE_EQ(raw.Sum.ord, 150);
  EXPECT_DOUBLE_EQ(raw.Sum.all, 150);
  EXPECT_EQ(+raw.Sum.ne, 1);
  // The old 100 is out and the new 150 in. Adding without taking out would give 250 here and a
  // count of 2 below.
  EXPECT_DOUBLE_EQ(Buf::InfoRec.CategoryAnm[1][0].sumAnmavg, 150);
  EXPECT_EQ(+Buf::InfoRec.CategoryAnm[1][0].AnmCount, 1);
}

TEST_F(TvlDialogTest, CancelLeavesTheFilesAndCountersUnchanged) {
  const std::int32_t rec = StoreWithEntry();
  // Compared with memcmp further down, so a change in any field shows, not just in the ones typed
  // into.
  const ::AnmRec before = Raw(rec);
  const auto countersBefore = Buf::InfoRec.CategoryAnm[1];
  // Both rounds use the same record and the same snapshots, so the second also depends on the
  // first having left everything as it was.
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    auto act = [escape](QDialog& d) {
      uiscript::Type(d, "edTvl", "Annat namn");
      uiscript::Type(d, "edElit", "300");
      uiscript::Type(d, "edTvlDatum", "2018-07-07");
      // Makes the fee check fail at a point where the new name, fee and date are already in the
      // buffer, which gives Cancel something to undo.
      uiscript::Type(d, "edxavg1", "x");
      uiscript::Click(d, "BitBtn1");  // the form is stored, then the fee check fails
      EXPECT_TRUE(d.isVisible());
      uiscript::Click(d, "btnIanm1");  // refused: the fee is no number
      if (!escape) uiscript::Click(d, "BitBtn2");
    };
    // With Escape the handler leaves the dialog open, and cancelDialog ends it.
    if (escape) script_.cancelDialog("TtvlDlg", act);
    else script_.dialog("TtvlDlg", act);
    ChangeThroughDialog(rec);
    const ::AnmRec after = Raw(rec);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&countersBefore, &Buf::InfoRec.CategoryAnm[1], sizeof countersBefore), 0);
    EXPECT_EQ(EUsedRecs(LagFile), 0);
  }
}

TEST_F(TvlDialogTest, CancelAfterTheTeamGridDropsTheTeams) {
  InitAnmRec();
  Buf::AnmRec.tDatum = "18-09-01";
  std::int32_t rec = 0;
  AddAnm(true, rec);
  const ::AnmRec before = Raw(rec);
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Click(d, "btnLanm");
    // The team is already in the competition's sums at this point, so the Cancel that follows has
    // real changes to take back.
    EXPECT_EQ(+Buf::AnmRec.Sum.nord, 1);
    uiscript::Click(d, "BitBtn2");
  });
  script_.dialog("TlagAnmDlg1", [](QDialog& d) {
    auto& grid = static_cast<TlagAnmDlg1&>(d);
    grid.StringGrid1->setCurrentCell(5, 3);  // closes the editor that opened
    grid.StringGrid1->item(0, 2)->setText("Lag 1");
    uiscript::Click(d, "BitBtn1");
  });
  ChangeThroughDialog(rec);
  const ::AnmRec after = Raw(rec);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(EUsedRecs(LagFile), 0);
  // L[0] carries the totals of the teams. Were it or the team left in the buffer, AddAnm would
  // store a team record for a cancelled change.
  EXPECT_EQ(+Buf::LagRec.L[0].count, 0);
}

TEST_F(TvlDialogTest, ARelayTeamEnteredThroughTheTeamGrid) {
  Buf::InfoRec.anmFormData2[3] = 3;  // a broken order (3 twice): reset and stored
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Type(d, "edTvlDatum", "2018-08-15");
    uiscript::Click(d, "btnLanm");
    EXPECT_FALSE(d.findChild<QPushButton*>("btnIanm1")->isEnabled());
    EXPECT_FALSE(d.findChild<QComboBox*>("comtabell")->isEnabled());
    EXPECT_TRUE(d.findChild<QPushButton*>("btnLanm")->isEnabled());
    EXPECT_DOUBLE_EQ(Buf::AnmRec.Sum.ord, 300);
    EXPECT_DOUBLE_EQ(Buf::AnmRec.Sum.all, 300);
    EXPECT_EQ(+Buf::AnmRec.Sum.nord, 1);
    uiscript::Click(d, "BitBtn1");
  });
  script_.dialog("TlagAnmDlg1", [](QDialog& d) {
    auto& grid = static_cast<TlagAnmDlg1&>(d);
    QTableWidget* g = grid.StringGrid1;
    EXPECT_EQ(g->currentRow(), 0);  // the text column of row 1
    EXPECT_EQ(g->currentColumn(), 2);
    g->setCurrentCell(10, 1);
    g->item(0, 2)->setText("Stafettlaget");
    EXPECT_EQ(g->item(0, 1)->text(), "+");
    g->item(0, 3)->setText("300");
    g->item(0, 4)->setText("-11");
    g->item(0, 6)->setText("95:30");
    g->item(1, 2)->setText("Reservlaget");
    g->item(1, 3)->setText("12x50");
    uiscript::Click(d, "BitBtn1");  // refused: no number
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(grid.StatusText(4), W("fel i inmatningen, avgift (kronor, t.ex. 12,50)"));
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 3);
    g->setCurrentCell(10, 1);
    g->item(1, 1)->setText("-");  // the second team is removed instead
    uiscript::Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
  });
  InitAnmRec();
  ASSERT_TRUE(RunDialog(true));
  std::int32_t rec = 0;
  AddAnm(true, rec);
  ASSERT_TRUE(IsamSucceeded);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(+Buf::InfoRec.anmFormData2[c], c);

  bool ok = false, eof = false;
  GetAnm(RcRtn, "", rec, ok, eof);
  ASSERT_TRUE(ok);
  EXPECT_GT(+Buf::AnmRec.laganm, 0);
  EXPECT_EQ(Buf::LagRec.L[1].text.str(), "Stafettlaget");
  EXPECT_DOUBLE_EQ(Buf::LagRec.L[1].fee, 300);
  EXPECT_EQ(+Buf::LagRec.L[1].plac, -11);
  EXPECT_EQ(+Buf::LagRec.L[1].ltid, 5730);
  const laganmRec zero{};
  EXPECT_EQ(std::memcmp(&Buf::LagRec.L[2], &zero, sizeof zero), 0);
  EXPECT_EQ(+Buf::LagRec.L[0].count, 1);
  EXPECT_DOUBLE_EQ(Buf::LagRec.L[0].fee, 300);
  EXPECT_DOUBLE_EQ(Buf::AnmRec.Sum.ord, 300);
}

TEST_F(TvlDialogTest, TeamEntriesAreRefusedBesideIndividualEntries) {
  const std::int32_t rec = StoreWithEntry();
  script_.dialog("TtvlDlg", [](QDialog& d) {
    EXPECT_FALSE(d.findChild<QPushButton*>("btnLanm")->isEnabled());
    // Called directly because a click on a disabled button does nothing. No handler is queued for
    // a team grid, so one that opened would fail the script.
    Tvl(d).btnLanmClick();  // refused all the same: no team grid opens
    EXPECT_EQ(Tvl(d).StatusText(), W("Individuella anmälningar. Radera dessa först"));
    // isVisibleTo asks whether the mark would show whenever the dialog does, regardless of the
    // window's own state.
    EXPECT_TRUE(d.findChild<QLabel*>("imgAnmExists")->isVisibleTo(&d));
    uiscript::Click(d, "BitBtn2");
  });
  ChangeThroughDialog(rec);
  EXPECT_FALSE(script_.beeps().empty());
}

TEST_F(TvlDialogTest, BadgeTableIsChosenFromTheListAndAnUnknownCodeIsKept) {
  struct Case {
    std::int16_t stored;
    int pick;  // list item to choose, -1 none
    std::int16_t expected;
  } cases[] = {{13, -1, 13}, {13, 6, 22}, {99, -1, 99}, {0, 1, 11}};
  for (const Case& c : cases) {
    script_.dialog("TtvlDlg", [&c](QDialog& d) {
      auto* list = d.findChild<QComboBox*>("comtabell");
      EXPECT_EQ(list->count(), 8);
      if (c.stored == 99) {
        EXPECT_EQ(list->currentIndex(), -1);
      }
      if (c.pick >= 0) list->setCurrentIndex(c.pick);
      // A pick of -1 gives day 01, 1 gives 03 and 6 gives 08; even the last of the eight items, 7,
      // stays at one digit. Two cases share day 01, which is no duplicate because the record is
      // never added to the file.
      const std::string date = "2018-10-0" + std::to_string(c.pick + 2);
      uiscript::Type(d, "edTvlDatum", date.c_str());
      uiscript::Click(d, "BitBtn1");
    });
    InitAnmRec();
    Buf::AnmRec.mtabell = c.stored;
    ASSERT_TRUE(RunDialog(true));
    EXPECT_EQ(+Buf::AnmRec.mtabell, c.expected) << c.stored;
  }
}

TEST_F(TvlDialogTest, WwwOpensOnlyWebAddresses) {
  FakeShell shell;
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Type(d, "edArrurl", "file:///etc/passwd");
    uiscript::Click(d, "BitBtn3");
    uiscript::Type(d, "edArrurl", "www.ok-skogen.se");
    uiscript::Click(d, "BitBtn3");
    uiscript::Click(d, "BitBtn2");
  });
  InitAnmRec();
  RunDialog(true);
  // Fatal, since the next line reads the first element. The file address caused the single beep
  // checked below and opened nothing.
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].toString(), "http://www.ok-skogen.se");
  EXPECT_EQ(script_.beeps().size(), 1u);
}

}  // namespace
