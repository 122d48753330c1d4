// The individual entry grid run headless on a club folder: members fetched
// through the pick list, cells typed through the grid's editor, OK, and a
// restart that finds the entries; Cancel and Esc on every path put the
// entries, the column order and the club's filters back; "www" opens only
// web addresses.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <cstring>
#include <memory>

#include "support/RegisterFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMisc.h"
#include "clubforms/QxAnmForm1.h"
#include "platform/CodePage.h"
#include "support/FakeShell.h"

using namespace anmgrid;

namespace {

// The club's filter and sort settings, to compare before and after.
struct FilterSettings {
  std::uint8_t SortO;
  // A copy as std::string, so the snapshot does not change when the club buffer does.
  std::string persfilter;
  // These hold the record's one-based elements 1 to 5 at positions 0 to 4. Category[0] is not part
  // of the comparison.
  std::array<std::uint8_t, 5> cat, x;
  std::array<std::int8_t, 10> order;
  // The defaulted comparison takes in every member, so a setting added to the struct is compared
  // without further work, provided Filters() fills it.
  bool operator==(const FilterSettings&) const = default;
};

// Takes the snapshot from the global club buffer, not from disk, so it shows what a dialog has
// left behind in memory.
FilterSettings Filters() {
  const InfoRec& i = Buf::InfoRec;
  FilterSettings f{i.SortO, i.persfilter.str(), {}, {}, {}};
  for (int k = 1; k <= 5; ++k) {
    f.cat[static_cast<std::size_t>(k - 1)] = i.Category[k].filter;
    f.x[static_cast<std::size_t>(k - 1)] = i.xfilter[k];
  }
  for (int k = 1; k <= 10; ++k) f.order[static_cast<std::size_t>(k - 1)] = i.SortOrdn[k];
  return f;
}

// Gives each test a club with three members who have a class and one who has none, list settings
// that differ from the defaults, and one stored competition whose record is also in Buf::AnmRec.
// The tests queue dialog steps in script_ first and then call ShowAnmDialog, which runs them.
class EntryGrid : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    berg_ = AddMember("Berg", "Anna", "H21E");
    ek_ = AddMember("Ek", "Eva", "D21");
    AddMember("Lind", "Olle");  // no class: not offered
    ohman_ = AddMember(W("Öhman"), "Per", "H10");
    ASSERT_TRUE(ChooseSeason(1));
    // The club's own list settings, which the fetch sets aside.
    Buf::InfoRec.Category[5].filter = 1;
    // These values are unlike those of a fresh club, where SortOrdn[1] is 1 and the filters are
    // zero. Code that reset the settings to defaults instead of restoring them would be noticed.
    Buf::InfoRec.xfilter[2] = 1;
    Buf::InfoRec.persfilter = "<60";
    Buf::InfoRec.SortOrdn[1] = -1;
    Buf::InfoRec.SortOrdn[10] = 0;
    // Must come after the changes above and before any dialog, as every later comparison uses it
    // as the right answer.
    clubFilters_ = Filters();

