// The register list form with a small descendant over an in-memory record
// file: the fill and its byte order, adding, changing with the key-removal
// protocol, deleting several lines, printing positions, and engine failures
// that must neither lose a line nor show a record that was never stored.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "recordfiles/BTBase.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/ERegForm.h"
#include "support/UiScript.h"

namespace {

// A record file with one key: slots by record number, freed slots reused
// lowest first, the key index as (key, record) pairs in key order.
struct FakeFile {
  // The text is the whole record and also its key, so a lookup in keys needs both the text and the
  // record number.
  std::map<std::int32_t, std::string> recs;
  // The record number is part of the entry, so two records with the same name keep separate keys,
  // and removing one leaves the other.
  std::set<std::pair<std::string, std::int32_t>> keys;
  // Points at the entry the next NextRtn will read. ClearRtn gives it its position, so a walk has
  // to begin with that mode.
  std::set<std::pair<std::string, std::int32_t>>::iterator walk;
  // Switches the tests throw to make one kind of call fail: failAdd a new store, failRewrite a
  // store on an existing number, failDelKey each removal, failDelete just the removals that take
  // the record too.
  bool failAdd = false, failRewrite = false, failDelKey = false, failDelete = false;

  // Counts up from 1 to the first unused number: with records 1 and 3 present it gives 2, with
  // none it gives 1.
  std::int32_t FreeSlot() const {
    std::int32_t r = 1;
    while (recs.count(r)) ++r;
    return r;
  }
  // Seeds the file behind the form's back. Record and key go in together, so a test starts from a
  // consistent file.
  void Add(const std::string& name) {
    const std::int32_t r = FreeSlot();
    recs[r] = name;
    keys.insert({name, r});
  }
  // True when the record exists and is indexed under its present text. A key left under an earlier
  // name does not count.
  bool Keyed(std::int32_t rec) const {
    auto it = recs.find(rec);
    return it != recs.end() && keys.count({it->second, rec}) == 1;
  }
};

// Reports through the same global pair that Succeed resets. The number 10000 is what the tests
// later look for in the status text.
void Fail() {
  IsamSucceeded = false;
  IsamError = 10000;
}
void Succeed() {
  IsamSucceeded = true;
  IsamError = 0;
}

// The edit dialog: one name edit.
class TNameDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TNameDlg(QWidget* owner, const std::string& name) : QDialog(owner) {
    edit = new QLineEdit(platform::W1252ToQString(name), this);
    // TypeName finds the edit by this name, so the two strings must stay equal.
    edit->setObjectName(QStringLiteral("nameEdit"));
  }
  QLineEdit* edit;
};

// Stands in for a real register. The hooks talk to each other through buffer: FixtSelect loads it,
// FormRegStr gives it as the line text, DoTheDialog edits it, and AddRecSelect or PutRecSelect
// writes it to the file.
class TTestReg : public TERegFormDlg {
 public:
  TTestReg(FakeFile& file) : TERegFormDlg(nullptr), f(file) { SetCaption("testregister"); }

  // Held by reference, so the file must outlive the form. The tests keep it in the fixture and the
  // form in the test body.
  FakeFile& f;
  std::string buffer;  // the record buffer
  bool full = false;
  std::set<std::string> refuseDelete;
  std::vector<std::pair<int, int>> printed;
  // Called after DoTheDialogJob1 and before the modal loop, which lets a test inspect the file as
  // it stands while the user would be editing.
  std::function<void()> duringDialog;
  int dialogs = 0;

  std::string FormRegStr() override { return buffer; }
  // True means the register is full and stops the add, the reverse of CheckBeforeDeleting, where
  // true lets the delete go on. Clearing the buffer makes the dialog for a new record open blank.
  bool CheckBeforeAdding() override {
    buffer.clear();
    return full;
  }
  bool CheckBeforeDeleting() override { return refuseDelete.count(buffer) == 0; }
  bool StartPrint() override { return true; }
  void StopPrint() override {}
  void DoThePrint(int i, int n) override { printed.emplace_back(i, n); }

  // Shows the order a descendant has to follow: DoTheDialogJob1, the dialog itself, then
  // DoTheDialogJob2 with the outcome, on cancel as well as on OK.
  void DoTheDialog(bool add, int ix, std::int32_t rec) override {
    // Taken before the edit so that a cancel can restore it. AddRecSelect stores and keys whatever
    // buffer holds, so typed text left there could reach the file.
    const std::string copy = buffer;
    // A refusal leaves before the counter moves, so dialogs tells how many dialogs were really
    // opened.
    if (!DoTheDialogJob1(add, rec)) return;
    ++dialogs;
    TNameDlg dlg(this, buffer);
    if (duringDialog) duringDialog();
    // DoTheDialogJob2 gets 1 for an accepted dialog and 2 for any other way of closing it.
    const int ret = platform::ShowModal(dlg) == QDialog::Accepted ? 1 : 2;
    buffer = ret == 1 ? platform::QStringToW1252(dlg.edit->text()) : copy;
    DoTheDialogJob2(add, ix, ret, rec);
  }

