// The settings, giro, label, grid view, file chooser, entry grid, report
// and progress windows, shown offscreen at the window scales 100 and 150
// with the program's own fonts, show each of their texts whole and keep
// their controls apart.
#include "ClubFolderFixture.h"

#include <QApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <string>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubforms/QxAnmForm1.h"
#include "clubforms/qxlagform1.h"
#include "girolabels/EtikettDlg.h"
#include "girolabels/EtikettFile.h"
#include "girolabels/EtikettRegForm.h"
#include "girolabels/GiroDlg.h"
#include "girolabels/GiroFile.h"
#include "girolabels/GiroRegForm.h"
#include "runtime/ECountForm.h"
#include "sharedforms/EKonfigDlg.h"
#include "sharedforms/EPrinterSetupDlg.h"
#include "sharedforms/ERapportDlg.h"
#include "sharedforms/FileDlgAction.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/GridForm.h"
#include "support/TextFit.h"

namespace {

std::vector<std::string> Problems(QWidget& window, const testsupport::TextFitOptions& options = {}) {
  QApplication::processEvents();
  return testsupport::TextFitProblems(window, options);
}

// Shows the window, lets it lay itself out and reports what does not fit.
void ExpectFits(QWidget& window, const std::string& what, const testsupport::TextFitOptions& options = {}) {
  window.show();
  EXPECT_EQ(Problems(window, options), std::vector<std::string>{}) << what << " at scale " << FormScale;
  window.hide();
}

class DialogsFit : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    CreateClubFile();
    AddClub("Orienteringsklubben Göta Wäsby");
  }
  void TearDown() override {
    FormScale = 100;
    CloseGiroFile();
    CloseEtikettFile();
    ClubFolderTest::TearDown();
  }
  static std::string At(const char* what, int scale) { return std::string(what) + " " + std::to_string(scale); }
};

// The settings dialog on each page and picture tab, and its printer set-up.
TEST_F(DialogsFit, TheSettingsDialogAndItsPrinterSetUp) {
  for (int scale : {100, 150}) {
    FormScale = static_cast<std::int16_t>(scale);
    UiScript unasked;
    TEKonfigDlg dlg(form.get());
    dlg.show();
    for (int page = 0; page < dlg.KonfigPageControl->count(); ++page) {
      dlg.KonfigPageControl->setCurrentIndex(page);
      EXPECT_EQ(Problems(dlg), std::vector<std::string>{}) << "settings page " << page << " at " << scale;
    }
    // The ten setting tabs stand side by side, or the window is as wide as
    // the screen allows.
    for (int page = 0; page < dlg.KonfigPageControl->count(); ++page) {
      dlg.KonfigPageControl->setCurrentIndex(page);
      QApplication::processEvents();
      QTabBar* bar = page == 0 ? dlg.RapportTabControl : dlg.EtikettTabControl;
      const bool allShown = bar->tabRect(bar->count() - 1).right() < bar->width();
      const int screen = dlg.screen()->availableGeometry().width();
      EXPECT_TRUE(allShown || dlg.width() >= screen * 9 / 10) << page << " at " << scale << ": " << dlg.width();
    }
    dlg.KonfigPageControl->setCurrentIndex(0);
    for (int pic = 0; pic < dlg.PrBildPageControl->count(); ++pic) {
      dlg.PrBildPageControl->setCurrentIndex(pic);
      EXPECT_EQ(Problems(dlg), std::vector<std::string>{}) << "picture tab " << pic << " at " << scale;
    }
    dlg.accept();
    TEPrinterSetupDlg setup(form.get(), QStringLiteral("Skriv till PDF"), false);
    ExpectFits(setup, At("printer set-up", scale));
  }
}

