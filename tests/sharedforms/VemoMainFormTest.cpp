#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QToolTip>
#include <QPushButton>
#include <QSpinBox>

#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/PanelBar.h"
#include "sharedforms/VemoMainForm.h"

namespace {

// Takes the text through code page 1252, so that expected strings with Swedish letters match what
// the form shows.
QString Q(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

class VemoMainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MyMsg.clear();
    // 1 is outside 100 to 300 and so counts as no stored scale. The scale then depends on the
    // screen, which is why places are compared through Scaled and not as plain numbers.
    Konfig.FonsterSkala = 1;
    form.VemoFormCreate();
  }
  void TearDown() override { form.VemoFormDestroy(); }

  void Show(std::string_view text) {
    MyMsg = W(text);
    form.xMyMsgUpdate();
  }
  // Panel 0 holds the newest message and panel 2 the oldest.
  QStringList History() const {
    QStringList texts;
    for (int i = 0; i < 3; ++i) texts << form.emainstatusbar1->PanelText(i);
    return texts;
  }

  TVemoMainForm form;
};

TEST_F(VemoMainFormTest, ButtonsCaptionsAndLayout) {
  const std::pair<QPushButton*, const char*> buttons[] = {
      {form.buttonDataLib, "datadir"}, {form.buttonKonfig, "konfig"}, {form.editbutton, "editor"},
      {form.infobutton, "info"},       {form.quitbutton, "avsluta"}};
  // Starts below zero so that the first button passes even at the left edge.
  int left = -1;
  for (const auto& [button, caption] : buttons) {
    EXPECT_EQ(button->text(), Q(caption));
    if (button != form.quitbutton) {
      EXPECT_GT(button->x(), left) << caption;  // left to right, one row
      left = button->x();
      EXPECT_EQ(button->y(), form.buttonDataLib->y());
    }
  }
  EXPECT_EQ(form.buttonDataLib->x(), Scaled(16));
  EXPECT_EQ(form.datadirstatusbar->PanelText(0), Q("databibliotek"));
  EXPECT_EQ(form.PrEnvStatusbar->PanelText(0), Q("rapportinställningar"));
  EXPECT_EQ(form.etikettenvstatusbar->PanelText(0), Q("etikettinställningar"));
  EXPECT_EQ(form.datastatusbar->PanelText(0), Q("aktuella data"));
  EXPECT_EQ(form.datadirstatusbar->y(), Scaled(64));
  EXPECT_EQ(form.datastatusbar->y(), Scaled(160));
  EXPECT_EQ(form.UpDown1Position(), FormScale);
  EXPECT_EQ(form.EditFormScale->minimum(), 100);
  EXPECT_EQ(form.EditFormScale->maximum(), 300);
  EXPECT_EQ(form.EditFormScale->singleStep(), 10);
  // Exactly one background picture shows.
  int shown = 0;
  // The form is never shown, so isVisible would be false for each picture. isVisibleTo tells
  // whether it would show along with the form.
  for (QLabel* pic : form.bg_mainframe) shown += pic->isVisibleTo(&form) ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_GE(form.BackgroundIndex(), 0);
}

TEST(VemoMainFormScale, StoredScaleScalesPlacesAndFonts) {
  Konfig.FonsterSkala = 200;
  TVemoMainForm form;
  const double base = form.font().pointSizeF();
  form.VemoFormCreate();
  EXPECT_EQ(FormScale, 200);
  EXPECT_EQ(form.UpDown1Position(), 200);
  EXPECT_EQ(form.buttonDataLib->x(), 32);
  // "avsluta" at its place, or a gap after the scale when the buttons grew.
  const int afterScale = form.EditFormScale->geometry().right() + 1 + 32;
  EXPECT_EQ(form.quitbutton->x(), std::max(900, afterScale));
  EXPECT_EQ(form.datadirstatusbar->y(), 128);
  EXPECT_EQ(form.datadirstatusbar->PanelWidth(0), 400);
  EXPECT_EQ(form.ClientArea()->minimumSize(),
            QSize(std::max(1090, form.quitbutton->geometry().right() + 1 + 40), 624));
  EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 2 * base);
  EXPECT_DOUBLE_EQ(form.buttonDataLib->font().pointSizeF(), 2 * base);
  form.VemoFormDestroy();
  Konfig.FonsterSkala = 1;
  FormScale = 100;
}

TEST_F(VemoMainFormTest, MessageHistoryKeepsTheLastThreeOnceEach) {
  Show("ett");
  Show("ett");  // unchanged: not shown again
  EXPECT_EQ(History(), (QStringList{"ett", "", ""}));
  Show("två");
  Show("tre");
  Show("fyra");
  // Four different messages were shown and there are three panels, so the oldest, ett, has dropped
  // out.
  EXPECT_EQ(History(), (QStringList{"fyra", "tre", Q("två")}));
  // The newest message gets two quarters of the bar and the next panel one quarter, in whole
  // pixels.
  const int w = form.emainstatusbar1->width() / 4;
  EXPECT_EQ(form.emainstatusbar1->PanelWidth(0), 2 * w);
  EXPECT_EQ(form.emainstatusbar1->PanelWidth(1), w);
  EXPECT_EQ(form.emainstatusbar1->toolTip(), "fyra");
  MyMsg.clear();  // an empty message adds nothing
  form.xMyMsgUpdate();
  EXPECT_EQ(form.emainstatusbar1->PanelText(0), "fyra");
}

