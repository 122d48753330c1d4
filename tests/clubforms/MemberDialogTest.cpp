// The member dialog through the scripted user: loading and storing the
// fields, the "fel på" texts, the unique key, Cancel and the right-click
// menu.
#include "support/RegisterFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <cstring>
#include <functional>
#include <string>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "clubforms/qxMedlForm.h"
#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "support/UiScript.h"

namespace {

QString U8(const char* utf8) { return QString::fromUtf8(utf8); }

// The cast is unchecked, so it may be used just in steps registered for "TmedlDlg".
TmedlDlg& Dlg(QDialog& d) { return static_cast<TmedlDlg&>(d); }

// Compares the whole record byte for byte, including what lies behind the end of a short string.
// Two records that read the same field by field can still differ here, so a restore has to bring
// back the complete record.
bool SameBytes(const MedlRec& a, const MedlRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Leaves a name edit for the next one, as a Tab press does.
void TabOut(QLineEdit* edit) {
  // sendEvent delivers the event before it returns, so the edit's handler has run when the caller
  // goes on, and the event can live on the stack.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(edit, &out);
}

// A private data folder with one club whose member file is open.
class MemberDialogTest : public RegisterTest {
 protected:
  // A member whose names are given in the source's UTF-8.
  static std::int32_t AddMember(const char* lastname, const char* firstname, const char* persnr = "") {
    // Hides the fixture's own AddMember, which takes Windows-1252 text. The class is passed as
    // empty, so the third argument here is the personal number.
    return RegisterTest::AddMember(W(lastname), W(firstname), "", persnr);
  }

  // Runs the dialog on a fresh member with the step given.
  int RunNew(std::function<void(TmedlDlg&)> act, bool cancel = false) {
    // The dialog works on the shared Buf::MedlRec, so the buffer is reset first. A test that needs
    // its own starting values has to call RunMedlDlg itself, because this reset would wipe them.
    InitMedlRec();
    auto step = [act](QDialog& d) { act(Dlg(d)); };
    if (cancel) script_.cancelDialog("TmedlDlg", step);
    else script_.dialog("TmedlDlg", step);
    // The result is 1 after an accepted OK and 0 after Cancel. The member typed in stays in
    // Buf::MedlRec for the test to read.
    const int result = RunMedlDlg(nullptr, true);
    script_.finish();
    return result;
  }
};

}  // namespace

TEST_F(MemberDialogTest, LoadsTheStoredMemberIntoItsEdits) {
  InitMedlRec();
  MedlRec& m = Buf::MedlRec;
  m.Lnr = "12";
  m.lastname = W("Åström");
  m.rankingpoints = 1250;
  m.bricknummersi = 0;
  m.bricknummerem = 345678;
  m.ranking = -5;
  // The constructor fills the edits from Buf::MedlRec, so the record must be complete before this
  // line. The dialog is not run, and no script step is needed.
  TmedlDlg dlg(nullptr, false);
  EXPECT_EQ(dlg.edSoftnr->text(), "12");
  EXPECT_EQ(dlg.edLastname->text(), U8("Åström"));
  EXPECT_EQ(dlg.edAvgkod->text(), "ZZ");
  // Ranking points are kept as whole hundredths: 1250 is shown as 12.50.
  EXPECT_EQ(dlg.edRankingPoints->text(), "12.50");
  EXPECT_EQ(dlg.edSportIdNr->text(), "");  // 0 shows as empty
  EXPECT_EQ(dlg.edEmitnr->text(), "345678");
  EXPECT_EQ(dlg.edRanking->text(), "-5");
  // QLineEdit limits the number of characters, while the record's fields hold bytes. A character
  // that turns into two bytes can therefore still overfill a field, and storing has to cut the
  // text again.
  EXPECT_EQ(dlg.edLastname->maxLength(), 30);
  EXPECT_EQ(dlg.edFirstname->maxLength(), 14);
  EXPECT_EQ(dlg.windowTitle(), "medlemsregister");
}

TEST_F(MemberDialogTest, OkStoresEveryFieldInItsForm) {
  const int result = RunNew([](TmedlDlg& d) {
    uiscript::Type(d, "edSoftnr", "0012");
    uiscript::Type(d, "edFirstname", "KARL-ERIK");
    uiscript::Type(d, "edLastname", "åström");
    uiscript::Type(d, "edPersonnr", "650101-1234");
    uiscript::Type(d, "edAdress", "storgatan 5");
    uiscript::Type(d, "edPostnummer", "712 31");
    uiscript::Type(d, "edAdrOrt", "HÄLLEFORS");
    uiscript::Type(d, "edTfn", "0591-123");
    uiscript::Type(d, "edMail", "karl@example.se");
    uiscript::Type(d, "edFunkt", "ordf");
    uiscript::Type(d, "edKod", "A1");
    uiscript::Type(d, "edAvgkod", "F");
    uiscript::Type(d, "edAktiv", "h21e");
    uiscript::Type(d, "edSportIdNr", "123456");
    uiscript::Type(d, "edEmitnr", "");
    uiscript::Type(d, "edRanking", "42");
    uiscript::Type(d, "edRankingPoints", "0.125");
    // Typed by hand: replaced by the key OK makes.
    uiscript::Type(d, "edSortordn", "MY OWN KEY");
    uiscript::Click(d, "BitBtn1");
  });
  ASSERT_EQ(result, 1);
  const MedlRec& m = Buf::MedlRec;
  // Leading zeros go from the number. Names, address and town get a capital first letter and small
  // letters after it, also behind the hyphen in Karl-Erik, and the class becomes capitals.
  // Function and mail address stay as typed.
  EXPECT_EQ(m.Lnr.str(), "12");
  EXPECT_EQ(m.firstname.str(), "Karl-Erik");
  EXPECT_EQ(m.lastname.str(), W("Åström"));
  EXPECT_EQ(m.adress.str(), "Storgatan 5");
  EXPECT_EQ(m.persnr.str(), "650101-1234");
  // The key has four parts of fixed width: 18 bytes of surname, 5 of first name, 5 of address and
  // the first 2 digits of the personal number, 30 in all. Here they are "Åström" with 12 blanks,
  // "Karl-", "Storg" and "65".
  EXPECT_EQ(m.SortOrdn.str(), W("Åström            Karl-Storg65"));
  EXPECT_EQ(m.postnr.str(), "712 31");
  EXPECT_EQ(m.ort.str(), W("Hällefors"));
  EXPECT_EQ(m.tfn.str(), "0591-123");
  EXPECT_EQ(m.emailadr.str(), "karl@example.se");
  EXPECT_EQ(m.funkt.str(), "ordf");
  EXPECT_EQ(m.Utdkod.str(), "A1");
  EXPECT_EQ(m.avgkod.str(), "F");
  EXPECT_EQ(m.aktiv.str(), "H21E");
  // The unary plus yields a plain value, so EXPECT_EQ binds its reference to a temporary and not
  // to the field inside the record.
  EXPECT_EQ(+m.bricknummersi, 123456);
  EXPECT_EQ(+m.bricknummerem, 0);
  EXPECT_EQ(+m.ranking, 42);
  EXPECT_EQ(+m.rankingpoints, 12);  // 12.5 hundredths round to even
  EXPECT_EQ(MedlPos.RecNo, 0);
}

TEST_F(MemberDialogTest, TypedTextIsCleanedAndCutToTheFieldInBytes) {
  const int result = RunNew([](TmedlDlg& d) {
    // ™ becomes "TM" and a character Windows-1252 lacks a replacement, then
    // the field's capacity holds.
    uiscript::Type(d, "edLastname", "Nilsson\xE2\x84\xA2 \xE2\x82\xAC \xE2\x98\x83");
    // Fourteen letters fill the field exactly, so none may be lost.
    uiscript::Type(d, "edFirstname", "Abcdefghijklmn");
    uiscript::Type(d, "edKod", "\xE2\x80\x9Cx");  // “ is kept, it is no OEM code
    uiscript::Click(d, "BitBtn1");
  });
  ASSERT_EQ(result, 1);
  // "TM" comes out as "tm" because the capital rule for names runs after the replacement. The
  // snowman has no Windows-1252 code and becomes a question mark, while the euro sign has one and
  // is kept.
  EXPECT_EQ(Buf::MedlRec.lastname.str(), W("Nilssontm € ?"));
  EXPECT_EQ(Buf::MedlRec.firstname.size(), 14u);
  EXPECT_EQ(Buf::MedlRec.Utdkod.str(), W("“x"));
}

TEST_F(MemberDialogTest, FieldErrorsShowTheirTextKeepTheDialogOpenAndTheStoredValue) {
  // Each case puts one bad text in one edit. "12,5" fails because the decimal mark is a point.
  // "99999999" is a proper number, but as hundredths it would be 9999999900, above the 2147483647
  // that 32 bits hold.
  struct Case {
    const char* edit;
    const char* text;
    const char* status;
    bool othersTaken;  // a bad softnr stops before the other fields
  } cases[] = {
      {"edSoftnr", "12a", "fel på softnumret", false},
      {"edSoftnr", "1.5", "fel på softnumret", false},
      {"edSportIdNr", "12x", "fel på bricknumret", true},
      {"edEmitnr", "-", "fel på bricknumret", true},
      {"edRanking", "abc", "fel på rankingnumret", true},
      {"edRankingPoints", "12,5", "fel på rankingpoängen", true},
      {"edRankingPoints", "99999999", "fel på rankingpoängen", true},  // beyond 32 bits
      {"edRankingPoints", "nan", "fel på rankingpoängen", true},
      {"edRankingPoints", "1e3", "fel på rankingpoängen", true},
      {"edRankingPoints", "1.2.3", "fel på rankingpoängen", true},
  };
  for (const Case& c : cases) {
    InitMedlRec();
    // Values other than zero, so that a field cleared by the refusal or by Cancel would be
    // noticed.
    Buf::MedlRec.rankingpoints = 700;
    Buf::MedlRec.bricknummersi = 11;
    const MedlRec before = Buf::MedlRec;
    MedlRec during{};
    script_.cancelDialog("TmedlDlg", [&](QDialog& d) {
      uiscript::Type(d, "edLastname", "Berg");
      uiscript::Type(d, "edPostnummer", "712 31");
      uiscript::Type(d, c.edit, c.text);
      uiscript::Click(d, "BitBtn1");
      EXPECT_TRUE(d.isVisible()) << c.edit << " " << c.text;
      EXPECT_EQ(Dlg(d).StatusText(), U8(c.status)) << c.text;
      // Copied while the dialog is still open, because Cancel restores the buffer and with it
      // hides which fields the refused OK had already stored.
      during = Buf::MedlRec;
    });
    // Called directly and not through RunNew, whose InitMedlRec would undo the values set above.
    EXPECT_EQ(RunMedlDlg(nullptr, true), 0) << c.text;
    script_.finish();
    // The postal code stands for the other fields. It has reached the buffer when a later number
    // was wrong, but not when the bad softnr ended the storing early.
    EXPECT_EQ(during.postnr.str() == "712 31", c.othersTaken) << c.text;
    if (std::string(c.edit) == "edRankingPoints") {
      EXPECT_EQ(+during.rankingpoints, 700) << c.text;
    }
    EXPECT_TRUE(SameBytes(Buf::MedlRec, before)) << c.text;  // Cancel restored it
    ASSERT_FALSE(script_.beeps().empty());
  }
}

TEST_F(MemberDialogTest, RankingPointsAreTheTypedHundredthsRoundedHalfToEven) {
  // The value times 100 is rounded, with ties going to the even neighbour: 1.015 gives 101.5 and
  // so 102, 0.545 gives 54.5 and so 54, -2.005 gives -200.5 and so -200. 0.0051 is 0.51, no tie,
  // and becomes 1. The last case lies just below the 32-bit limit.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"12.5", 1250}, {"1.015", 102}, {"0.545", 54}, {"1.225", 122},
      {"-2.005", -200}, {"0.0051", 1}, {"21474836", 2147483600},
  };
  for (const auto& [text, hundredths] : cases) {
    const int result = RunNew([text](TmedlDlg& d) {
      uiscript::Type(d, "edLastname", "Berg");
      uiscript::Type(d, "edRankingPoints", text);
      uiscript::Click(d, "BitBtn1");
    });
    ASSERT_EQ(result, 1) << text;
    EXPECT_EQ(+Buf::MedlRec.rankingpoints, hundredths) << text;
  }
}

