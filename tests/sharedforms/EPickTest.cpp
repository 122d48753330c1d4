// The pick list with a small descendant over an in-memory file: collecting
// with the filter, preselection, the all/none button, single choice by
// double click, the status text, and chosen lines mapped to their items by
// position, so that two equal lines stay two records.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <map>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "sharedforms/EPick.h"
#include "support/UiScript.h"

namespace {

// Stands in for a real file by overriding the hooks of TEPick. FixtSelect loads a record's text
// into buffer, and the filter and the line text are then taken from buffer, so they describe the
// record read last.
class TTestPick : public TEPick {
 public:
  // Records in walk order: (record number, line text).
  std::vector<std::pair<std::int32_t, std::string>> file;
  std::vector<std::int32_t> preselect;  // items to mark with a negative number
  std::string leaveOut;
  std::string buffer;
  std::size_t pos = 0;

  // The base call has to come first, since it fills eitems. A number given twice in preselect does
  // no harm: after 14 has become -14 it no longer equals 14.
  void InitTheListData() override {
    TEPick::InitTheListData();
    for (TPickItem& item : eitems)
      for (std::int32_t r : preselect)
        if (item.rec == r) item.rec = -r;
  }
  bool doTheFilter() override { return buffer != leaveOut; }
  std::string FormPickStr() override { return buffer; }
  // ClearRtn rewinds and delivers no record, NextRtn walks on from pos, RcRtn searches by number
  // and FindRtn by text. When nothing is found exst stays false, and rc and buffer keep their old
  // values.
  void FixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& rc, bool& exst, bool& end) override {
    exst = false;
    end = false;
    if (mode == ClearRtn) {
      pos = 0;
      end = true;
    } else if (mode == NextRtn) {
      // The end is reported by the call after the last record: with five records, calls one to
      // five deliver and the sixth sets end.
      end = pos >= file.size();
      if (!end) {
        rc = file[pos].first;
        buffer = file[pos++].second;
        exst = true;
      }
    } else if (mode == RcRtn || mode == FindRtn) {
      // Stops at the first match, so a search by text among equal lines can reach just the first
      // of them. Finding the later one takes its record number.
      for (const auto& [r, text] : file)
        if ((mode == RcRtn && r == rc) || (mode == FindRtn && text == key)) {
          rc = r;
          buffer = text;
          exst = true;
          return;
        }
    }
  }
};

// Uses EXPECT_NE because the ASSERT macros cannot be used in a function that returns a value.
TEPickForm& Form(QDialog& d) {
  auto* form = qobject_cast<TEPickForm*>(&d);
  EXPECT_NE(form, nullptr);
  return *form;
}

// Walks the rows from the top, so the result is ascending whatever the order of selection.
std::vector<int> SelectedRows(const QListWidget& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) rows.push_back(i);
  return rows;
}

// After a confirmed choice eitems holds the chosen items, after a cancel all the candidates.
std::vector<std::int32_t> Recs(const TEPick& pick) {
  std::vector<std::int32_t> out;
  for (const TPickItem& item : pick.eitems) out.push_back(item.rec);
  return out;
}

// Record numbers differ from row numbers (row 0 is record 11), so mixing up the two shows in a
// test.
std::vector<std::pair<std::int32_t, std::string>> Five() {
  return {{11, "Berg Anna"}, {12, "Ek Bo"}, {13, "Holm Cia"}, {14, "Lund Dan"}, {15, "Stam Eva"}};
}

