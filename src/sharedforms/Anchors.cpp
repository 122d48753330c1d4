/*
 * Keeps controls at recorded distances from their parent's right and bottom edges. Anchor and
 * Refresh measure the distances, and the event filter has Apply use them at each resize of the
 * parent. A control moved by other code needs a Refresh, or the next resize puts its anchored
 * edges back.
 */
#include "sharedforms/Anchors.h"

#include <QEvent>
#include <QWidget>

TAnchors::TAnchors(QWidget* parent) : QObject(parent), parent_(parent) {
  parent_->installEventFilter(this);
}

void TAnchors::Record(Entry& e) {
  const QRect g = e.control->geometry();
  e.right = parent_->width() - (g.x() + g.width());
  e.bottom = parent_->height() - (g.y() + g.height());
}

void TAnchors::Anchor(QWidget* control, unsigned sides) {
  if (!control) return;
  for (Entry& e : entries_) {
    if (e.control == control) {
      e.sides = sides;
      Record(e);
      return;
    }
  }
  entries_.push_back({control, sides, 0, 0});
  Record(entries_.back());
}

void TAnchors::Refresh() {
  for (Entry& e : entries_)
    if (e.control) Record(e);
}

void TAnchors::Apply() {
  for (const Entry& e : entries_) {
    if (!e.control) continue;
    QRect g = e.control->geometry();
    if (e.sides & akRight) {
      // A control at x 300, 80 wide, in a parent of 400 has a distance of 20. At a parent width of
      // 500 it moves to x 400, or with akLeft as well widens to 180.
      const int right = parent_->width() - e.right;
      if (e.sides & akLeft) g.setWidth(std::max(0, right - g.x()));
      else g.moveLeft(right - g.width());
    }
    if (e.sides & akBottom) {
      const int bottom = parent_->height() - e.bottom;
      if (e.sides & akTop) g.setHeight(std::max(0, bottom - g.y()));
      else g.moveTop(bottom - g.height());
    }
    e.control->setGeometry(g);
  }
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent_ && event->type() == QEvent::Resize) Apply();
  return QObject::eventFilter(watched, event);
}