    // Has to run before the fields are set, because it fills the whole competition buffer with
    // defaults.
    InitAnmRec();
    InitLagRec();
    Buf::AnmRec.tDatum = "18-05-12";
    Buf::AnmRec.avge = 100;
    Buf::AnmRec.avgu = 50;
    Buf::AnmRec.avgo = 80;
    Buf::AnmRec.efaktor = "*1.5";
    Buf::AnmRec.mtabell = 12;
    AddAnm(true, anm_);
    ASSERT_TRUE(IsamSucceeded);
  }

  // The pick dialog step: every offered member chosen.
  void PickAll(QStringList* lines = nullptr) {
    // Only queues the step, so it must be called before the click that opens the pick list. The
    // lambda keeps the pointer, and lines must therefore live until the dialog has run.
    script_.dialog("TEPickForm", [lines](QDialog& d) {
      auto* list = d.findChild<QListWidget*>(QStringLiteral("EPickListBox"));
      ASSERT_NE(list, nullptr);
      for (int i = 0; lines && i < list->count(); ++i) *lines << list->item(i)->text();
      uiscript::Click(d, "allbtn");
    });
  }

  // Opens the editor of a cell and types into it like a user, then Enter.
  static void TypeInCell(TanmDlg1& dlg, int slot, int id, const char* keys) {
    // Slots count from 1 and grid rows from 0. The column is looked up by its id because the
    // columns can be moved.
    const int col = dlg.rules().ColumnOfId(id);
    dlg.StringGrid1->setCurrentCell(slot - 1, col);
    dlg.StringGrid1->editItem(dlg.StringGrid1->item(slot - 1, col));
    QLineEdit* editor = dlg.OpenEditor();
    ASSERT_NE(editor, nullptr);
    // The old text is selected so that the typed keys replace it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits and closes queued
  }

  // Closes everything and opens it again, so that what is read afterwards comes from the files and
  // not from buffers left in memory.
  static void Restart() {
    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    InitData("2018", "MEDL", "MedlVW64", 7);
    OpenDatabase(nullptr);
    ReopenLastClub();
  }

  // What AddMember returned; an entry refers to its member by this number in prec.
  std::int32_t berg_ = 0, ek_ = 0, ohman_ = 0;
  std::int32_t anm_ = 0;
  FilterSettings clubFilters_{};
};

TEST_F(EntryGrid, EntriesFromPickedMembersSurviveARestart) {
  QStringList offered;
  script_.dialog("TanmDlg1", [&](QDialog& d) {
    auto& dlg = static_cast<TanmDlg1&>(d);
    EXPECT_FALSE(dlg.BitBtn3->isVisibleTo(&dlg)) << "no web address";
    uiscript::Click(d, "btnMedlPick");
    EXPECT_EQ(Filters(), clubFilters_) << "restored after the pick list";
    // Placed from slot 1 by number, class, surname; the editor is open in
    // the class column of the first new row.
    EXPECT_EQ(dlg.StringGrid1->currentRow(), 0);
    EXPECT_EQ(dlg.StringGrid1->currentColumn(), dlg.rules().ColumnOfId(kKlass));
    ASSERT_NE(dlg.OpenEditor(), nullptr);
    EXPECT_EQ(d.focusWidget(), dlg.OpenEditor()) << "typing goes into the class";
    EXPECT_EQ(+Buf::AnmRec.persAnm[1].prec, berg_);
    EXPECT_EQ(+Buf::AnmRec.persAnm[2].prec, ohman_);
    EXPECT_EQ(+Buf::AnmRec.persAnm[3].prec, ek_);
    EXPECT_EQ(dlg.StringGrid1->item(1, dlg.rules().ColumnOfId(kAvg))->text(), "50.00");

    TypeInCell(dlg, 1, kLtid, "65");
    TypeInCell(dlg, 1, kSegrtid, "60");
    TypeInCell(dlg, 2, kEavg, "0");
    EXPECT_EQ(dlg.StringGrid1->item(1, dlg.rules().ColumnOfId(kEavg))->text(), "25.00");
    TypeInCell(dlg, 2, kPlac, "-5");
    // Fetching again adds nobody twice.
    PickAll();
    uiscript::Click(d, "btnMedlPick");
    EXPECT_EQ(dlg.rules().FirstFree(), 4);
    TypeInCell(dlg, 3, kPlus, "-");
    EXPECT_EQ(dlg.StringGrid1->item(2, dlg.rules().ColumnOfId(kPlus))->background().color(), QColor(Qt::red));
    uiscript::Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible()) << "OK closes the grid";
  });
  PickAll(&offered);
  ShowAnmDialog(nullptr);
  script_.finish();
  ASSERT_EQ(offered.size(), 3);
  for (const QString& line : offered) EXPECT_TRUE(line.startsWith("9999 ")) << line.toStdString();
  EXPECT_EQ(Filters(), clubFilters_);
  PutAnm(anm_);
  ASSERT_TRUE(IsamSucceeded);

  Restart();
  ASSERT_TRUE(AnmOpen);
  bool ok = false, eof = false;
  std::int32_t rec = anm_;
  GetAnm(RcRtn, "", rec, ok, eof);
  ASSERT_TRUE(ok);
  const persanmRec& berg = Buf::AnmRec.persAnm[1];
  const persanmRec& ohman = Buf::AnmRec.persAnm[2];
  EXPECT_EQ(berg.lastname.str(), "Berg");
  EXPECT_EQ(berg.klass.str(), "H21E");
  EXPECT_DOUBLE_EQ(berg.avgift, 100);
  EXPECT_EQ(+berg.ltid, 65 * 60);
  EXPECT_EQ(+berg.segrtid, 3600);
  EXPECT_EQ(std::string(MarkName(berg.mark)), " G");
  EXPECT_EQ(ohman.lastname.str(), W("Öhman"));
  EXPECT_EQ(ohman.klass.str(), "H10");
  EXPECT_DOUBLE_EQ(ohman.avgift, 50);
  EXPECT_DOUBLE_EQ(ohman.eavgift, 25);
  EXPECT_EQ(+ohman.eavgflag, 1);
  EXPECT_EQ(+ohman.plats, -5);
  EXPECT_EQ(+Buf::AnmRec.persAnm[3].prec, 0) << "the removed entry is gone";
  EXPECT_EQ(AnmIndividualCount(), 2);
}

