#include "sharedforms/ListFormParts.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QStatusBar>

#include "platform/CodePage.h"
#include "sharedforms/PanelBar.h"

namespace {

// The status panel keeps within its bar: a text longer than the room is
// shown shortened with "…" and whole in the tool tip, at every width.
class TStatusPanel final : public QLabel {
 public:
  explicit TStatusPanel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  void SetFull(const QString& text) {
    full_ = text;
    ShowFull();
  }
  const QString& Full() const { return full_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    ShowFull();
  }

 private:
  void ShowFull() { ShowElidedText(this, full_); }

  QString full_;
};

TStatusPanel* Panel(const QStatusBar* bar) {
  return dynamic_cast<TStatusPanel*>(bar->findChild<QLabel*>(QStringLiteral("StatusPanel")));
}

}  // namespace

QStatusBar* NewPanelStatusBar(QWidget* parent) {
  auto* bar = new QStatusBar(parent);
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  auto* panel = new TStatusPanel(bar);
  panel->setObjectName(QStringLiteral("StatusPanel"));
  bar->addWidget(panel, 1);
  return bar;
}

void SetPanelStatus(QStatusBar* bar, const std::string& w1252) {
  if (TStatusPanel* panel = Panel(bar)) panel->SetFull(platform::W1252ToQString(w1252));
}

QString PanelStatus(const QStatusBar* bar) {
  const TStatusPanel* panel = Panel(bar);
  return panel ? panel->Full() : QString();
}

QFont RecordListFont() {
  QFont font(QStringLiteral("Courier New"));
  // The hint steers Qt to a typewriter face when Courier New is not installed.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

void SetRecordListBackground(QWidget* list) {
  QPalette pal = list->palette();
  pal.setColor(QPalette::Base, QColor(255, 255, 225));
  list->setPalette(pal);
}
