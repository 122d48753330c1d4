// The giro dialogs: the uniqueness and account checks of OK in their order,
// how fields and amounts are stored, Cancel after printing, printing n
// times the setting's copies, and the locked mode of the club dialog.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cstring>

#include "SheetFixture.h"
#include "girolabels/GiroDlg.h"
#include "girolabels/GiroFile.h"
#include "girolabels/GiroPrint.h"
#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "sharedforms/AdressDlg.h"

namespace {

bool SameRec(const TGiroRec& a, const TGiroRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class GiroDialog : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    OpenGiroFile(Tgirotyp::plusgiro);
    ASSERT_TRUE(GiroOpen);
  }
  static void Store(const std::string& mottagare, const std::string& lnr) {
    ClearGiroRec();
    GiroRec.Mottagare = mottagare;
    GiroRec.Lnr = lnr;
    std::int32_t rec = 0;
    GiroAddRec(true, rec);
    ASSERT_TRUE(IsamSucceeded);
    ClearGiroRec();
  }
  static void Fill(TGiroDlg& d, const char* mottagare, const char* lnr, const char* till, const char* eget) {
    d.Edit3->setText(QString::fromUtf8(mottagare));
    d.Edit5->setText(QString::fromUtf8(lnr));
    d.Edit2->setText(QString::fromUtf8(till));
    d.Edit4->setText(QString::fromUtf8(eget));
  }
};

TEST_F(GiroDialog, OkChecksTheKeyFirstThenBothAccounts) {
  Store("Klubben", "B");
  Store("XXX", "");
  struct Case {
    const char *mottagare, *lnr, *till, *eget;
    std::string status;
    QLineEdit* TGiroDlg::*focus;
  } cases[] = {
      {"Klubben", "B", "1", "1", W("Mottagare och littera finns redan registrerad. \"Klubben_B\" Måste vara unik."),
       &TGiroDlg::Edit3},
      // An empty recipient is stored as XXX, so it is a duplicate too.
      {"", "", "", "", W("Mottagare och littera finns redan registrerad. \"XXX\" Måste vara unik."), &TGiroDlg::Edit3},
      {"Klubben", "C", "1234-5", "1234-5", W("fel på gironummer"), &TGiroDlg::Edit2},
      {"Klubben", "C", "1234-4", "99", W("fel på gironummer"), &TGiroDlg::Edit4},
  };
  for (const Case& c : cases) {
    const TGiroRec before = GiroRec;
    TplusgiroDlg dlg(nullptr, Tgirotyp::plusgiro);
    dlg.show();
    Fill(dlg, c.mottagare, c.lnr, c.till, c.eget);
    const std::size_t beeps = ui.beeps().size();
    dlg.BitBtn1Click();
    EXPECT_EQ(dlg.result(), 0) << c.mottagare << c.lnr << " stays open";
    EXPECT_EQ(dlg.StatusText(), c.status);
    EXPECT_TRUE((dlg.*c.focus)->hasFocus() || !dlg.isActiveWindow());
    EXPECT_EQ(ui.beeps().size(), beeps + 2) << "the error beep and the system beep";
    EXPECT_TRUE(SameRec(GiroRec, before)) << "nothing stored";
    EXPECT_EQ(dlg.Edit3->text(), QString::fromUtf8(c.mottagare)) << "the typed text stays";
  }
  // Empty accounts pass; the form is stored in the buffer.
  TplusgiroDlg dlg(nullptr, Tgirotyp::plusgiro);
  Fill(dlg, "Klubben", "C", "", "");
  dlg.BitBtn1Click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(GiroKey(GiroRec), "Klubben_C");
}

TEST_F(GiroDialog, FieldsAreStoredCutAndWithCrLf) {
  GiroRec.Referens = "R1";
  for (Tgirotyp kind : {Tgirotyp::plusgiro, Tgirotyp::postgiro, Tgirotyp::bankgiro}) {
    GiroRec.Referens = "R1";
    std::unique_ptr<TGiroDlg> dlg = CreateGiroDlg(nullptr, kind);
    ASSERT_TRUE(dlg);
    dlg->Memo2->setPlainText(QString(1201, 'a'));
    dlg->Memo1->setPlainText(QString::fromUtf8("Anna Berg\nStorgatan 1"));
    Fill(*dlg, "Klubben", "AB", "", "");
    dlg->BitBtn1Click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << static_cast<int>(kind);
    EXPECT_EQ(GiroText(GiroRec), std::string(kGtxtMax, 'a'));
    EXPECT_EQ(GiroAdrText(GiroRec), "Anna Berg\r\nStorgatan 1");
    if (kind == Tgirotyp::plusgiro) {
      EXPECT_EQ(GiroRec.Referens.str(), "R1") << "plusgiro keeps the reference";
    }
  }
  EXPECT_EQ(GiroAmountText(Tgirotyp::bankgiro, 0), "0");
  EXPECT_EQ(GiroAmountText(Tgirotyp::postgiro, 0), "");
  EXPECT_EQ(GiroAmountText(Tgirotyp::plusgiro, 250), "250");
  EXPECT_EQ(GiroAmountValue(" 125 "), 125);
  EXPECT_EQ(GiroAmountValue("12.50"), 0);
}