// The three cases run one after another on the same buffers, so each also depends on the one
// before having restored them.
TEST_F(EntryGrid, CancelEscAndACancelledPickListPutEverythingBack) {
  // One stored entry to keep.
  Buf::AnmRec.persAnm[1].prec = static_cast<std::int16_t>(ek_);
  Buf::AnmRec.persAnm[1].lastname = "Ek";
  Buf::AnmRec.persAnm[1].firstname = "Eva";
  Buf::AnmRec.persAnm[1].klass = "D21";
  Buf::AnmRec.persAnm[1].avgift = 80;
  // A fresh club has 18 here. The odd value shows whether the saved order comes back or just the
  // default one.
  Buf::InfoRec.anmFormData1[18] = 7;
  struct Case {
    const char* what;
    bool pickOk;
    bool esc;
  };
  for (const Case& c : {Case{"pick list cancelled", false, false}, Case{"grid cancelled", true, false},
                        Case{"grid escaped", true, true}}) {
    // Kept on the heap, as the 201 entries of 228 bytes take about 45 KB.
    const auto entries = std::make_unique<persAnmArr>(Buf::AnmRec.persAnm);
    std::array<std::int8_t, 19> map{};
    for (int i = 0; i <= 18; ++i) map[static_cast<std::size_t>(i)] = Buf::InfoRec.anmFormData1[i];
    script_.cancelDialog("TanmDlg1", [&](QDialog& d) {
      auto& dlg = static_cast<TanmDlg1&>(d);
      if (c.pickOk) PickAll();
      else script_.cancelDialog("TEPickForm");
      uiscript::Click(d, "btnMedlPick");
      EXPECT_EQ(Filters(), clubFilters_) << c.what;
      // Ek already holds slot 1 and is not added again. Berg and Öhman take slots 2 and 3, which
      // leaves 4 free; with the pick list cancelled it is still 2.
      EXPECT_EQ(dlg.rules().FirstFree(), c.pickOk ? 4 : 2) << c.what;
      dlg.StringGrid1->horizontalHeader()->moveSection(5, 2);
      EXPECT_EQ(dlg.rules().IdAt(2), kAvg) << c.what;
      TypeInCell(dlg, 1, kAvg, "12");
      // TypeInCell has closed its cell editor by now, so Esc reaches the dialog itself.
      if (c.esc) QTest::keyClick(&dlg, Qt::Key_Escape);
      else uiscript::Click(d, "BitBtn2");
      EXPECT_FALSE(d.isVisible()) << c.what;
    });
    ShowAnmDialog(nullptr);
    script_.finish();
    // Compares raw bytes, so the reserved parts of the entries and the unused slots must be
    // unchanged too.
    EXPECT_EQ(std::memcmp(&Buf::AnmRec.persAnm, entries.get(), sizeof(persAnmArr)), 0) << c.what;
    for (int i = 0; i <= 18; ++i) EXPECT_EQ(Buf::InfoRec.anmFormData1[i], map[static_cast<std::size_t>(i)]) << c.what;
    EXPECT_EQ(Filters(), clubFilters_) << c.what;
  }
}

