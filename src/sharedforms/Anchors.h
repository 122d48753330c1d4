// Anchoring of absolutely placed controls: a control anchored to the right
// or bottom edge of its parent keeps its distance to that edge when the
// parent is resized; anchored to both opposite edges it stretches.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <vector>

class QWidget;

enum AnchorSide : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

class TAnchors : public QObject {
  Q_OBJECT
 public:
  explicit TAnchors(QWidget* parent);

  // Records the control's present distances to the parent's edges.
  void Anchor(QWidget* control, unsigned sides);
  // Records every anchored control's distances again (after a re-layout).
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> control;
    unsigned sides;
    int right;   // distance from the parent's right edge to the control's
    int bottom;  // distance from the parent's bottom edge to the control's
  };
  void Record(Entry& e);
  void Apply();

  QWidget* parent_;
  std::vector<Entry> entries_;
};
