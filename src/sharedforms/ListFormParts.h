// The parts the pick list and the register list form share: the one-panel
// status bar at their foot and the look of the list the records show in.
#pragma once

#include <QFont>
#include <QString>
#include <string>

class QStatusBar;
class QWidget;

// A status bar without size grip holding one plain-text panel named
// "StatusPanel"; the bar itself is named "StatusBar1".
QStatusBar* NewPanelStatusBar(QWidget* parent);
// Shows a Windows-1252 text in the panel.
void SetPanelStatus(QStatusBar* bar, const std::string& w1252);
QString PanelStatus(const QStatusBar* bar);

// The fixed-pitch font the record lines are laid out for: their columns
// are padded with spaces.
QFont RecordListFont();
// The pale yellow background of the record lists.
void SetRecordListBackground(QWidget* list);