  // The three modes used here are a rewind, a step in key order and a read by number. When exst
  // comes back false, buffer still holds the earlier record, so a caller must test exst before
  // using it.
  void FixtSelect(FixtRtnTypes mode, std::string_view, std::int32_t& rc, bool& exst, bool& end) override {
    exst = false;
    end = false;
    switch (mode) {
      case ClearRtn:
        f.walk = f.keys.begin();
        end = true;
        break;
      case NextRtn:
        if (f.walk == f.keys.end()) {
          end = true;
          break;
        }
        // The number is taken before the step, since walk then belongs to the following entry. A
        // key whose record is gone gives exst false with end false, which is different from
        // running out of keys.
        rc = f.walk->second;
        ++f.walk;
        exst = f.recs.count(rc) == 1;
        if (exst) buffer = f.recs[rc];
        break;
      case RcRtn:
        exst = f.recs.count(rc) == 1;
        if (exst) buffer = f.recs[rc];
        break;
      default:
        break;
    }
  }
  // Writes the record alone. The keys are left as they are, unlike in AddRecSelect.
  void PutRecSelect(std::int32_t rec) override { f.recs[rec] = buffer; }
  // Serves both a new record and the return of a changed one. With add true it picks a slot and
  // hands the number back through rec; with add false the number stays. It inserts a key without
  // looking for an older one, so a change depends on DelRecSelect having removed that first.
  void AddRecSelect(bool add, std::int32_t& rec) override {
    // Tested before anything is written, so a simulated failure leaves records and keys untouched.
    if (add ? f.failAdd : f.failRewrite) return Fail();
    if (add) rec = f.FreeSlot();
    f.recs[rec] = buffer;
    f.keys.insert({buffer, rec});
    Succeed();
  }
  // With recs false just the key goes, which is how a record is taken out of the index while it is
  // edited; with recs true the record goes too.
  void DelRecSelect(FixtRtnTypes, std::string_view, std::int32_t rec, bool recs) override {
    if (f.failDelKey || (recs && f.failDelete)) return Fail();
    // The key is found through the record's text, so this must come before the record is erased.
    f.keys.erase({f.recs[rec], rec});
    if (recs) f.recs.erase(rec);
    Succeed();
  }
};

std::vector<std::string> Lines(const TERegFormDlg& form) {
  std::vector<std::string> out;
  for (int i = 0; i < form.LineCount(); ++i) out.push_back(form.LineText(i));
  return out;
}

// Gives the topmost match, or -1 when no line has the text. With equal lines the lower ones are
// not reachable this way.
int RowOf(const TERegFormDlg& form, const std::string& text) {
  for (int i = 0; i < form.LineCount(); ++i)
    if (form.LineText(i) == text) return i;
  return -1;
}

// Rows come out in ascending order whatever order they were selected in, so expected lists are
// written that way.
std::vector<int> SelectedRows(const TERegFormDlg& form) {
  std::vector<int> out;
  for (int i = 0; i < form.LineCount(); ++i)
    if (form.LineSelected(i)) out.push_back(i);
  return out;
}

// The lambda keeps the pointer and not a copy of the text, so the argument must live until the
// dialog has run. String literals do.
auto TypeName(const char* utf8) {
  return [utf8](QDialog& d) { uiscript::Type(d, "nameEdit", utf8); };
}

class RegFormTest : public ::testing::Test {
 protected:
  // MyMsg is global and outlives a test, and the status line can show it, so a message from the
  // test before must not linger.
  void SetUp() override { MyMsg = ""; }
  FakeFile file;
};

