/*
 * Opens addresses through the desktop and gives a clickable label its hover look, remembering the
 * cursor and text colour it had on entry for the way out.
 */
#include "sharedforms/LinkLabel.h"

#include <QMouseEvent>

#include "runtime/ESmall.h"
#include "sharedforms/FormSeams.h"

void OpenAddressOrBeep(const std::string& target) {
  if (!formseams::OpenWithDesktop(target)) ErrorBeep();
}

TLinkLabel::TLinkLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(caption);
  adjustSize();
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  // onClick may be empty, and calling an empty std::function would throw, so it is tested first.
  if (event->button() == Qt::LeftButton && onClick) onClick();
  QLabel::mousePressEvent(event);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
  savedCursor_ = cursor();
  // Saved before the maroon is set, else leaveEvent would restore maroon.
  savedColor_ = palette().color(QPalette::WindowText);
  setCursor(Qt::PointingHandCursor);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, QColor(128, 0, 0));
  setPalette(p);
  QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
  setCursor(savedCursor_);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, savedColor_);
  setPalette(p);
  QLabel::leaveEvent(event);
}