TEST_F(VemoMainFormTest, AMessageSetAgainAfterAClearedLineIsShownOnce) {
  Show("Datafiler saknas/ ej i aktuellt bibliotek");
  MyMsg.clear();
  form.xMyMsgUpdate();
  Show("Datafiler saknas/ ej i aktuellt bibliotek");
  EXPECT_EQ(History(), (QStringList{"Datafiler saknas/ ej i aktuellt bibliotek", "", ""}));
  Show("ett");
  Show("Datafiler saknas/ ej i aktuellt bibliotek");  // after another text: shown again
  EXPECT_EQ(History()[0], "Datafiler saknas/ ej i aktuellt bibliotek");
  EXPECT_EQ(History()[1], "ett");
}

TEST_F(VemoMainFormTest, TheNewestMessageKeepsTwiceTheWidthAndShowsWhole) {
  Show("ett");
  Show("två");
  TPanelBar& bar = *form.emainstatusbar1;
  for (int width : {800, 545, 1200}) {
    form.resize(width, form.height());
    QApplication::processEvents();
    SCOPED_TRACE(width);
    const int w = bar.width() / 4;
    EXPECT_EQ(bar.PanelWidth(0), 2 * w);
    EXPECT_EQ(bar.PanelWidth(1), w);
  }
  // A long newest text takes the room of the older ones and shows whole.
  Show("Utskriften sparad som /home/sekreterare/Dokument/MedlVW64/text/medlemsrapport.pdf");
  const auto* newest = bar.findChild<QLabel*>("panel0");
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->text(), bar.PanelText(0));
  EXPECT_LE(newest->fontMetrics().horizontalAdvance(newest->text()), newest->contentsRect().width());
  // An older text without room is shortened visibly, whole in its tooltip.
  const auto* older = bar.findChild<QLabel*>("panel1");
  EXPECT_EQ(bar.PanelText(1), Q("två"));
  if (older->text() != bar.PanelText(1)) {
    EXPECT_TRUE(older->text().endsWith(QChar(0x2026)) || older->text().isEmpty());
    EXPECT_EQ(older->toolTip(), Q("två"));
  }
}

TEST_F(VemoMainFormTest, RegistersMenuHintPopsUpOverTheMenuBar) {
  form.xMyMsgUpdate();
  form.show();
  emit form.menuBar()->hovered(form.xregister->menuAction());
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), Q("register för etikett- och giro- utskrifter"));
  QToolTip::hideText();
  form.hide();
}

TEST_F(VemoMainFormTest, RegistersMenuMergesOnce) {
  // Two updates in a row, because the merge must not add the menu a second time.
  form.xMyMsgUpdate();
  form.xMyMsgUpdate();
  int found = 0;
  for (QAction* a : form.menuBar()->actions()) found += a == form.xregister->menuAction() ? 1 : 0;
  EXPECT_EQ(found, 1);
  QStringList items;
  for (QAction* a : form.xregister->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"plusgiro", "postgiro", "bankgiro", "-", "etikettregister"}));
  // "short|long" hints: the short part pops up, the long one is the status text.
  EXPECT_EQ(form.plusgiroMenu->toolTip(), "blankett 2021.02");
  EXPECT_EQ(form.plusgiroMenu->statusTip(), "blankett 2021.2");
  EXPECT_EQ(form.postgiroMenu->toolTip(), "blankett 2021.01");
}

TEST_F(VemoMainFormTest, RegisterItemsWithoutRegistersSayNotBuilt) {
  form.plusgiroMenu->trigger();
  EXPECT_EQ(MyMsg.str(), NotBuiltText());
  // Begins with a kind that neither menu item below passes, so the first check cannot succeed
  // unless the hook ran.
  Tgirotyp seen = Tgirotyp::bankgiro1;
  TVemoMainForm::ShowGiroRegister = [&](Tgirotyp kind, QWidget* owner) {
    seen = kind;
    EXPECT_EQ(owner, &form);
  };
  form.postgiroMenu->trigger();
  EXPECT_EQ(seen, Tgirotyp::postgiro);
  form.bankgiroMenu->trigger();
  EXPECT_EQ(seen, Tgirotyp::bankgiro);
  // The hook is static and its lambda refers to locals of this test, so it must be cleared before
  // they go out of scope.
  TVemoMainForm::ShowGiroRegister = nullptr;
}

}  // namespace
