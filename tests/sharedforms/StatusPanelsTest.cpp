// Status panels end at their bar's edge: a text longer than the room is
// shown shortened with "…" and whole in the panel's tool tip, never cut off
// unseen beyond the edge, and the program still reads the whole text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include "sharedforms/ListFormParts.h"
#include "sharedforms/PanelBar.h"

namespace {

TEST(PanelBar, TheLastPanelEndsAtTheBarsEdgeAndShortensWhatItCannotShow) {
  const QString text = QStringLiteral("fel på gironummer, kontrollsiffran stämmer inte med numret");
  struct Case {
    int panels, barWidth;
  };
  for (const Case& c : {Case{1, 200}, Case{2, 260}, Case{3, 400}}) {
    QWidget window;
    TPanelBar bar(&window, c.panels);
    for (int i = 0; i < c.panels; ++i) bar.SetPanelWidth(i, 600);
    if (c.panels > 1) bar.SetPanelWidth(0, 50);
    if (c.panels > 2) bar.SetPanelWidth(1, 50);
    window.resize(c.barWidth, 22);
    window.show();
    bar.setGeometry(0, 0, c.barWidth, 22);
    bar.SetPanelText(c.panels - 1, text);
    auto* last = bar.findChild<QLabel*>(QStringLiteral("panel%1").arg(c.panels - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->geometry().right(), c.barWidth - 1) << c.panels;
    EXPECT_TRUE(last->text().endsWith(QChar(0x2026))) << last->text().toStdString();
    EXPECT_EQ(last->toolTip(), text);
    EXPECT_EQ(bar.PanelText(c.panels - 1), text);
  }
}

// The one-panel status bar of the register and pick lists.
TEST(StatusPanel, ALongTextIsShortenedWithinTheBarAndReadWhole) {
  const std::string text = "Utskriften sparad som /home/sekreterare/Dokument/MedlVW64/text/etiketter_2027-01-03.pdf";
  for (int width : {200, 440, 900}) {
    QWidget window;
    window.resize(width, 30);
    QStatusBar* bar = NewPanelStatusBar(&window);
    bar->setGeometry(0, 0, width, 22);
    window.show();
    SetPanelStatus(bar, text);
    QApplication::processEvents();
    auto* panel = bar->findChild<QLabel*>(QStringLiteral("StatusPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(bar->rect().contains(panel->geometry())) << width;
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width()) << width;
    const bool whole = panel->text() == QString::fromStdString(text);
    EXPECT_TRUE(whole || (panel->text().endsWith(QChar(0x2026)) && panel->toolTip() == QString::fromStdString(text)))
        << width;
    EXPECT_EQ(PanelStatus(bar), QString::fromStdString(text));
  }
}

}  // namespace