TEST_F(RegFormTest, FillsOnceInTheProgramsByteOrderWithEachLinesRecord) {
  // Key order here is not the list's order: a byte-ordered list puts
  // upper case before lower case and the 1252 letters 128..255 last,
  // whatever a collator would say.
  for (const char* name : {"\xC5kesson", "berg", "Zorn", "\x8A" "ebek", "Berg"}) file.Add(name);
  TTestReg form(file);
  form.show();
  EXPECT_TRUE(form.Created());
  EXPECT_TRUE(form.multi);
  EXPECT_EQ(form.ERegListBox->selectionMode(), QAbstractItemView::ExtendedSelection);
  // The leading bytes are 0x42, 0x5A, 0x62, 0x8A and 0xC5. One literal is split after \x8A because
  // a hex escape swallows the hex digits that follow it, and e and b are such digits.
  EXPECT_EQ(Lines(form), (std::vector<std::string>{"Berg", "Zorn", "berg", "\x8A" "ebek", "\xC5kesson"}));
  // Sorting must carry the record number along with the text, or a later edit would hit another
  // record.
  for (int i = 0; i < form.LineCount(); ++i) EXPECT_EQ(file.recs[form.LineRec(i)], form.LineText(i));
  EXPECT_EQ(form.ERegListBox->item(4)->text(), QString::fromUtf8("Åkesson"));
  // Shown again: never refilled.
  file.Add("Adam");
  form.hide();
  form.show();
  EXPECT_EQ(form.LineCount(), 5);
}

TEST_F(RegFormTest, EmptyRegisterChangeDeletePrintDoNothing) {
  UiScript script;  // any dialog would fail the test
  TTestReg form(file);
  // Called directly here and in the tests below, which fills the list without showing the window.
  form.FormCreate();
  MyMsg = "ett meddelande";
  form.changebtnClick();
  EXPECT_EQ(form.StatusText(), QStringLiteral("ett meddelande"));
  // 2 means there was nothing to delete. Further down, 1 is expected when some line went and 0
  // when the engine kept the one selected.
  EXPECT_EQ(form.EraseEntry(), 2);
  form.printbtnClick();
  EXPECT_EQ(form.dialogs, 0);
  EXPECT_TRUE(form.printed.empty());
}

TEST_F(RegFormTest, StatusShowsLineAndSelectionCounts) {
  for (const char* name : {"a", "b", "c"}) file.Add(name);
  TTestReg form(file);
  form.FormCreate();
  form.SelectLine(2, true);
  EXPECT_EQ(form.StatusText(), QStringLiteral("   3 [   1]"));
  form.SelectLine(0, true);
  EXPECT_EQ(form.StatusText(), QStringLiteral("   3 [   2]"));
  // The whole list at once, as Ctrl+A does, then lines that go.
  form.ERegListBox->selectAll();
  EXPECT_EQ(form.StatusText(), QStringLiteral("   3 [   3]"));
  delete form.ERegListBox->takeItem(1);
  EXPECT_EQ(form.SelectedCount(), 2);
  form.ERegListBox->clear();
  EXPECT_EQ(form.SelectedCount(), 0);
}

TEST_F(RegFormTest, AddingAFullRegisterBeepsAndOpensNoDialog) {
  UiScript script;
  file.Add("a");
  TTestReg form(file);
  form.FormCreate();
  form.full = true;
  form.newbtnClick();
  EXPECT_EQ(form.dialogs, 0);
  EXPECT_EQ(script.beeps().size(), 1u);
  // RegisterFullText gives code page 1252 bytes, so the status text is converted before comparing.
  // The next check pins the wording itself.
  EXPECT_EQ(platform::QStringToW1252(form.StatusText()), RegisterFullText());
  EXPECT_EQ(form.StatusText(), QString::fromUtf8("maxantalet uppnått kan ej addera registerpost!"));
  EXPECT_EQ(file.recs.size(), 1u);
}

TEST_F(RegFormTest, ConfirmedAddStoresTheRecordAndSelectsOnlyItsLine) {
  for (const char* name : {"Berg", "Ek", "Stam"}) file.Add(name);
  file.recs.erase(2);  // a freed slot, reused by the add
  file.keys.erase({"Ek", 2});
  TTestReg form(file);
  form.FormCreate();
  // Both lines are selected beforehand, so the final check can tell that the add dropped them and
  // left row 1 alone.
  form.SelectLine(0, true);
  form.SelectLine(1, true);
  UiScript script;
  script.dialog("TNameDlg", TypeName("Holm"));
  form.newbtnClick();
  script.finish();
  EXPECT_EQ(Lines(form), (std::vector<std::string>{"Berg", "Holm", "Stam"}));
  // Record 2 was the lowest free slot, though Stam with record 3 was already in the list.
  EXPECT_EQ(form.LineRec(1), 2);
  EXPECT_EQ(file.recs[2], "Holm");
  EXPECT_TRUE(file.Keyed(2));
  EXPECT_EQ(SelectedRows(form), std::vector<int>{1});
  EXPECT_EQ(form.ERegListBox->currentRow(), 1);
}