TEST(EPick, CollectsFilteredCandidatesAndShowsLineIAsItemI) {
  TTestPick pick;
  pick.file = Five();
  pick.leaveOut = "Holm Cia";
  UiScript script;
  script.dialog("TEPickForm", [](QDialog& d) {
    TEPickForm& f = Form(d);
    // The global points at the dialog while it is open and is null again once Init has returned.
    EXPECT_EQ(EPickForm, &f);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("välj medlemmar"));
    ASSERT_EQ(f.EPickListBox->count(), 4);
    EXPECT_EQ(f.EPickListBox->item(2)->text(), QStringLiteral("Lund Dan"));
    // Both counts are padded to three places, and the chosen count is left out while nothing is
    // selected.
    EXPECT_EQ(f.StatusText(), QStringLiteral(" [  4]"));
    f.EPickListBox->item(3)->setSelected(true);
    f.EPickListBox->item(0)->setSelected(true);
    EXPECT_EQ(f.StatusText(), QStringLiteral("  2 [  4]"));
  });
  pick.Init(nullptr, W("välj medlemmar"), 0, true, false);
  script.finish();
  EXPECT_EQ(EPickForm, nullptr);
  // nitems still counts the four candidates although eitems has shrunk to the two chosen, which is
  // why Alla is false.
  EXPECT_EQ(pick.nitems, 4);
  EXPECT_TRUE(pick.OkExec());
  EXPECT_FALSE(pick.Alla());
  // Chosen items in list order, whatever order they were clicked in.
  EXPECT_EQ(Recs(pick), (std::vector<std::int32_t>{11, 15}));
  // The argument is an index into the chosen items, 1 being record 15. The record is read again at
  // the call, which refills buffer and lets a record deleted later give -1.
  EXPECT_EQ(pick.GetPickData(1), 15);
  EXPECT_EQ(pick.buffer, "Stam Eva");
  EXPECT_EQ(pick.GetPickData(2), -1);
  EXPECT_EQ(pick.GetPickData(-1), -1);
  EXPECT_EQ(pick.CheckPickItem(15), 1);
  // Record 12 was a candidate but was not chosen, so it has no position.
  EXPECT_EQ(pick.CheckPickItem(12), -1);
  EXPECT_EQ(pick.CheckPickStr("Stam Eva"), 1);
  EXPECT_EQ(pick.CheckPickStr("Okänd"), -1);
  // A chosen record that has gone since.
  pick.file.pop_back();
  EXPECT_EQ(pick.GetPickData(1), -1);
}

TEST(EPick, EqualLinesMapToTheirOwnItems) {
  struct Case {
    const char* what;
    std::vector<int> chosenRows;
    std::vector<std::int32_t> recs;
  };
  const Case cases[] = {
      {"the second of two equal lines", {2}, {3}},
      {"both equal lines", {0, 2}, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestPick pick;
    pick.file = {{1, "Berg Anna"}, {2, "Ek Bo"}, {3, "Berg Anna"}};
    UiScript script;
    script.dialog("TEPickForm", [&](QDialog& d) {
      // Row 2 must give record 3. A lookup by the text "Berg Anna" would give record 1 instead.
      for (int row : c.chosenRows) Form(d).EPickListBox->item(row)->setSelected(true);
    });
    pick.Init(nullptr, "x", 0, true, false);
    script.finish();
    EXPECT_EQ(Recs(pick), c.recs);
  }
}

TEST(EPick, PreselectsMarkedItemsAndParam) {
  struct Case {
    const char* what;
    bool multi;
    std::vector<int> selected;
  };
  // Item 14 is marked, 12 is the parameter.
  const Case cases[] = {
      {"multiple choice: both", true, {1, 3}},
      {"single choice: the later one", false, {3}},
  };
  // Record 12 is row 1 and record 14 is row 3. In single choice the selection of row 3 replaces
  // that of row 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestPick pick;
    pick.file = Five();
    pick.preselect = {14};
    UiScript script;
    script.dialog("TEPickForm", [&](QDialog& d) { EXPECT_EQ(SelectedRows(*Form(d).EPickListBox), c.selected); });
    pick.Init(nullptr, "x", 12, c.multi, false);
    script.finish();
    // The script only looks and clicks nothing, and the dialog is then confirmed, so the
    // preselection itself becomes the result, with -14 turned back into 14.
    EXPECT_EQ(Recs(pick), c.multi ? (std::vector<std::int32_t>{12, 14}) : std::vector<std::int32_t>{14});
  }
}

TEST(EPick, AllButtonTogglesAndOkWithNothingChosenIsNoChoice) {
  TTestPick pick;
  pick.file = Five();
  UiScript script;
  script.dialog("TEPickForm", [](QDialog& d) {
    TEPickForm& f = Form(d);
    EXPECT_TRUE(f.allbtn->isEnabled());
    f.allbtn->click();
    EXPECT_EQ(SelectedRows(*f.EPickListBox).size(), 5u);
    EXPECT_EQ(f.allbtn->text(), QStringLiteral("&Ingen"));
    EXPECT_EQ(f.StatusText(), QStringLiteral("  5 [  5]"));
    f.allbtn->click();
    EXPECT_TRUE(SelectedRows(*f.EPickListBox).empty());
    EXPECT_EQ(f.allbtn->text(), QStringLiteral("&Alla"));
    f.okBtn->click();
  });
  pick.Init(nullptr, "x", 0, true, false);
  script.finish();
  // OkExecute tells that the dialog was confirmed, while OkExec also requires at least one chosen
  // item.
  EXPECT_TRUE(pick.OkExecute);
  EXPECT_FALSE(pick.OkExec());
  EXPECT_EQ(pick.Antal(), 0);
}

