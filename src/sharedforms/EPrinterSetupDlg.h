// The printer set-up dialog of the settings: a choice among the system's
// printers and the PDF printer, with the page orientation.
//
// The dialog only chooses; ChoosePrinter stores the choice into a printer
// environment the way every other printer choice is stored.
#pragma once

#include <QDialog>

#include "runtime/PrinterEnv.h"

class QListWidget;
class QRadioButton;
class QPushButton;

class TEPrinterSetupDlg : public QDialog {
  Q_OBJECT

 public:
  // Lists the printers with current (a queue name) chosen, else the first.
  TEPrinterSetupDlg(QWidget* parent, const QString& current, bool landscape);

  QString ChosenPrinter() const;
  bool Landscape() const;

  QListWidget* printerList = nullptr;
  QRadioButton* portrait = nullptr;
  QRadioButton* landscapeButton = nullptr;
  QPushButton* okBtn = nullptr;
  QPushButton* cancelBtn = nullptr;
};

// Selects env's printer (the default printer when that fails), lets the user
// choose in the printer set-up dialog, and on OK stores the printer then
// chosen into env: device mode, the three names and the device-names block.
// The fonts, Kolumner and the page set-up stay. False when cancelled.
bool ChoosePrinter(QWidget* parent, TPrinterEnv& env);