TEST_F(RegFormTest, CancelledAddStoresNothing) {
  file.Add("Berg");
  TTestReg form(file);
  form.FormCreate();
  UiScript script;
  // The name is typed before the cancel, so the test covers discarding entered text and not just
  // an untouched dialog.
  script.cancelDialog("TNameDlg", TypeName("Holm"));
  form.newbtnClick();
  script.finish();
  EXPECT_EQ(Lines(form), std::vector<std::string>{"Berg"});
  EXPECT_EQ(file.recs.size(), 1u);
  EXPECT_EQ(file.keys.size(), 1u);
}

TEST_F(RegFormTest, ChangeTakesTheKeyOutDuringTheDialogAndPutsItBackOnCancel) {
  for (const char* name : {"Berg", "Ek", "Stam"}) file.Add(name);
  TTestReg form(file);
  form.FormCreate();
  form.SelectLine(2, true);
  form.SelectLine(1, true);  // the topmost selected line is edited
  // Starts as true so that the test fails if the probe never runs.
  bool keyedDuring = true;
  form.duringDialog = [&] { keyedDuring = file.Keyed(2); };
  UiScript script;
  script.cancelDialog("TNameDlg", TypeName("Aros"));
  form.changebtnClick();
  script.finish();
  EXPECT_FALSE(keyedDuring);
  EXPECT_TRUE(file.Keyed(2));
  EXPECT_EQ(file.recs[2], "Ek");
  // Three keys and no more: the one for Ek came back once, and none was made for the typed Aros.
  EXPECT_EQ(file.keys.size(), 3u);
  EXPECT_EQ(Lines(form), (std::vector<std::string>{"Berg", "Ek", "Stam"}));
  EXPECT_EQ(SelectedRows(form), (std::vector<int>{1, 2}));
}

TEST_F(RegFormTest, ConfirmedChangeMovesTheLineAndKeepsOtherSelections) {
  for (const char* name : {"Berg", "Ek", "Stam"}) file.Add(name);
  TTestReg form(file);
  form.FormCreate();
  form.SelectLine(2, true);
  form.SelectLine(1, true);
  UiScript script;
  script.dialog("TNameDlg", TypeName("Aros"));
  form.changebtnClick();
  script.finish();
  EXPECT_EQ(Lines(form), (std::vector<std::string>{"Aros", "Berg", "Stam"}));
  EXPECT_EQ(form.LineRec(0), 2);
  EXPECT_EQ(file.recs[2], "Aros");
  EXPECT_TRUE(file.Keyed(2));
  // A key left behind under Ek would make this four.
  EXPECT_EQ(file.keys.size(), 3u);
  // Aros moves from row 1 to row 0 and pushes Berg down to row 1, while Stam stays on row 2 with
  // its selection.
  EXPECT_EQ(SelectedRows(form), (std::vector<int>{0, 2}));
  EXPECT_EQ(form.ERegListBox->currentRow(), 0);
}

TEST_F(RegFormTest, EqualLinesKeepTheirOwnRecords) {
  file.Add("Berg");
  file.Add("Berg");
  TTestReg form(file);
  form.FormCreate();
  ASSERT_EQ(Lines(form), (std::vector<std::string>{"Berg", "Berg"}));
  EXPECT_NE(form.LineRec(0), form.LineRec(1));
  // Read before the change, because nothing here fixes which of two equal lines comes first.
  const std::int32_t second = form.LineRec(1);
  form.SelectLine(1, true);
  UiScript script;
  script.dialog("TNameDlg", TypeName("Bergh"));
  form.changebtnClick();
  script.finish();
  EXPECT_EQ(file.recs[second], "Bergh");
  // The records are 1 and 2, so 3 - second is the other one.
  EXPECT_EQ(file.recs[3 - second], "Berg");
  EXPECT_EQ(form.LineRec(RowOf(form, "Bergh")), second);
}

