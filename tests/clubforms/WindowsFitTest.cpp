// Every window built so far, shown offscreen at the window scales 100 and
// 150 with the program's own fonts, shows each of its texts whole and keeps
// its controls apart (the filter and sort dialogs are walked by their own
// test).
#include "ClubFolderFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "clubforms/QxInfoForm.h"
#include "clubforms/qxMedlForm.h"
#include "clubforms/qxMedlReg.h"
#include "clubforms/qxTvlForm.h"
#include "clubforms/qxTvlReg.h"
#include "sharedforms/AboutBox.h"
#include "sharedforms/AdressDlg.h"
#include "sharedforms/EdateDlg.h"
#include "sharedforms/Edatadir.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/SplashScreen.h"
#include "support/TextFit.h"

namespace {

// Shows the window, lets it lay itself out and reports what does not fit.
void ExpectFits(QWidget& window, const char* what) {
  window.show();
  QApplication::processEvents();
  const std::vector<std::string> problems = testsupport::TextFitProblems(window);
  EXPECT_EQ(problems, std::vector<std::string>{}) << what << " at scale " << FormScale;
  window.hide();
}

class WindowsFit : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    CreateClubFile();
    // A club name of the field's full 30 characters, with wide letters.
    AddClub("Orienteringsklubben Göta Wäsby");
    Trigger("s01");
    InitMedlRec();
    Buf::MedlRec.firstname = W("Karl-Johannes");
    Buf::MedlRec.lastname = W("Gyllenhöök af Sjöbergsdalen");
    std::int32_t rec = 0;
    AddMedl(true, rec);
  }
  void TearDown() override {
    FormScale = 100;
    ClubFolderTest::TearDown();
  }
  // Restarts the main window at the scale given, as the program does after
  // the scale was changed.
  void RestartAt(int scale) {
    form->EditFormScale->setValue(scale);
    UiScript unasked;
    Quit();
    Start();
    ASSERT_EQ(FormScale, scale);
  }
};

TEST_F(WindowsFit, EveryWindowShowsItsTextsWholeAtScales100And150) {
  for (int scale : {100, 150}) {
    RestartAt(scale);
    form->xMyMsgUpdate();
    ExpectFits(*form, "main window");
    // The data status line with a long club name and no members yet says
    // all it has to say.
    EXPECT_EQ(testsupport::TextFitProblems(*form->datastatusbar), std::vector<std::string>{});

    UiScript unasked;
    {
      TInfoDlgForm dlg(form.get(), false);
      ExpectFits(dlg, "club dialog");
      dlg.reject();
    }
    {
      // A member whose every field is as long as it may be.
      InitMedlRec();
      MedlRec& m = Buf::MedlRec;
      m.firstname = W("Karl-Johannes");
      m.lastname = W("Gyllenhöök af Sjöbergsdalen");
      m.adress = W("Långa vägen 123 lgh 45");
      m.postnr = "123 45";
      m.ort = W("Stora Mossen");
      m.tfn = "070-123 45 67";
      m.persnr = "800101-1234";
      m.emailadr = "karl.johannes@exempel.example";
      m.funkt = W("Kassaför");
      m.aktiv = "H21E";
      m.bricknummersi = 12345678;
      TmedlDlg dlg(form.get(), true);
      ExpectFits(dlg, "member dialog");
      dlg.reject();
    }
    {
      InitAnmRec();
      Buf::AnmRec.Tvl = W("Distriktsmästerskap medeldistans");
      Buf::AnmRec.Arr = W("IFK Göteborg Orienteringsklubb");
      Buf::AnmRec.tDatum = "27-02-28W";
      Buf::AnmRec.aDatum = W("Torsdag 2027-02-18");
      Buf::AnmRec.pgiro = "1234567-8";
      TtvlDlg dlg(form.get(), true);
      ExpectFits(dlg, "competition dialog");
      dlg.reject();
    }
    {
      TEdateDlg dlg(form.get());
      ExpectFits(dlg, "date dialog");
    }
    {
      TadressDlg dlg(form.get(), Buf::InfoRec.adress);
      ExpectFits(dlg, "address dialog");
    }
    {
      Tedatadir dlg(form.get(), data.path());
      ExpectFits(dlg, "data folder dialog");
    }
    {
      TAboutBox dlg(form.get());
      ExpectFits(dlg, "about box");
    }
    {
      TAboutBoxX dlg(form.get());
      ExpectFits(dlg, "program list");
    }
    {
      TSplashScreen splash;
      ExpectFits(splash, "splash window");
    }
    {
      TqxMedlRegForm reg(form.get());
      ExpectFits(reg, "member register");
    }
    {
      TqxTvlRegForm reg(form.get());
      ExpectFits(reg, "competition register");
    }
  }
}

// The competition dialog's four date rows put their date edits one under
// the other, at one left edge and one width.
TEST_F(WindowsFit, TheCompetitionDatesLineUp) {
  for (int scale : {100, 150}) {
    FormScale = static_cast<std::int16_t>(scale);
    InitAnmRec();
    TtvlDlg dlg(form.get(), true);
    dlg.show();
    QApplication::processEvents();
    for (QLineEdit* e : {dlg.edaDatum, dlg.edlDatum, dlg.edeDatum}) {
      EXPECT_EQ(e->mapTo(&dlg, QPoint()).x(), dlg.edTvlDatum->mapTo(&dlg, QPoint()).x()) << e->objectName().toStdString();
      EXPECT_EQ(e->width(), dlg.edTvlDatum->width());
    }
    for (QLineEdit* e : {dlg.edaDag, dlg.edlDag, dlg.edeDag})
      EXPECT_EQ(e->mapTo(&dlg, QPoint()).x(), dlg.edTvlDag->mapTo(&dlg, QPoint()).x());
    dlg.reject();
  }
}

}  // namespace
