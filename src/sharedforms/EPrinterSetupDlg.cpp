#include "sharedforms/EPrinterSetupDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/CodePage.h"
#include "platform/Printers.h"
#include "platform/Ui.h"
#include "sharedforms/DialogParts.h"

TEPrinterSetupDlg::TEPrinterSetupDlg(QWidget* parent, const QString& current, bool landscape)
    : QDialog(parent) {
  setObjectName(QStringLiteral("EPrinterSetupDialog"));
  setWindowTitle(QStringLiteral("skrivare"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Välj skrivare:"), this));
  printerList = new QListWidget(this);
  printerList->setObjectName(QStringLiteral("printerList"));
  for (const platform::PrinterDescription& p : platform::Printers()) printerList->addItem(p.name);
  const auto found = printerList->findItems(current, Qt::MatchExactly);
  printerList->setCurrentRow(found.isEmpty() ? 0 : printerList->row(found.front()));
  layout->addWidget(printerList);

  auto* orientation = new QHBoxLayout;
  portrait = new QRadioButton(QStringLiteral("stående"), this);
  portrait->setObjectName(QStringLiteral("portrait"));
  landscapeButton = new QRadioButton(QStringLiteral("liggande"), this);
  landscapeButton->setObjectName(QStringLiteral("landscape"));
  (landscape ? landscapeButton : portrait)->setChecked(true);
  orientation->addWidget(portrait);
  orientation->addWidget(landscapeButton);
  orientation->addStretch();
  layout->addLayout(orientation);

  AddOkCancelRow(layout, this, okBtn, cancelBtn);
  connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(printerList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString TEPrinterSetupDlg::ChosenPrinter() const {
  const QListWidgetItem* item = printerList->currentItem();
  return item ? item->text() : QString();
}

bool TEPrinterSetupDlg::Landscape() const { return landscapeButton->isChecked(); }

namespace {

bool EnvLandscape(const TPrinterEnv& env) {
  return env.DevModeValid && GetI16(env.DevMode, devmode::Orientation) == 2;
}

}  // namespace

bool ChoosePrinter(QWidget* parent, TPrinterEnv& env) {
  if (!SelectEnvPrinter(env)) SetPrinterChecked("", "", "", nullptr);
  const QString current = platform::CurrentPrinterDescription().name;
  TEPrinterSetupDlg dialog(parent, current, EnvLandscape(env));
  if (platform::ShowModal(dialog) != QDialog::Accepted) return false;
  const platform::PrinterDescription* chosen = platform::FindPrinter(dialog.ChosenPrinter());
  if (chosen == nullptr) return false;
  // The fonts and the report columns stay: they belong to the setting.
  FillEnvFromPrinter(env, *chosen, chosen->defaultPageSize, dialog.Landscape());
  SelectEnvPrinter(env);
  return true;
}