TEST_F(MemberDialogTest, SeveralErrorsLeaveTheLastOneShownAndEmptyNumbersKeepTheirValues) {
  InitMedlRec();
  Buf::MedlRec.ranking = 9;
  Buf::MedlRec.rankingpoints = 1250;
  // One dialog gets OK twice. The first time both numbers are wrong, and the message for the
  // ranking replaces the one for the brick number. The second time the ranking and the points are
  // empty, which is no error.
  script_.dialog("TmedlDlg", [](QDialog& d) {
    uiscript::Type(d, "edLastname", "Berg");
    uiscript::Type(d, "edSportIdNr", "x");
    uiscript::Type(d, "edRanking", "y");
    uiscript::Click(d, "BitBtn1");
    EXPECT_EQ(Dlg(d).StatusText(), U8("fel på rankingnumret"));
    uiscript::Type(d, "edSportIdNr", "5");
    uiscript::Type(d, "edRanking", "");
    uiscript::Type(d, "edRankingPoints", "");
    uiscript::Click(d, "BitBtn1");
  });
  ASSERT_EQ(RunMedlDlg(nullptr, true), 1);
  script_.finish();
  EXPECT_EQ(+Buf::MedlRec.bricknummersi, 5);
  // The 9 has survived both the bad text "y" and the empty edit.
  EXPECT_EQ(+Buf::MedlRec.ranking, 9);
  EXPECT_EQ(+Buf::MedlRec.rankingpoints, 1250);
  EXPECT_EQ(Buf::MedlRec.Lnr.str(), "9999");  // empty softnr keeps the default
}

