// The panel bar's last panel ends at the bar's edge: a text longer than the
// room left is shown shortened with "…" and whole in the panel's tool tip,
// never cut off unseen beyond the edge.
#include <gtest/gtest.h>

#include <QLabel>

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

}  // namespace
