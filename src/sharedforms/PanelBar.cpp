/*
 * Lays text labels side by side and keeps panels_ and widths_ the same length, so one index serves
 * both; a change of count, width or bar size ends in Relayout.
 */
#include "sharedforms/PanelBar.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

TPanelBar::TPanelBar(QWidget* parent, int panelCount) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFixedHeight(fontMetrics().height() + 6);
  SetPanelCount(panelCount);
}

void TPanelBar::SetPanelCount(int n) {
  // At least one panel stays, so 0 or a negative count gives one.
  n = std::max(1, n);
  while (PanelCount() > n) {
    delete panels_.back();
    panels_.pop_back();
    widths_.pop_back();
  }
  while (PanelCount() < n) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(3, 0, 3, 0);
    label->setObjectName(QStringLiteral("panel%1").arg(PanelCount()));
    // A child added to a bar already on screen stays hidden until it is shown.
    label->show();
    panels_.push_back(label);
    widths_.push_back(50);
  }
  Relayout();
}

void TPanelBar::SetPanelText(int i, const QString& text) {
  if (i >= 0 && i < PanelCount()) panels_[i]->setText(text);
}

QString TPanelBar::PanelText(int i) const {
  return i >= 0 && i < PanelCount() ? panels_[i]->text() : QString();
}

void TPanelBar::SetPanelWidth(int i, int width) {
  if (i < 0 || i >= PanelCount()) return;
  widths_[i] = std::max(0, width);
  Relayout();
}

int TPanelBar::PanelWidth(int i) const { return i >= 0 && i < PanelCount() ? widths_[i] : 0; }

void TPanelBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Relayout();
}

// Panels take their widths from the left; the last one fills what is left.
void TPanelBar::Relayout() {
  int x = 0;
  const int h = height();
  for (int i = 0; i < PanelCount(); ++i) {
    const bool last = i + 1 == PanelCount();
    // With a bar 300 wide and widths 200 and 50, the last panel gets max(50, 300 - 200) = 100; in
    // a bar 220 wide it keeps 50 and runs past the edge.
    const int w = last ? std::max(widths_[i], width() - x) : widths_[i];
    panels_[i]->setGeometry(x, 0, w, h);
    x += w;
  }
}
