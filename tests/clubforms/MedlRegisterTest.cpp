// The member register on a private data folder, driven headless through
// the register and the member dialog: the list lines, adding, changing and
// cancelling with the key back in the index, a refused duplicate key,
// deleting with the record number reused, and the member limit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "support/RegisterFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubforms/qxMedlForm.h"
#include "clubforms/qxMedlReg.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/OvkTypes.h"

namespace {

using MedlRegisterTest = RegisterTest;

std::vector<std::string> Lines(const TERegFormDlg& form) {
  std::vector<std::string> out;
  for (int i = 0; i < form.LineCount(); ++i) out.push_back(form.LineText(i));
  return out;
}

// Row numbers shift when the list is re-sorted, so tests look a line up by its record number. The
// result is -1 when no line shows that record.
int RowOfRec(const TERegFormDlg& form, std::int32_t rec) {
  for (int i = 0; i < form.LineCount(); ++i)
    if (form.LineRec(i) == rec) return i;
  return -1;
}

// GetMedl reads into the shared Buf::MedlRec, which the next read or dialog overwrites, so a copy
// is returned. EXPECT_TRUE does not stop the test: after a failed read the copy holds whatever the
// buffer had.
MedlRec Stored(std::int32_t rec) {
  std::int32_t r = rec;
  bool ok = false, eof = false;
  GetMedl(RcRtn, "", r, ok, eof);
  EXPECT_TRUE(ok) << rec;
  return Buf::MedlRec;
}

// The names typed into the member dialog, then OK.
auto EnterNames(const char* lastUtf8, const char* firstUtf8) {
  // The lambda copies the two pointers, not the text, so the strings must live until the dialog
  // has run. String literals do.
  return [=](QDialog& d) {
    uiscript::Type(d, "edLastname", lastUtf8);
    uiscript::Type(d, "edFirstname", firstUtf8);
    uiscript::Click(d, "BitBtn1");
  };
}

TEST(MedlRegLine, NamesDotPaddedAndCutClassBlankPadded) {
  struct Case {
    const char* last;
    const char* first;
    const char* aktiv;
    const char* line;
  };
  // The columns are 20, 12 and 8 bytes with a blank between each, which gives the 42 checked
  // below. \xF6 is one Windows-1252 byte, so "Andersson-Bergströmm" is exactly 20 bytes and the
  // rest of the name is cut.
  const Case cases[] = {
      {"Berg", "Anna", "D21", "Berg................ Anna........ D21     "},
      {"Andersson-Bergstr\xF6mmare", "Karl-Erik Johan", "H21E",
       "Andersson-Bergstr\xF6mm Karl-Erik Jo H21E    "},
      {"", "", "", ".................... ............         "},
  };
  for (const Case& c : cases) {
    MedlRec m{};
    m.lastname = c.last;
    m.firstname = c.first;
    m.aktiv = c.aktiv;
    EXPECT_EQ(MedlRegLine(m), c.line) << c.last;
    EXPECT_EQ(MedlRegLine(m).size(), 42u);
  }
}

TEST_F(MedlRegisterTest, ListsEveryMemberInByteOrderWithItsRecord) {
  const std::int32_t a = AddMember("\xD6stberg", "Eva", "D35");  // Ö sorts after the ASCII letters
  const std::int32_t b = AddMember("Berg", "Anna", "D21");
  // The members go in as a, b, c but are listed as b, c, a, so insertion order cannot pass for
  // sorted order.
  const std::int32_t c = AddMember("berg", "Bo");
  TqxMedlRegForm form(nullptr);
  form.FormCreate();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("medlemsregister"));
  ASSERT_EQ(form.LineCount(), 3);
  EXPECT_EQ(form.LineRec(0), b);
  EXPECT_EQ(form.LineRec(1), c);
  EXPECT_EQ(form.LineRec(2), a);
  // The surname takes 7 bytes, so 13 dots fill its column of 20.
  EXPECT_EQ(form.LineText(2), "\xD6stberg" + std::string(13, '.') + " Eva......... D35     ");
}