TEST_F(RegFormTest, DeletesSelectedLinesAndKeepsRefusedAndFailedOnes) {
  for (const char* name : {"a", "b", "c", "d", "e"}) file.Add(name);
  TTestReg form(file);
  form.FormCreate();
  form.refuseDelete = {"b"};
  for (int row : {0, 1, 3}) form.SelectLine(row, true);
  // Rows 0, 1 and 3 are a, b and d. The refusal of b does not stop d, so records 2, 3 and 5
  // remain.
  EXPECT_EQ(form.EraseEntry(), 1);
  EXPECT_EQ(Lines(form), (std::vector<std::string>{"b", "c", "e"}));
  // The refused line loses its selection as well, so a repeated delete would not pick it up again.
  EXPECT_TRUE(SelectedRows(form).empty());
  EXPECT_EQ(file.recs.size(), 3u);
  EXPECT_EQ(file.keys.size(), 3u);

  // The engine refuses: the line and its record stay, the failure shows.
  file.failDelete = true;
  form.SelectLine(RowOf(form, "c"), true);
  EXPECT_EQ(form.EraseEntry(), 0);
  EXPECT_EQ(Lines(form), (std::vector<std::string>{"b", "c", "e"}));
  EXPECT_FALSE(form.LineSelected(1));
  EXPECT_TRUE(form.StatusText().contains(QStringLiteral("10000")));
}

TEST_F(RegFormTest, ALineWhoseRecordHasGoneIsSkipped) {
  for (const char* name : {"a", "b"}) file.Add(name);
  TTestReg form(file);
  form.FormCreate();
  // The record goes but its key and its line stay, as when something else removed it after the
  // fill.
  file.recs.erase(1);
  UiScript script;  // no dialog opens for the vanished record
  form.SelectLine(0, true);
  form.changebtnClick();
  EXPECT_EQ(form.dialogs, 0);
  form.SelectLine(0, true);
  form.SelectLine(1, true);
  form.printbtnClick();
  // The position counts list lines, not printed ones: b is 2 of 2 although a is skipped.
  EXPECT_EQ(form.printed, (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(form.EraseEntry(), 1);
  // The vanished record's line is not removed. It is just unselected.
  EXPECT_EQ(Lines(form), std::vector<std::string>{"a"});
  EXPECT_FALSE(form.LineSelected(0));
}

TEST_F(RegFormTest, PrintsSelectedLinesWithTheirPositions) {
  for (char c = 'a'; c < 'a' + 12; ++c) file.Add(std::string(1, c));
  TTestReg form(file);
  form.FormCreate();
  // Selected bottom-up, printed top-down.
  for (int row : {8, 1, 4}) form.SelectLine(row, true);
  form.printbtnClick();
  // Positions count from 1, so rows 1, 4 and 8 become 2, 5 and 9 of 12.
  EXPECT_EQ(form.printed, (std::vector<std::pair<int, int>>{{2, 12}, {5, 12}, {9, 12}}));
}

TEST_F(RegFormTest, AFailedStoreShowsNoLineAndTellsWhy) {
  for (const char* name : {"Berg", "Ek"}) file.Add(name);
  TTestReg form(file);
  form.FormCreate();
  UiScript script;

  file.failAdd = true;
  script.dialog("TNameDlg", TypeName("Holm"));
  form.newbtnClick();
  EXPECT_EQ(Lines(form), (std::vector<std::string>{"Berg", "Ek"}));
  EXPECT_TRUE(form.StatusText().contains(QStringLiteral("10000")));

  // A failed rewrite after a change keeps the old line.
  file.failAdd = false;
  file.failRewrite = true;
  // Drops the message of the failed add so that it is not carried into the next step.
  MyMsg = "";
  form.SelectLine(0, true);
  script.dialog("TNameDlg", TypeName("Aros"));
  form.changebtnClick();
  EXPECT_EQ(Lines(form), (std::vector<std::string>{"Berg", "Ek"}));
  EXPECT_EQ(form.LineRec(0), 1);

  // A key that cannot be taken out opens no dialog at all.
  file.failRewrite = false;
  file.failDelKey = true;
  // The two steps above each opened a dialog, so the count restarts here.
  form.dialogs = 0;
  form.changebtnClick();
  EXPECT_EQ(form.dialogs, 0);
  script.finish();
}

TEST_F(RegFormTest, ButtonsAndListAreWired) {
  file.Add("Berg");
  TTestReg form(file);
  form.FormCreate();
  EXPECT_EQ(form.closebtn->text(), QString::fromUtf8("&Stäng"));
  EXPECT_TRUE(form.closebtn->isDefault());
  EXPECT_TRUE(form.ERegListBox->font().fixedPitch());
  UiScript script;
  // One cancel answers the new button and the other the double click. Both must be used up by
  // finish.
  script.cancelDialog("TNameDlg").cancelDialog("TNameDlg");
  form.newbtn->click();
  form.SelectLine(0, true);
  // The signal is emitted directly, which tests the connection without mouse events or a visible
  // list.
  emit form.ERegListBox->itemDoubleClicked(form.ERegListBox->item(0));
  script.finish();
  EXPECT_EQ(form.dialogs, 2);
}

}  // namespace

#include "ERegFormTest.moc"
