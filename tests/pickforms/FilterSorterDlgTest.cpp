// The member filter and sort-order dialogs through the scripted user: what
// OK stores in the club record, that OK without a change keeps the stored
// member-kind filters, that Cancel keeps everything, and that rows moved
// by the arrows or by dragging store their position as priority.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMisc.h"
#include "pickforms/QxFilterForm.h"
#include "pickforms/QxSorterForm.h"
#include "platform/CodePage.h"
#include "sharedforms/FieldLength.h"
#include "sharedforms/FormScaling.h"
#include "support/TextFit.h"
#include "support/UiScript.h"

namespace {

struct FilterState {
  int cat[5];
  int x1, x2;
  const char* pers;
};

void SetFilter(const FilterState& s) {
  InitInfoRec();
  const char* names[5] = {"I", "F", "H", "S", "ZZ"};
  for (int i = 1; i <= 5; ++i) {
    Buf::InfoRec.Category[i].Name = names[i - 1];
    Buf::InfoRec.Category[i].filter = static_cast<std::uint8_t>(s.cat[i - 1]);
  }
  Buf::InfoRec.xfilter[1] = static_cast<std::uint8_t>(s.x1);
  Buf::InfoRec.xfilter[2] = static_cast<std::uint8_t>(s.x2);
  Buf::InfoRec.persfilter = s.pers;
}

void ExpectFilter(const FilterState& s, const std::string& what) {
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(+Buf::InfoRec.Category[i].filter, s.cat[i - 1]) << what << " cb" << i;
  EXPECT_EQ(+Buf::InfoRec.xfilter[1], s.x1) << what;
  EXPECT_EQ(+Buf::InfoRec.xfilter[2], s.x2) << what;
  EXPECT_EQ(Buf::InfoRec.persfilter.str(), s.pers) << what;
}

TEST(FilterDialog, OkStoresWhatTheUserChangedAndNothingElse) {
  struct Case {
    const char* what;
    FilterState before;
    std::function<void(QDialog&)> act;
    FilterState after;
  };
  const Case cases[] = {
      // Both member kinds and a birth year stored: the dialog opens on
      // "personnummer", and OK without a change keeps every filter.
      {"unchanged", {{0, 0, 0, 0, 0}, 1, 1, "<60"}, {}, {{0, 0, 0, 0, 0}, 1, 1, "<60"}},
      {"category and officials",
       {{0, 0, 0, 0, 0}, 0, 0, ""},
       [](QDialog& d) {
         uiscript::Check(d, "cb1", true);
         uiscript::Check(d, "cb3", true);
         uiscript::Check(d, "rgFilter2", true);
       },
       {{1, 0, 1, 0, 0}, 0, 1, ""}},
      {"switch to active members",
       {{0, 1, 0, 0, 0}, 0, 1, ""},
       [](QDialog& d) { uiscript::Check(d, "rgFilter1", true); },
       {{0, 1, 0, 0, 0}, 1, 0, ""}},
      {"birth year typed, cut to 3",
       {{0, 0, 0, 0, 0}, 1, 0, ""},
       [](QDialog& d) {
         uiscript::Type(d, "pnummer", ">655");
         uiscript::Check(d, "rgFilter3", true);
       },
       {{0, 0, 0, 0, 0}, 0, 0, ">65"}},
  };
  for (const Case& c : cases) {
    SetFilter(c.before);
    UiScript script;
    script.dialog("TFilterDlg", [&](QDialog& d) {
      if (c.act) c.act(d);
      uiscript::Click(d, "BitBtn1");
    });
    EXPECT_TRUE(ExecFilterDlg(nullptr)) << c.what;
    script.finish();
    ExpectFilter(c.after, c.what);
  }
}

TEST(FilterDialog, OpensOnTheLastApplyingItemAndCancelKeepsAll) {
  const FilterState state{{1, 0, 0, 0, 1}, 1, 0, ""};
  SetFilter(state);
  UiScript script;
  script.cancelDialog("TFilterDlg", [](QDialog& d) {
    auto& dlg = static_cast<TFilterDlg&>(d);
    EXPECT_EQ(dlg.Selected(), 1);
    EXPECT_EQ(dlg.cb[0]->text(), "I");
    EXPECT_TRUE(dlg.cb[4]->isChecked());
    uiscript::Check(d, "cb2", true);
    uiscript::Check(d, "rgFilter2", true);
    uiscript::Click(d, "BitBtn2");
  });
  EXPECT_FALSE(ExecFilterDlg(nullptr));
  script.finish();
  ExpectFilter(state, "cancel");
}

void SetOrder(std::initializer_list<int> values) {
  int i = 1;
  for (int v : values) Buf::InfoRec.SortOrdn[i++] = static_cast<std::int8_t>(v);
}

std::vector<int> Order() {
  std::vector<int> v;
  for (int i = 1; i <= 10; ++i) v.push_back(Buf::InfoRec.SortOrdn[i]);
  return v;
}

// Both dialogs at the window scales 100 and 150: every text whole, no
// control over another, and the birth-year edit no longer than its field.
TEST(FilterAndSorterDialogs, TextsFitAndTheEditTakesWhatItsFieldKeeps) {
  for (int scale : {100, 150}) {
    FormScale = static_cast<std::int16_t>(scale);
    TFilterDlg filter(nullptr);
    filter.show();
    QApplication::processEvents();
    EXPECT_EQ(testsupport::TextFitProblems(filter), std::vector<std::string>{}) << scale;
    auto* pnummer = filter.findChild<QLineEdit*>("pnummer");
    ASSERT_NE(pnummer, nullptr);
    EXPECT_EQ(FieldLimit(pnummer), static_cast<int>(decltype(InfoRec::persfilter)::capacity));
    QTest::keyClicks(pnummer, ">655");
    EXPECT_EQ(pnummer->text(), ">65");
    TsorterDlg sorter(nullptr);
    sorter.show();
    QApplication::processEvents();
    EXPECT_EQ(testsupport::TextFitProblems(sorter), std::vector<std::string>{}) << scale;
    sorter.reject();
  }
  FormScale = 100;
}

TEST(SorterDialog, TheTenRowsStandWholeInTheirGroup) {
  SetOrder({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  for (int scale : {100, 150}) {
    FormScale = static_cast<std::int16_t>(scale);
    TsorterDlg dlg(nullptr);
    dlg.show();
    QApplication::processEvents();
    auto* group = dlg.findChild<QGroupBox*>("GroupBox1");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), platform::W1252ToQString(W("sorteringsordning")));
    auto* table = group->findChild<QTableWidget*>("ValueListEditor1");
    ASSERT_NE(table, nullptr);
    // No scrolling: the tenth row lies inside the view, and so do the values.
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0) << scale;
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << scale;
    EXPECT_LE(table->visualRect(table->model()->index(9, 1)).bottom(), table->viewport()->height()) << scale;
    dlg.reject();
  }
  FormScale = 100;
}