TEST_F(MedlRegisterTest, AddsAMemberThroughTheDialog) {
  AddMember("Berg", "Anna");
  TqxMedlRegForm form(nullptr);
  form.FormCreate();
  // The step has to be registered before the click that opens the dialog.
  script_.dialog("TmedlDlg", EnterNames("Åström", "olle"));
  form.newbtnClick();
  script_.finish();
  ASSERT_EQ(form.LineCount(), 2);
  // Å lies above the ASCII letters in Windows-1252, so the new member comes after Berg, in row 1.
  // The first name typed as "olle" is listed with a capital.
  const std::int32_t rec = form.LineRec(1);
  EXPECT_EQ(form.LineText(1), W("Åström.............. Olle........         "));
  EXPECT_TRUE(form.LineSelected(1));
  EXPECT_FALSE(form.LineSelected(0));
  const MedlRec m = Stored(rec);
  EXPECT_EQ(m.lastname.str(), W("Åström"));
  EXPECT_TRUE(MedlKeyExists(m.SortOrdn.view()));
  EXPECT_EQ(EUsedRecs(MedlFile), 2);
}

TEST_F(MedlRegisterTest, CancelledChangeKeepsTheMemberAndItsKey) {
  const std::int32_t rec = AddMember("Berg", "Anna", "D21");
  const MedlRec before = Stored(rec);
  TqxMedlRegForm form(nullptr);
  form.FormCreate();
  form.SelectLine(0, true);
  // With its own key out of the index, an unchanged member does not meet itself in the check for
  // duplicates. The price is that Cancel has to put the key back, which is tested after the
  // dialog.
  script_.cancelDialog("TmedlDlg", [&](QDialog& d) {
    EXPECT_FALSE(MedlKeyExists(before.SortOrdn.view()));  // out while the dialog runs
    uiscript::Type(d, "edLastname", "Holm");
    uiscript::Click(d, "BitBtn2");
  });
  form.changebtnClick();
  script_.finish();
  const MedlRec after = Stored(rec);
  EXPECT_EQ(after.lastname.str(), "Berg");
  EXPECT_EQ(after.SortOrdn.str(), before.SortOrdn.str());
  EXPECT_TRUE(MedlKeyExists(before.SortOrdn.view()));
  EXPECT_EQ(Lines(form), std::vector<std::string>{MedlRegLine(before)});
}

TEST_F(MedlRegisterTest, ConfirmedChangeRekeysAndMovesTheLine) {
  const std::int32_t berg = AddMember("Berg", "Anna");
  const std::int32_t holm = AddMember("Holm", "Bo");
  // Taken before the change, because afterwards the record holds the new key and the old one could
  // not be looked up.
  const std::string oldKey = Stored(berg).SortOrdn.str();
  TqxMedlRegForm form(nullptr);
  form.FormCreate();
  form.SelectLine(RowOfRec(form, berg), true);
  script_.dialog("TmedlDlg", EnterNames("Sandberg", "Anna"));
  form.changebtnClick();
  script_.finish();
  // Sandberg sorts after Holm, so the changed line moves from row 0 to row 1. It keeps its record
  // number and its selection.
  EXPECT_EQ(form.LineRec(0), holm);
  EXPECT_EQ(form.LineRec(1), berg);
  EXPECT_TRUE(form.LineSelected(1));
  const MedlRec m = Stored(berg);
  EXPECT_EQ(m.lastname.str(), "Sandberg");
  EXPECT_TRUE(MedlKeyExists(m.SortOrdn.view()));
  EXPECT_FALSE(MedlKeyExists(oldKey));
  EXPECT_EQ(EUsedRecs(MedlFile), 2);
}

