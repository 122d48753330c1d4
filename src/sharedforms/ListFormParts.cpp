/*
 * Builds the one-panel status bar and sets the font and background of record lists; the text
 * functions find the panel again by its object name, so callers keep only the bar.
 */
#include "sharedforms/ListFormParts.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QStatusBar>

#include "platform/CodePage.h"

namespace {
// Gives nullptr for a bar without a StatusPanel label; SetPanelStatus then does nothing and
// PanelStatus returns an empty text.
QLabel* Panel(const QStatusBar* bar) { return bar->findChild<QLabel*>(QStringLiteral("StatusPanel")); }
}  // namespace

QStatusBar* NewPanelStatusBar(QWidget* parent) {
  auto* bar = new QStatusBar(parent);
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  auto* panel = new QLabel(bar);
  panel->setObjectName(QStringLiteral("StatusPanel"));
  panel->setTextFormat(Qt::PlainText);
  bar->addWidget(panel, 1);
  return bar;
}

void SetPanelStatus(QStatusBar* bar, const std::string& w1252) {
  if (QLabel* panel = Panel(bar)) panel->setText(platform::W1252ToQString(w1252));
}

QString PanelStatus(const QStatusBar* bar) {
  const QLabel* panel = Panel(bar);
  return panel ? panel->text() : QString();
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
