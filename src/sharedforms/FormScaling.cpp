#include "sharedforms/FormScaling.h"

#include <QFont>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

std::int16_t FormScale = 100;

namespace {

constexpr int kDesignWidth = 545;
constexpr int kDesignHeight = 312;

bool PlacedByLayout(const QWidget& w) {
  const QWidget* parent = w.parentWidget();
  return parent && parent->layout() && parent->layout()->indexOf(&w) >= 0;
}

// The font a widget shows, scaled from its size before any scaling.
void SetScaledFont(QWidget& w, QFont f, int percent) {
  if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, Scaled(f.pixelSize(), percent)));
  else if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF() * percent / 100.0);
  w.setFont(f);
}

}  // namespace

std::int16_t ScreenFormScale(int screenWidth, int screenHeight) {
  const int m = std::min(std::max(0, screenWidth) / kDesignWidth,
                         std::max(0, screenHeight) / kDesignHeight);
  const double factor = std::max(1.0, m / 3.0);
  return static_cast<std::int16_t>(std::nearbyint(100.0 * factor));
}

std::int16_t ChooseFormScale(int screenWidth, int screenHeight, int storedScale) {
  if (storedScale >= 100 && storedScale <= 300) return static_cast<std::int16_t>(storedScale);
  return ScreenFormScale(screenWidth, screenHeight);
}

int Scaled(int designValue, int percent) {
  return static_cast<int>(std::nearbyint(designValue * static_cast<double>(percent) / 100.0));
}

int Scaled(int designValue) { return Scaled(designValue, FormScale); }

void ScaleFonts(QWidget& window, int percent) {
  if (percent == 100 || percent <= 0) return;
  // The window's font and each font a child set for itself, all taken
  // before any of them changes: a child whose font sets only a family takes
  // its size from its parent, so reading it after the parent has scaled
  // would scale it twice. Children without a font of their own follow.
  std::vector<std::pair<QWidget*, QFont>> fonts{{&window, window.font()}};
  for (QWidget* child : window.findChildren<QWidget*>())
    if (child->window() == &window && child->testAttribute(Qt::WA_SetFont)) fonts.emplace_back(child, child->font());
  for (auto& [w, f] : fonts) SetScaledFont(*w, f, percent);
}

void ScaleForm(QWidget& window, int percent) {
  if (percent == 100 || percent <= 0) return;
  ScaleFonts(window, percent);
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->window() != &window) continue;  // another window's own controls
    if (!PlacedByLayout(*child)) {
      const QRect g = child->geometry();
      child->setGeometry(Scaled(g.x(), percent), Scaled(g.y(), percent),
                         Scaled(g.width(), percent), Scaled(g.height(), percent));
    }
  }
  const QSize min = window.minimumSize();
  if (!min.isEmpty())
    window.setMinimumSize(Scaled(min.width(), percent), Scaled(min.height(), percent));
  window.resize(Scaled(window.width(), percent), Scaled(window.height(), percent));
}

void ScaleForm(QWidget& window) { ScaleForm(window, FormScale); }
