// The club information dialog: its fields, the fee checks with their
// status text and beep, OK and Cancel towards the club file, and the
// dialog for a new club while another one is open.
#include "ClubFolderFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubforms/QxInfoForm.h"

namespace {

// edit must name a line edit of the dialog, as the found pointer is used without a test.
QString Text(QDialog& d, const char* edit) { return d.findChild<QLineEdit*>(edit)->text(); }
QString StatusOf(QDialog& d) { return d.findChild<QLabel*>("StatusBar1")->text(); }

TEST(FeeText, ReadAndRepairedAsTheEditsDo) {
  struct Case {
    const char* text;
    // The position counts from 1: "12a" fails at 3. An empty text fails at 1.
    int errorPos;          // 0: reads
    double value;          // when it reads
    const char* repaired;  // after the repair
  };
  // A comma is read as a point. The repair puts 0 in place of each character that fails and goes
  // on until the text reads: "1x2y" fails first at 2 but ends as "1020", and "1,2,3" becomes
  // "1.2.3", whose second point at 4 turns into 0, giving "1.203".
  const Case cases[] = {
      {"12,50", 0, 12.5, "12.50"},
      {"300.00", 0, 300, "300.00"},
      {" -7", 0, -7, " -7"},
      {"1e2", 0, 100, "1e2"},
      {".5", 0, 0.5, ".5"},
      {"12a", 3, 0, "120"},
      {"1x2y", 2, 0, "1020"},
      {"1,2,3", 4, 0, "1.203"},
      // The failing position lies past the end: nothing to replace.
      {"", 1, 0, ""},
      {"-", 2, 0, "-"},
      {"1e", 3, 0, "1e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -1;
    EXPECT_EQ(ReadFeeText(c.text, v), c.errorPos);
    if (c.errorPos == 0) {
      EXPECT_DOUBLE_EQ(v, c.value);
    }
    bool failed = false;
    EXPECT_EQ(RepairFeeText(c.text, failed), c.repaired);
    // failed tells that the text did not read, also where nothing could be replaced, as for "-".
    EXPECT_EQ(failed, c.errorPos != 0);
  }
}

// Starts each test with a club file holding one open club, "Klubb Ett", as record 1. The fees and
// member counts are put in the record buffer only, and reach the file when the program writes the
// club back.
class InfoDialog : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    CreateClubFile();
    AddClub("Klubb Ett");
    // Three members in category 1 at 300 kr, none in category 2.
    InfoRec& r = Buf::InfoRec;
    r.Category[1].Name = std::string_view("A");
    r.Category[1].Count = 3;
    r.Category[1].medlavg = 300;
    r.Category[1].sumavg = 900;
    r.Category[2].Count = 0;
    // Category[0] holds the total over the categories: 3 members at 300 give 900, and category 2
    // adds nothing.
    r.Category[0].sumavg = 900;
  }

  // "ändra" with act run on the dialog.
  void Change(std::function<void(QDialog&)> act, bool cancel = false) {
    // act may leave the dialog open: the script then ends it, by OK or, with cancel, by Cancel.
    // FieldsAreStoredCutToTheirFields clicks nothing and still gets its edits stored.
    UiScript script;
    if (cancel) script.cancelDialog("TInfoDlgForm", std::move(act));
    else script.dialog("TInfoDlgForm", std::move(act));
    Trigger("change");
    script.finish();
  }
};

TEST_F(InfoDialog, FeeChecksRepairTheTextAndKeepTheSums) {
  Change(
      [&](QDialog& d) {
        EXPECT_EQ(Text(d, "edCatAvg1"), "300.00");
        uiscript::Type(d, "edCatAvg1", "350");
        EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[1].sumavg, 1050);
        EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[0].sumavg, 1050);
        uiscript::Type(d, "edCatAvg1", "12,50");
        EXPECT_EQ(Text(d, "edCatAvg1"), "12,50");
        EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[1].medlavg, 12.5);
        EXPECT_TRUE(StatusOf(d).isEmpty());
        uiscript::Type(d, "edElitavg", "12a");
        EXPECT_EQ(Text(d, "edElitavg"), "120");
        EXPECT_EQ(StatusOf(d), Q("fel vid inmatning, endast numerer och punkt tillåtna"));
        uiscript::Type(d, "edElitavg", "125");  // mended: the error goes
        EXPECT_TRUE(StatusOf(d).isEmpty());
        // Nothing to repair inside the text: it stays as typed.
        uiscript::Type(d, "edCatAvg1", "-");
        EXPECT_EQ(Text(d, "edCatAvg1"), "-");
        EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[1].medlavg, 12.5);
      },
      /*cancel=*/true);
  // Cancel put the record back as it was.
  EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[1].medlavg, 300);
  EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[1].sumavg, 900);
  EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[0].sumavg, 900);
}