TEST(SorterDialog, RowsAreShownByPriorityAndStoredByPosition) {
  SetOrder({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  UiScript script;
  script.dialog("TsorterDlg", [](QDialog& d) {
    auto& dlg = static_cast<TsorterDlg&>(d);
    for (int r = 0; r < 10; ++r) {
      EXPECT_EQ(dlg.rows()[static_cast<std::size_t>(r)].field, r + 1);
      auto* combo = d.findChild<QComboBox*>(QStringLiteral("value%1").arg(r + 1));
      ASSERT_NE(combo, nullptr);
      EXPECT_EQ(combo->currentText(), platform::W1252ToQString(W("aö alfabetisk ordning")));
    }
    EXPECT_EQ(dlg.ValueListEditor1->item(3, 0)->text(), QStringLiteral("postnummer"));
    dlg.ValueListEditor1->setCurrentCell(3, 0);
    for (int i = 0; i < 3; ++i) uiscript::Click(d, "btnup");
    EXPECT_EQ(dlg.ValueListEditor1->currentRow(), 0);
    uiscript::Click(d, "btnup");  // already at the top
    // "tävl.klass" (now row 8) not sorted, "funktionär" (row 7) descending.
    uiscript::Type(d, "value9", "-- ingen sortering   ");
    uiscript::Type(d, "value8", "öa omvänd ordning    ");
    uiscript::Click(d, "BitBtn1");
  });
  EXPECT_TRUE(ExecSorterDlg(nullptr));
  script.finish();
  EXPECT_EQ(Order(), (std::vector<int>{2, 3, 4, 1, 5, 6, 7, -8, 0, 10}));

  // Next time the unsorted field comes after all sorted ones.
  const sorter::Rows rows = sorter::RowsOf(Buf::InfoRec.SortOrdn);
  std::vector<int> fields;
  for (const sorter::Row& r : rows) fields.push_back(r.field);
  EXPECT_EQ(fields, (std::vector<int>{4, 1, 2, 3, 5, 6, 7, 8, 10, 9}));
  EXPECT_EQ(rows[7].choice, 2);
  EXPECT_EQ(rows[9].choice, 0);
}

TEST(SorterDialog, DraggedRowsCountInTheirVisibleOrderAndCancelRestores) {
  SetOrder({0, 0, 3, 0, 1, 0, 0, 0, 2, 0});
  UiScript script;
  script.dialog("TsorterDlg", [](QDialog& d) {
    auto& dlg = static_cast<TsorterDlg&>(d);
    std::vector<int> fields;
    for (const sorter::Row& r : dlg.rows()) fields.push_back(r.field);
    EXPECT_EQ(fields, (std::vector<int>{5, 9, 3, 1, 2, 4, 6, 7, 8, 10}));
    // Drag "adress" (row 2) to the top.
    dlg.ValueListEditor1->verticalHeader()->moveSection(2, 0);
    EXPECT_EQ(dlg.ValueListEditor1->item(0, 0)->text(), QStringLiteral("adress    "));
    EXPECT_EQ(dlg.ValueListEditor1->verticalHeader()->visualIndex(0), 0) << "the section is put back";
    uiscript::Click(d, "BitBtn1");
  });
  EXPECT_TRUE(ExecSorterDlg(nullptr));
  script.finish();
  EXPECT_EQ(Order(), (std::vector<int>{0, 0, 1, 0, 2, 0, 0, 0, 3, 0}));

  const std::vector<int> kept = Order();
  UiScript cancel;
  cancel.cancelDialog("TsorterDlg", [](QDialog& d) {
    auto& dlg = static_cast<TsorterDlg&>(d);
    dlg.ValueListEditor1->setCurrentCell(5, 0);
    uiscript::Click(d, "btndn");
    uiscript::Type(d, "value1", "-- ingen sortering   ");
    uiscript::Click(d, "BitBtn2");
  });
  EXPECT_FALSE(ExecSorterDlg(nullptr));
  cancel.finish();
  EXPECT_EQ(Order(), kept);
}

}  // namespace