TEST_F(DialogsFit, TheGiroAndLabelDialogsAndRegisters) {
  for (int scale : {100, 150}) {
    FormScale = static_cast<std::int16_t>(scale);
    UiScript unasked;
    for (Tgirotyp kind : {Tgirotyp::plusgiro, Tgirotyp::postgiro, Tgirotyp::bankgiro}) {
      OpenGiroFile(kind);
      ClearGiroRec();
      GiroRec.Mottagare = W("Orienteringsklubben Göta Wäs");
      GiroRec.TillG = "1234567-8";
      GiroRec.Lnr = "AB";
      std::int32_t rec = 0;
      GiroAddRec(true, rec);
      ClearGiroRec();
      std::unique_ptr<TGiroDlg> dlg = CreateGiroDlg(form.get(), kind);
      ASSERT_NE(dlg, nullptr);
      ExpectFits(*dlg, At(dlg->objectName().toStdString().c_str(), scale));
      dlg->reject();
      TEGiroRegForm reg(form.get());
      reg.kind = kind;
      ExpectFits(reg, At("giro register", scale));
      CloseGiroFile();
    }
    OpenEtikettFile();
    ClearEtikettRec();
    EtikettRec.Etk = W("Orienteringsklubben Göta Wäsby\r\nLånga vägen 123");
    std::int32_t rec = 0;
    EtikettAddRec(true, rec);
    {
      TEtikettDlg dlg(form.get());
      ExpectFits(dlg, At("label dialog", scale));
      dlg.reject();
    }
    TEEtikettRegForm reg(form.get());
    ExpectFits(reg, At("label register", scale));
    CloseEtikettFile();
  }
}

TEST_F(DialogsFit, TheGridViewAndTheSeveralFilesChooser) {
  for (int scale : {100, 150}) {
    FormScale = static_cast<std::int16_t>(scale);
    UiScript unasked;
    ASSERT_TRUE(GridCreate(form.get(), W("Medlemmar i Orienteringsklubben Göta Wäsby")));
    GridAddCell(W("Efternamn"));
    GridNewLine(W("Förnamn"));
    GridAddCell(W("Gyllenhöök af Sjöbergsdalen"));
    GridNewLine("Karl-Johannes");
    GridStatus(W("1 medlem, utskriven 2027-01-03 12:00"));
    GridShow();
    Tgridform* grid = NewestGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Problems(*grid), std::vector<std::string>{}) << "grid view at " << scale;
    grid->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    TFileDlgActionForm chooser(form.get());
    chooser.SetFilter("import/export|*.mdl;*.txt|alla filer|*.*");
    chooser.ShowFolder(data.path().toStdString());
    // The folder's path scrolls in its edit; its end, the folder's own
    // name, is what shows.
    testsupport::TextFitOptions paths;
    paths.pathEdits = {"editDir"};
    ExpectFits(chooser, At("several-files chooser", scale), paths);
  }
}

TEST_F(DialogsFit, TheEntryGrids) {
  for (int scale : {100, 150}) {
    FormScale = static_cast<std::int16_t>(scale);
    UiScript unasked;
    {
      TanmDlg1 dlg(form.get());
      ExpectFits(dlg, At("entry grid", scale));
      dlg.reject();
    }
    {
      TlagAnmDlg1 dlg(form.get());
      ExpectFits(dlg, At("team grid", scale));
      dlg.reject();
    }
  }
}

TEST_F(DialogsFit, TheReportDialogAndTheProgressWindow) {
  for (int scale : {100, 150}) {
    FormScale = static_cast<std::int16_t>(scale);
    UiScript unasked;
    {
      TrapportDlg dlg(form.get(), [] {});
      dlg.SetDevice("Skriv till PDF");
      dlg.SetJob(W("Tävlingsanmälan till arrangören"));
      dlg.SetPage("12");
      dlg.SetCount("1234", "1600");
      dlg.SetStatus(1, W("Gyllenhöök af Sjöbergsdalen, Karl-Johannes"));
      ExpectFits(dlg, At("report dialog", scale));
    }
    {
      TCountForm counter(form.get(), true, 8, 1, W("Säkerhetskopierar"));
      counter.SetLine(1, W("Kopierar Anm0101.DAT"));
      ExpectFits(counter, At("progress window", scale));
    }
  }
}

}  // namespace