TEST_F(MedlRegisterTest, ADuplicateKeyIsRefusedAndNothingIsStored) {
  AddMember("Berg", "Anna");
  TqxMedlRegForm form(nullptr);
  form.FormCreate();
  // EnterNames presses OK itself. The refusal leaves the dialog open, so the step goes on to read
  // the status text and then cancels. A failing ASSERT_TRUE leaves just this lambda, not the test.
  script_.cancelDialog("TmedlDlg", [](QDialog& d) {
    EnterNames("Berg", "Anna")(d);
    ASSERT_TRUE(d.isVisible());  // OK refused: the key exists
    auto& dlg = static_cast<TmedlDlg&>(d);
    EXPECT_FALSE(dlg.StatusText().isEmpty());
    uiscript::Click(d, "BitBtn2");
  });
  form.newbtnClick();
  script_.finish();
  EXPECT_EQ(form.LineCount(), 1);
  EXPECT_EQ(EUsedRecs(MedlFile), 1);
}

TEST_F(MedlRegisterTest, DeletesSeveralMembersAndReusesTheRecordNumber) {
  const std::int32_t a = AddMember("Berg", "Anna");
  const std::int32_t b = AddMember("Ek", "Bo");
  const std::int32_t c = AddMember("Holm", "Cia");
  TqxMedlRegForm form(nullptr);
  form.FormCreate();
  form.SelectLine(RowOfRec(form, a), true);
  form.SelectLine(RowOfRec(form, c), true);
  // Two lines are selected and both records go, yet the result is 1: it is not the number of
  // deleted members.
  EXPECT_EQ(form.EraseEntry(), 1);
  ASSERT_EQ(form.LineCount(), 1);
  EXPECT_EQ(form.LineRec(0), b);
  EXPECT_EQ(EUsedRecs(MedlFile), 1);
  // The data layer's notice reaches the form's status bar.
  EXPECT_TRUE(form.StatusText().contains(QStringLiteral("raderad")));

  script_.dialog("TmedlDlg", EnterNames("Lund", "Dan"));
  form.newbtnClick();
  script_.finish();
  // Either freed number will do, since the test does not depend on which one is handed out first.
  // The row is -1 when the new member got neither.
  const int row = RowOfRec(form, a) >= 0 ? RowOfRec(form, a) : RowOfRec(form, c);
  ASSERT_GE(row, 0) << "a freed record number is given to the new member";
  EXPECT_EQ(Stored(form.LineRec(row)).lastname.str(), "Lund");
  EXPECT_EQ(form.LineCount(), 2);
}

TEST_F(MedlRegisterTest, RefusesTheMemberBeyondTheLimit) {
  // Counting from 1000 keeps the numbers at four digits, Medlem1000 to Medlem2599 for 1600
  // members, so the surnames differ and no two keys are equal.
  for (int i = 0; i < kMaxMedl; ++i) {
    const std::string n = std::to_string(1000 + i);
    AddMember("Medlem" + n, "Nr" + n);
  }
  ASSERT_EQ(EUsedRecs(MedlFile), kMaxMedl);
  TqxMedlRegForm form(nullptr);
  form.FormCreate();
  EXPECT_EQ(form.LineCount(), kMaxMedl);
  form.newbtnClick();  // no dialog: the script has no step for one
  EXPECT_EQ(script_.beeps().size(), 1u);
  EXPECT_EQ(platform::QStringToW1252(form.StatusText()), RegisterFullText());

  // With 1599 the dialog opens again.
  form.SelectLine(0, true);
  EXPECT_EQ(form.EraseEntry(), 1);
  // Cancelled without input, so the place that was freed stays empty and the count below is one
  // under the limit.
  script_.cancelDialog("TmedlDlg");
  form.newbtnClick();
  script_.finish();
  EXPECT_EQ(EUsedRecs(MedlFile), kMaxMedl - 1);
}

TEST_F(MedlRegisterTest, EntryPointNeedsTheMemberFile) {
  // With the member file open the entry point shows the register once, and this step answers it.
  // After CloseMedlFiles the same call has to return without showing anything.
  script_.dialog("qxMedlRegForm");
  ShowMedlRegister(nullptr);
  script_.finish();
  CloseMedlFiles();
  ASSERT_FALSE(MedlOpen);
  ShowMedlRegister(nullptr);  // any dialog now would fail the script
}

}  // namespace