// A club of 1600 members: "Alla" and "Ingen" are one selection change
// each with one status update, and the kept count follows single clicks
// and preselected lines.
TEST(EPick, AllAndNoneChangeAFullClubInOneStep) {
  TTestPick pick;
  for (int i = 1; i <= 1600; ++i) pick.file.push_back({i, "Medlem " + std::to_string(i)});
  pick.preselect = {5, 6, 7, 900};
  UiScript script;
  script.dialog("TEPickForm", [](QDialog& d) {
    TEPickForm& f = Form(d);
    QItemSelectionModel* model = f.EPickListBox->selectionModel();
    EXPECT_EQ(f.StatusText(), QStringLiteral("  4 [1600]"));
    QSignalSpy changes(model, &QItemSelectionModel::selectionChanged);
    f.allbtn->click();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(f.StatusText(), QStringLiteral("1600 [1600]"));
    f.allbtn->click();
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(f.StatusText(), QStringLiteral(" [1600]"));
    for (int row : {3, 1599, 3, 10})
      model->select(f.EPickListBox->model()->index(row, 0), QItemSelectionModel::Toggle);
    EXPECT_EQ(f.StatusText(), QStringLiteral("  2 [1600]"));
    f.okBtn->click();
  });
  pick.Init(nullptr, "x", 0, true, false);
  script.finish();
  EXPECT_EQ(Recs(pick), (std::vector<std::int32_t>{11, 1600}));
}

TEST(EPick, AllChosenIsAlla) {
  TTestPick pick;
  pick.file = Five();
  UiScript script;
  script.dialog("TEPickForm", [](QDialog& d) { Form(d).allbtn->click(); });
  pick.Init(nullptr, "x", 0, true, false);
  script.finish();
  EXPECT_TRUE(pick.OkExec());
  EXPECT_TRUE(pick.Alla());
  EXPECT_EQ(Recs(pick), (std::vector<std::int32_t>{11, 12, 13, 14, 15}));
}

TEST(EPick, SingleChoiceConfirmsByDoubleClick) {
  TTestPick pick;
  pick.file = Five();
  UiScript script;
  // Reject at the end keeps the script from confirming a dialog that is still open, so the choice
  // can only come from the double click.
  script.dialog(
      "TEPickForm",
      [](QDialog& d) {
        TEPickForm& f = Form(d);
        EXPECT_FALSE(f.allbtn->isEnabled());
        EXPECT_EQ(f.EPickListBox->selectionMode(), QAbstractItemView::SingleSelection);
        // The signal emitted next does not select anything by itself, so the row is made current
        // first.
        f.EPickListBox->setCurrentRow(2);
        emit f.EPickListBox->itemDoubleClicked(f.EPickListBox->item(2));
        EXPECT_FALSE(f.isVisible());
      },
      UiScript::IfOpen::Reject);
  pick.Init(nullptr, "x", 0, false, false);
  script.finish();
  EXPECT_TRUE(pick.OkExec());
  EXPECT_EQ(Recs(pick), std::vector<std::int32_t>{13});
}

TEST(EPick, CancelKeepsAllCandidatesAndNoCandidatesShowNoDialog) {
  TTestPick pick;
  pick.file = Five();
  pick.preselect = {13};
  UiScript script;
  script.cancelDialog("TEPickForm");
  pick.Init(nullptr, "x", 0, true, false);
  script.finish();
  EXPECT_FALSE(pick.OkExecute);
  EXPECT_FALSE(pick.OkExec());
  // The list is full after a cancel too, so callers must ask OkExec before they use it.
  EXPECT_EQ(Recs(pick), (std::vector<std::int32_t>{11, 12, 13, 14, 15}));  // marks made positive

  TTestPick none;
  // The filter removes the single record, which leaves no candidates to show.
  none.leaveOut = "Ek Bo";
  none.file = {{1, "Ek Bo"}};
  none.Init(nullptr, "x", 0, true, false);  // a dialog would fail the script
  EXPECT_FALSE(none.OkExec());
  EXPECT_EQ(none.nitems, 0);
}

}  // namespace
