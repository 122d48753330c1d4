/*
 * Checks the arithmetic behind form scaling and then its effect on real widgets. A percentage
 * comes from the screen size unless a usable stored one replaces it, and lengths are multiplied by
 * it with halves rounded to even. The first three tests are tables of numbers; the last two build
 * a window, call ScaleForm once and compare geometry and fonts.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>
#include <QWidget>

#include "sharedforms/FormScaling.h"

namespace {

TEST(FormScaling, ScreenScaleUsesIntegerDivisionsThenHalvesToEven) {
  // The values fit m as the smaller of w / 545 and h / 312 in whole numbers, then m * 100 / 3
  // rounded, with 100 as the floor. For 2560x1440 both divisions give 4, hence 133.
  struct Case { int w, h, scale; } cases[] = {
      {1920, 1080, 100}, {2560, 1440, 133}, {3840, 2160, 200},
      {500, 300, 100},   {545, 312, 100},   {5120, 1080, 100},  // the height limits
      {3270, 1872, 200},  // m = 6 exactly
      {2725, 1560, 167},  // m = 5: 166.67
      {4905, 2808, 300},  // m = 9
      {0, 0, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenFormScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(FormScaling, StoredScaleCountsOnlyWithin100To300) {
  // This screen gives 133 by itself, so 133 in the table means the stored value was ignored.
  struct Case { int stored, scale; } cases[] = {
      {1, 133}, {0, 133}, {99, 133}, {100, 100}, {150, 150}, {300, 300}, {301, 133}, {-120, 133},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseFormScale(2560, 1440, c.stored), c.scale) << c.stored;
}

TEST(FormScaling, ScaledRoundsHalvesToEven) {
  EXPECT_EQ(Scaled(545, 133), 725);  // 724.85
  // Rounding halves up would give 53 here, and cutting off would give 73 below, so the pair tells
  // the rules apart.
  EXPECT_EQ(Scaled(50, 105), 52);    // 52.5 -> 52
  EXPECT_EQ(Scaled(70, 105), 74);    // 73.5 -> 74
  EXPECT_EQ(Scaled(-30, 150), -45);
}

TEST(FormScaling, ScaleFormScalesFreeChildrenAndTheWindow) {
  QWidget window;
  window.resize(200, 100);
  auto* child = new QLabel("x", &window);
  child->setGeometry(10, 20, 30, 40);
  ScaleForm(window, 150);
  EXPECT_EQ(window.size(), QSize(300, 150));
  EXPECT_EQ(child->geometry(), QRect(15, 30, 45, 60));
}

TEST(FormScaling, EveryFontScalesExactlyOnce) {
  QWidget window;
  const double base = window.font().pointSizeF();
  auto* inherited = new QLabel("a", &window);
  auto* familyOnly = new QLabel("b", &window);  // takes its size from the window
  QFont mono(QStringLiteral("Courier New"));
  mono.setFixedPitch(true);
  familyOnly->setFont(mono);
  auto* ownSize = new QLabel("c", &window);
  QFont big = ownSize->font();
  big.setPointSizeF(20);
  ownSize->setFont(big);
  auto* ownPixels = new QLabel("d", &window);
  QFont px = ownPixels->font();
  // A font set in pixels has no point size, so ScaleForm has to treat it separately.
  px.setPixelSize(13);
  ownPixels->setFont(px);
  ScaleForm(window, 200);
  // Children that take their size from the window must not be scaled again on top of it, which
  // would give 4 * base.
  EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 2 * base);
  EXPECT_DOUBLE_EQ(inherited->font().pointSizeF(), 2 * base);
  EXPECT_DOUBLE_EQ(familyOnly->font().pointSizeF(), 2 * base);
  EXPECT_TRUE(familyOnly->font().fixedPitch());
  EXPECT_DOUBLE_EQ(ownSize->font().pointSizeF(), 40);
  EXPECT_EQ(ownPixels->font().pixelSize(), 26);
}

}  // namespace
