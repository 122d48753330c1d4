// A label that opens an address when clicked. While the mouse is over it,
// it shows the hand cursor and maroon text; leaving restores both.
#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <functional>
#include <string>

// Opens a web or mail address (or a document) with the desktop; sounds the
// beep when that fails.
void OpenAddressOrBeep(const std::string& target);

class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  TLinkLabel(const QString& caption, QWidget* parent);

  // Runs on a left click.
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QCursor savedCursor_;
  QColor savedColor_;
};