TEST_F(MemberDialogTest, ADuplicateKeyIsRefusedUntilOneOfItsPartsChanges) {
  AddMember("Berg", "Anna", "800101-1111");
  const int result = RunNew([](TmedlDlg& d) {
    // Another first name beyond the five letters, capitals: same key.
    uiscript::Type(d, "edFirstname", "ANNA");
    uiscript::Type(d, "edLastname", "berg");
    // Just the first two digits enter the key, so 800101 and 801231 both give "80" and the
    // different birthdays do not help.
    uiscript::Type(d, "edPersonnr", "801231-2222");
    uiscript::Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    const std::string key = PadRight("Berg", 18) + PadRight("Anna", 5) + PadRight("", 5) + "80";
    EXPECT_EQ(d.findChild<QLabel*>("StatusBar1")->text(),
              U8("Sorteringen finns redan registrerad. \"") + QString::fromStdString(key) +
                  U8("\" Måste vara unik."));
    // The check has found the key of a stored member, but it must not leave MedlPos on that
    // member's record while a new one is being entered.
    EXPECT_EQ(MedlPos.RecNo, 0);
    // A hand-made key does not help.
    uiscript::Type(d, "edSortordn", "Berg 2");
    uiscript::Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    // Five letters of the address enter the key. "Ekväg" replaces the five blanks, the key becomes
    // unique and the next OK is accepted.
    uiscript::Type(d, "edAdress", "Ekv\xC3\xA4gen 1");
    uiscript::Click(d, "BitBtn1");
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Buf::MedlRec.SortOrdn.str(), W("Berg              Anna Ekväg80"));
  // One beep for each of the two refused OKs, and none for the third.
  EXPECT_EQ(script_.beeps().size(), 2u);
}

TEST_F(MemberDialogTest, LeavingANameEditShowsTheNewKey) {
  InitMedlRec();
  TmedlDlg dlg(nullptr, true);
  // setText alone leaves the buffer as it is. The names are taken over when the edit loses the
  // focus.
  dlg.edLastname->setText("lund");
  dlg.edFirstname->setText("dan");
  dlg.show();
  TabOut(dlg.edLastname);
  // Address and personal number are empty, so the last 5 + 2 places of the key are blanks. They
  // are part of the text shown.
  EXPECT_EQ(dlg.edSortordn->text(), QString::fromStdString(PadRight("Lund", 18) + PadRight("Dan", 5) +
                                                           PadRight("", 7)));
  // Focus lost because the window hides or deactivates changes nothing.
  dlg.edLastname->setText("nilsson");
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(dlg.edLastname, &away);
  // The edit says "nilsson" by now, but the buffer still has the name from the Tab.
  EXPECT_EQ(Buf::MedlRec.lastname.str(), "Lund");
  dlg.reject();
}

TEST_F(MemberDialogTest, EveryWayOutWithoutOkLeavesTheMemberAsItWas) {
  const std::int32_t rec = AddMember("Berg", "Anna", "800101");
  std::int32_t r = rec;
  bool ok = false, eof = false;
  GetMedl(RcRtn, "", r, ok, eof);
  ASSERT_TRUE(ok);
  const MedlRec before = Buf::MedlRec;
  using Close = std::function<void(QDialog&)>;
  const Close ways[] = {
      [](QDialog& d) { uiscript::Click(d, "BitBtn2"); },
      [](QDialog& d) { d.reject(); },  // Escape
      [](QDialog& d) { d.close(); },   // the window's close button
      // OK refused for a bad field, then the user gives up.
      [](QDialog& d) {
        // This way leaves the dialog open after the refusal, and cancelDialog closes it once the
        // step is done.
        uiscript::Type(d, "edSoftnr", "x");
        uiscript::Click(d, "BitBtn1");
      },
  };
  for (const Close& way : ways) {
    script_.cancelDialog("TmedlDlg", [&](QDialog& d) {
      uiscript::Type(d, "edFirstname", "Greta");
      uiscript::Type(d, "edLastname", "Garbo");
      uiscript::Type(d, "edRankingPoints", "3");
      uiscript::Type(d, "edSoftnr", "77");
      TabOut(Dlg(d).edLastname);  // the names enter the buffer
      // Shows that the buffer has really been changed. Without this, the comparison after the
      // dialog would also pass if there had been nothing to restore.
      ASSERT_EQ(Buf::MedlRec.lastname.str(), "Garbo");
      way(d);
    });
    EXPECT_EQ(RunMedlDlg(nullptr, false), 0);
    script_.finish();
    EXPECT_TRUE(SameBytes(Buf::MedlRec, before));
  }
}

TEST_F(MemberDialogTest, TheRightClickMenuOffersPreviousInputsAndFeeCategories) {
  AddMember("Berg", "Anna");
  AddMember("Lund", "Dan");
  AddMember("Ek", "Per & Bo");
  Buf::InfoRec.Category[1].Name = "I";
  Buf::InfoRec.Category[2].Name = "";
  Buf::InfoRec.Category[3].Name = "F";
  Buf::InfoRec.Category[4].Name = "H";
  Buf::InfoRec.Category[5].Name = "Z&";
  InitMedlRec();
  TmedlDlg dlg(nullptr, true);

  dlg.edAvgkod->setText("ZZ");
  dlg.PopupMenu1Popup(dlg.edAvgkod);
  QStringList shown, values;
  for (QAction* a : dlg.PopupMenu1->actions()) {
    // The text is what the menu shows, with & doubled because Qt takes a single one as the mark of
    // a shortcut letter. The data keeps the plain value.
    shown << a->text();
    values << a->data().toString();
  }
  EXPECT_EQ(values, (QStringList{"ZZ", "I", "F", "H", "Z&"}));
  EXPECT_EQ(shown.last(), "Z&&");  // shown as "Z&", not as a mnemonic

  dlg.edFirstname->setText("x");
  dlg.PopupMenu1Popup(dlg.edFirstname);
  values.clear();
  for (QAction* a : dlg.PopupMenu1->actions()) values << a->data().toString();
  ASSERT_GE(values.size(), 4);
  EXPECT_EQ(values.first(), "x");
  EXPECT_TRUE(values.contains("Anna") && values.contains("Dan") && values.contains("Per & Bo"));
  // values was filled in the order of actions(), so the same index finds the action. The edit must
  // receive the value with its single &, not the text of the menu line.
  dlg.PopupMenu1->actions().at(values.indexOf("Per & Bo"))->trigger();
  EXPECT_EQ(dlg.edFirstname->text(), "Per & Bo");

  // The personal number offers no menu.
  EXPECT_EQ(dlg.edPersonnr->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(dlg.edFirstname->contextMenuPolicy(), Qt::CustomContextMenu);
  dlg.reject();
}