TEST_F(EntryGrid, MovedColumnsStayForTheClubAfterOk) {
  script_.dialog("TanmDlg1", [](QDialog& d) {
    auto& dlg = static_cast<TanmDlg1&>(d);
    QHeaderView* header = dlg.StringGrid1->horizontalHeader();
    header->moveSection(5, 2);
    header->moveSection(3, 0);  // the row numbers stay first
    EXPECT_EQ(header->visualIndex(5), 5) << "sections never move; the map does";
    EXPECT_EQ(dlg.StringGrid1->horizontalHeaderItem(2)->text(), "avg ");
    EXPECT_EQ(dlg.StringGrid1->horizontalHeaderItem(0)->text(), "rad");
    uiscript::Click(d, "BitBtn1");
  });
  ShowAnmDialog(nullptr);
  script_.finish();
  // Moving column 5 to place 2 pushes 2, 3 and 4 one step to the right. The second move, to place
  // 0, is refused and leaves no trace.
  const int expected[] = {0, 1, 5, 2, 3, 4, 6};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(+Buf::InfoRec.anmFormData1[i], expected[i]) << i;
}

TEST_F(EntryGrid, WwwOpensOnlyWebAddresses) {
  struct Case {
    const char* arrurl;
    const char* opened;  // nullptr: refused with a beep
  };
  const Case cases[] = {
      {"www.ok-linne.se", "http://www.ok-linne.se"},
      {"https://example.org/tavling?id=3", "https://example.org/tavling?id=3"},
      {" HTTP://Example.org ", "http://example.org"},
      {"file:///etc/passwd", nullptr},
      {"/usr/bin/xterm", nullptr},
      {"javascript:alert(1)", nullptr},
      {"http://", nullptr},
      {"mailto:a@b.se", nullptr},
  };
  for (const Case& c : cases) {
    FakeShell shell;
    Buf::AnmRec.arrurl = c.arrurl;
    // The beeps add up over all the cases, so each case compares with the count from before its
    // own dialog.
    const std::size_t beeps = script_.beeps().size();
    script_.dialog("TanmDlg1", [](QDialog& d) {
      EXPECT_TRUE(static_cast<TanmDlg1&>(d).BitBtn3->isVisibleTo(&d));
      uiscript::Click(d, "BitBtn3");
      uiscript::Click(d, "BitBtn2");
    });
    ShowAnmDialog(nullptr);
    script_.finish();
    if (c.opened) {
      // ASSERT and not EXPECT, because the next line reads opened[0].
      ASSERT_EQ(shell.opened.size(), 1u) << c.arrurl;
      EXPECT_EQ(shell.opened[0].toString().toStdString(), c.opened);
      EXPECT_EQ(script_.beeps().size(), beeps) << c.arrurl;
    } else {
      EXPECT_TRUE(shell.opened.empty()) << c.arrurl;
      EXPECT_EQ(script_.beeps().size(), beeps + 1) << c.arrurl;
    }
  }
}

}  // namespace
