#include "sharedforms/PanelBar.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>
#include <numeric>

TPanelBar::TPanelBar(QWidget* parent, int panelCount) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFixedHeight(fontMetrics().height() + 6);
  SetPanelCount(panelCount);
}

void TPanelBar::SetPanelCount(int n) {
  n = std::max(1, n);
  while (PanelCount() > n) {
    delete panels_.back();
    panels_.pop_back();
    texts_.pop_back();
    widths_.pop_back();
  }
  while (PanelCount() < n) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(3, 0, 3, 0);
    label->setObjectName(QStringLiteral("panel%1").arg(PanelCount()));
    label->show();
    panels_.push_back(label);
    texts_.emplace_back();
    widths_.push_back(50);
  }
  Relayout();
}

void TPanelBar::SetPanelText(int i, const QString& text) {
  if (i < 0 || i >= PanelCount()) return;
  texts_[i] = text;
  // A shared first panel may need other widths for its new text.
  if (!shares_.empty()) Relayout();
  else ShowText(i);
}

QString TPanelBar::PanelText(int i) const { return i >= 0 && i < PanelCount() ? texts_[i] : QString(); }

void TPanelBar::SetPanelWidth(int i, int width) {
  if (i < 0 || i >= PanelCount()) return;
  widths_[i] = std::max(0, width);
  Relayout();
}

int TPanelBar::PanelWidth(int i) const {
  return i >= 0 && i < PanelCount() ? panels_[i]->width() : 0;
}

void TPanelBar::SetPanelShares(const std::vector<int>& shares) {
  shares_ = shares;
  shares_.resize(shares.empty() ? 0 : panels_.size(), 0);
  Relayout();
}

int TPanelBar::NeededWidth(int i) const {
  if (i < 0 || i >= PanelCount()) return 0;
  const QLabel* label = panels_[i];
  const QMargins m = label->contentsMargins();
  return label->fontMetrics().horizontalAdvance(texts_[i]) + m.left() + m.right() + 2 * label->frameWidth() +
         2 * label->margin() + 1;
}

void TPanelBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Relayout();
}

void TPanelBar::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::FontChange) Relayout();
}

// Panels take their widths from the left; the last one fills what is left.
void TPanelBar::Relayout() {
  const int n = PanelCount();
  std::vector<int> w = widths_;
  if (!shares_.empty()) {
    const int parts = std::max(1, std::accumulate(shares_.begin(), shares_.end(), 0));
    const int unit = width() / parts;
    for (int i = 0; i < n; ++i) w[i] = shares_[i] * unit;
    // The newest text is shown whole while the bar has room for it.
    int extra = std::min(width(), NeededWidth(0)) - w[0];
    if (extra > 0) {
      w[0] += extra;
      for (int i = n - 1; i >= 1 && extra > 0; --i) {
        const int take = std::min(extra, w[i]);
        w[i] -= take;
        extra -= take;
      }
    }
  }
  int x = 0;
  const int h = height();
  for (int i = 0; i < n; ++i) {
    const bool last = i + 1 == n;
    // The last panel takes the rest of the bar and no more: a panel beyond
    // the bar's edge would cut its text there without the "…".
    const int pw = last ? std::max(0, width() - x) : w[i];
    panels_[i]->setGeometry(x, 0, pw, h);
    x += pw;
    ShowText(i);
  }
}

void TPanelBar::ShowText(int i) { ShowElidedText(panels_[i], texts_[i]); }

void ShowElidedText(QLabel* label, const QString& text) {
  const int room = label->contentsRect().width();
  const bool fits = label->fontMetrics().horizontalAdvance(text) <= room;
  label->setText(fits ? text : label->fontMetrics().elidedText(text, Qt::ElideRight, room));
  label->setToolTip(fits ? QString() : text);
}