TEST_F(GiroDialog, AnAmountTheControlCannotShowIsKeptUntilChanged) {
  struct Case {
    Tgirotyp kind;
    std::string stored;
    int typed;  // -1: the amount is not touched
    std::string result;
  } cases[] = {
      {Tgirotyp::postgiro, "12000", -1, "12000"},  // beyond the postgiro control's 9999
      {Tgirotyp::postgiro, "12000", 500, "500"},
      {Tgirotyp::plusgiro, "12.50", -1, "12.50"},
      {Tgirotyp::plusgiro, "300", -1, "300"},
      {Tgirotyp::bankgiro, "", -1, "0"},
      {Tgirotyp::postgiro, "", -1, ""},
      {Tgirotyp::plusgiro, "300", 0, ""},
  };
  for (const Case& c : cases) {
    ClearGiroRec();
    GiroRec.AttBetala = c.stored;
    std::unique_ptr<TGiroDlg> dlg = CreateGiroDlg(nullptr, c.kind);
    Fill(*dlg, "Klubben", "", "", "");
    if (c.typed >= 0) dlg->SpinEdit2->setValue(c.typed);
    dlg->BitBtn1Click();
    EXPECT_EQ(GiroRec.AttBetala.str(), c.result) << static_cast<int>(c.kind) << " " << c.stored;
  }
}

TEST_F(GiroDialog, PrintingGivesNTimesTheCopiesAndCancelRestoresTheBuffer) {
  EtikettSetting.Kopior = 2;
  SetGiroText(GiroRec, "Gammal");
  const TGiroRec opened = GiroRec;
  TpostgiroDlg dlg(nullptr, Tgirotyp::postgiro);
  dlg.Memo2->setPlainText("Ny text");
  dlg.SpinEdit1->setValue(3);
  int forms = 0;
  InstallGiroPrintObserver([&](const TGiroRec& r, Tgirotyp kind) {
    ++forms;
    EXPECT_EQ(GiroText(r), "Ny text");
    EXPECT_EQ(kind, Tgirotyp::postgiro);
  });
  dlg.btnUtskriftClick();
  EXPECT_EQ(forms, 3);
  int drawn = 0;
  for (const auto& op : Drawn()) drawn += op.text == "Ny text";
  EXPECT_EQ(drawn, 6);
  EXPECT_EQ(doubles.Dlg().status[0], "utskrift av giroblanketter");
  EXPECT_EQ(GiroText(GiroRec), "Ny text") << "stored for the print";
  dlg.BitBtn2Click();
  EXPECT_TRUE(SameRec(GiroRec, opened));
}

TEST_F(GiroDialog, EditGiroFormLocksAllButTheMessage) {
  CloseGiroFile();  // the club dialog edits without a giro file
  TGiroRec giro{};
  giro.Mottagare = "Klubben";
  SetGiroText(giro, "Rad 1\r\nRad 2");
  EXPECT_EQ(EditGiroForm(nullptr, Tgirotyp::bankgiro1, true, giro), 0);
  EXPECT_EQ(EditGiroForm(nullptr, Tgirotyp::postgiro1, true, giro), 0);
  EXPECT_EQ(GiroText(giro), "Rad 1\r\nRad 2");

  ui.dialog("TbankgiroDlg", [](QDialog& d) {
    for (const char* name : {"giroadress", "tillgiro", "tillnamn1", "frombankgiro", "tillnamn2", "attbetala",
                             "SpinEdit1", "btnUtskrift"}) {
      auto* w = d.findChild<QWidget*>(name);
      ASSERT_TRUE(w) << name;
      EXPECT_FALSE(w->isEnabled()) << name;
    }
    auto* memo = d.findChild<QPlainTextEdit*>("girotext");
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->isEnabled());
    EXPECT_EQ(memo->toPlainText(), "Rad 1\nRad 2");
    memo->setPlainText("Ny rad");
    uiscript::Click(d, "okBtn");
  });
  EXPECT_EQ(EditGiroForm(nullptr, Tgirotyp::bankgiro, true, giro), 1);
  EXPECT_EQ(GiroText(giro), "Ny rad");
  EXPECT_EQ(giro.AttBetala.str(), "0");

  const TGiroRec kept = giro;
  ui.cancelDialog("TplusgiroDlg", [](QDialog& d) { uiscript::Type(d, "Memo2", "Bort"); });
  EXPECT_EQ(EditGiroForm(nullptr, Tgirotyp::plusgiro, true, giro), 2);
  EXPECT_TRUE(SameRec(giro, kept));
  ui.finish();
}

}  // namespace