TEST_F(InfoDialog, TheRepairBeepsAt440HzFor200Ms) {
  UiScript script;
  script.cancelDialog("TInfoDlgForm", [](QDialog& d) { uiscript::Type(d, "edUngdavg", "9b"); });
  Trigger("change");
  script.finish();
  // One failing character gives one beep. The size is asserted because the next line reads the
  // first entry.
  ASSERT_EQ(script.beeps().size(), 1u);
  EXPECT_EQ(script.beeps()[0], std::make_pair(440, 200));
}

TEST_F(InfoDialog, OkRefusesAFeeThatDoesNotReadThenStoresConsistentSums) {
  Buf::InfoRec.Category[0].sumavg = 12345;  // a total that has drifted
  Change([&](QDialog& d) {
    uiscript::Type(d, "edCatAvg1", "-");
    // OK with an unreadable fee must neither store nor close; the same dialog then takes a
    // corrected fee.
    uiscript::Click(d, "okButton");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(StatusOf(d), Q("fel vid inmatning, endast numerer och punkt tillåtna"));
    uiscript::Type(d, "edCatAvg1", "350");
    uiscript::Click(d, "okButton");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[1].sumavg, 1050);
  // OK adds the total up afresh. Only adjusting the drifted one by the change would give 12345 +
  // 150 = 12495.
  EXPECT_DOUBLE_EQ(Buf::InfoRec.Category[0].sumavg, 1050);
  // Quitting closes the club and writes its record, so the file is read only after this.
  Quit();
  const InfoRec stored = StoredClub(1);
  EXPECT_DOUBLE_EQ(stored.Category[1].medlavg, 350);
  EXPECT_DOUBLE_EQ(stored.Category[0].sumavg, 1050);
}

TEST_F(InfoDialog, FieldsAreStoredCutToTheirFields) {
  Buf::InfoRec.mtabell = 13;
  Change([&](QDialog& d) {
    EXPECT_TRUE(d.findChild<QLineEdit*>("edCat1")->isReadOnly());   // has members
    EXPECT_FALSE(d.findChild<QLineEdit*>("edCat2")->isReadOnly());  // empty category
    EXPECT_EQ(d.findChild<QComboBox*>("comboMtabell")->currentIndex(), 3);
    uiscript::Type(d, "edklubb", "Orienteringsklubben Skogsmulle!");  // 31 given, 30 taken
    uiscript::Type(d, "edPostgiro", "123456-7890123x");
    uiscript::Type(d, "edCat2", "BBB");
    uiscript::Type(d, "edStartlisteavg", "15,5");
    uiscript::Check(d, "rbUseBG", true);
    uiscript::Check(d, "cbMedllicens", true);
    d.findChild<QComboBox*>("comboMtabell")->setCurrentIndex(5);
  });
  Quit();
  const InfoRec r = StoredClub(1);
  EXPECT_EQ(r.Klubb.str(), "Orienteringsklubben Skogsmulle");
  EXPECT_EQ(r.EgetPG.str(), "123456-7890123");
  EXPECT_EQ(r.Category[2].Name.str(), "BB");
  EXPECT_EQ(r.Category[1].Name.str(), "A");
  EXPECT_DOUBLE_EQ(r.slistavg, 15.5);
  EXPECT_EQ(r.postgiromode, Tgirotyp::bankgiro);
  EXPECT_EQ(int{r.licens}, 1);
  EXPECT_EQ(int{r.mtabell}, 21);
}

TEST_F(InfoDialog, ABadgeTableOfNoEntryStaysAsItWas) {
  Buf::InfoRec.mtabell = 99;
  // 99 matches no entry, so nothing is selected. OK must then leave the stored value alone and not
  // derive one from index -1.
  Change([&](QDialog& d) { EXPECT_EQ(d.findChild<QComboBox*>("comboMtabell")->currentIndex(), -1); });
  Quit();
  EXPECT_EQ(int{StoredClub(1).mtabell}, 99);
}

TEST_F(InfoDialog, TypedTextIsCleanedBeforeItIsStored) {
  // The bytes are UTF-8 written as hex escapes. An escape ends at the first character that is no
  // hex digit, here the H; a name beginning with a to f would be taken into it.
  Change([&](QDialog& d) { uiscript::Type(d, "edklubb", "IK \xE2\x80\x99Hej\xE2\x80\x9D"); });  // ’ ”
  Quit();
  EXPECT_EQ(StoredClub(1).Klubb.str(), "IK 'Hej\"");
}

TEST_F(InfoDialog, EscapePutsTheAddressEditBack) {
  const std::string before = Buf::InfoRec.adress[1].str();
  Change(
      [&](QDialog& d) {
        // Writes to the record behind the dialog's edits, so only restoring the record itself can
        // undo it.
        Buf::InfoRec.adress[1] = std::string_view("changed in place");
        d.reject();  // Esc or the close box
      },
      true);
  EXPECT_EQ(Buf::InfoRec.adress[1].str(), before);
}

TEST_F(InfoDialog, AddressButtonEditsTheWholeAddressAndShowsItsFirstLine) {
  UiScript script;
  script.dialog("TInfoDlgForm", [&](QDialog& d) {
    // Registered inside the outer answer, just before the click that opens the second dialog. Each
    // line of the memo becomes one entry of adressK, counted from 1.
    script.dialog("TadressDlg", [](QDialog& a) { uiscript::Type(a, "adressMemo", "Box 12\n123 45 Byn"); });
    uiscript::Click(d, "kassorBtn");
    EXPECT_EQ(Text(d, "edklubbkassor"), "Box 12");
  });
  Trigger("change");
  script.finish();
  Quit();
  const InfoRec r = StoredClub(1);
  EXPECT_EQ(r.adressK[1].str(), "Box 12");
  EXPECT_EQ(r.adressK[2].str(), "123 45 Byn");
}

TEST_F(InfoDialog, ANewClubWritesBackTheOpenOneAndCancelReopensIt) {
  // An in-memory change of the open club, as pick lists make to filters.
  Buf::InfoRec.persfilter = std::string_view(">90");
  UiScript script;
  script.cancelDialog("TInfoDlgForm", [](QDialog& d) { EXPECT_EQ(Text(d, "edklubb"), ""); });
  Trigger("new");
  script.finish();
  // The window is still open here, so the change can only have been written by the "new" command,
  // before the buffer was emptied for the new club.
  EXPECT_EQ(StoredClub(1).persfilter.str(), ">90");
  EXPECT_TRUE(MedlOpen);
  EXPECT_EQ(CurrentClub, 1);
  EXPECT_EQ(Status(), Q("Klubb: Klubb Ett Säsong: <ej vald/använt> <inga medlemmar inmatade>"));
  EXPECT_FALSE(ClubStored(2));
}

TEST_F(InfoDialog, AClubFileThatRefusesTheRecordKeepsTheDialogOpen) {
  UiScript script;
  script.cancelDialog("TInfoDlgForm", [&](QDialog& d) {
    // The files go while the dialog is already open, so it is the write at OK that fails.
    for (const char* ext : {".DAT", ".IX", ".DIA"}) QFile::remove(data.path() + "/MedlVemo" + ext);
    script.boxWithText("Klubb Ny", platform::kIdOk, "info");
    uiscript::Type(d, "edklubb", "Klubb Ny");
    uiscript::Click(d, "okButton");
    EXPECT_TRUE(d.isVisible());
  });
  Trigger("change");
  script.finish();
  EXPECT_EQ(CurrentClub, 1);
  // The refused name must not stay in memory: after the cancel the record has its old name again.
  EXPECT_EQ(Buf::InfoRec.Klubb.str(), "Klubb Ett");
  // Closing the club cannot write its record either, and says so.
  UiScript quit;
  // The shut-down tries to write the club once more and shows its own box, which needs a script of
  // its own to answer it.
  quit.boxWithText("Klubb Ett", platform::kIdOk, "info");
  Quit();
  quit.finish();
}

TEST_F(InfoDialog, GiroButtonEditsTheGiroTextInTheLockedGiroDialog) {
  Buf::InfoRec.girotext[1] = "Rad ett";
  Buf::InfoRec.girotext[2] = W("Rad två");
  Change([&](QDialog& d) {
    uiscript::Check(d, "rbUsePG", false);
    uiscript::Check(d, "rbUseBG", true);
    uiscript::Type(d, "edBankgiro", "555-5552");
    UiScript giro;
    giro.dialog("TbankgiroDlg", [](QDialog& g) {
      EXPECT_EQ(g.findChild<QLineEdit*>("tillgiro")->text(), "555-5552");
      EXPECT_EQ(g.findChild<QLineEdit*>("tillnamn1")->text(), "Klubb Ett");
      EXPECT_FALSE(g.findChild<QLineEdit*>("tillgiro")->isEnabled());
      EXPECT_EQ(g.findChild<QPlainTextEdit*>("girotext")->toPlainText(), QString::fromUtf8("Rad ett\nRad två"));
      uiscript::Type(g, "girotext", "Första\n\n3\n4\n5\n6\n7\n8\n9\ntionde\n\n");
      uiscript::Click(g, "okBtn");
    });
    uiscript::Click(d, "GiroButton");
    giro.finish();
    EXPECT_EQ(Buf::InfoRec.girotext[1].str(), W("Första"));
    EXPECT_TRUE(Buf::InfoRec.girotext[2].empty());
    EXPECT_EQ(Buf::InfoRec.girotext[9].str(), "9") << "a tenth line is dropped";
  }, true);
}

}  // namespace
