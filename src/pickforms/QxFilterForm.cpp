#include "pickforms/QxFilterForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "clubdata/QXBuffers.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/EnteredText.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FieldLength.h"
#include "sharedforms/FormScaling.h"

namespace {
QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }
}  // namespace

TFilterDlg::TFilterDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FilterDlg"));
  setWindowTitle(QStringLiteral("filter "));
  BuildComponents();
  FormCreate();
}

void TFilterDlg::BuildComponents() {
  auto* layout = new QVBoxLayout(this);
  auto* boxes = new QGroupBox(U("avgiftskategorier"), this);
  auto* boxLayout = new QVBoxLayout(boxes);
  for (std::size_t i = 0; i < cb.size(); ++i) {
    cb[i] = new QCheckBox(boxes);
    cb[i]->setObjectName(QStringLiteral("cb%1").arg(i + 1));
    boxLayout->addWidget(cb[i]);
  }
  layout->addWidget(boxes);

  rgFilter = new QGroupBox(QStringLiteral("filter"), this);
  rgFilter->setObjectName(QStringLiteral("rgFilter"));
  rgGroup = new QButtonGroup(this);
  auto* rgLayout = new QVBoxLayout(rgFilter);
  const char* items[] = {"kategorier", "aktiva medlemmar", "funktionärer", "personnummer"};
  for (int i = 0; i < 4; ++i) {
    auto* rb = new QRadioButton(U(items[i]), rgFilter);
    rb->setObjectName(QStringLiteral("rgFilter%1").arg(i));
    rgGroup->addButton(rb, i);
    rgLayout->addWidget(rb);
    rgItems[static_cast<std::size_t>(i)] = rb;
  }
  layout->addWidget(rgFilter);

  auto* persRow = new QHBoxLayout;
  auto* persLabel = new QLabel(U("födelseår (<, > eller = och två siffror)"), this);
  persLabel->setTextFormat(Qt::PlainText);
  pnummer = new QLineEdit(this);
  pnummer->setObjectName(QStringLiteral("pnummer"));
  LimitToField(pnummer, 3);
  persRow->addWidget(persLabel);
  persRow->addWidget(pnummer);
  layout->addLayout(persRow);

  AddOkCancelRow(layout, this, BitBtn1, BitBtn2);

  connect(BitBtn1, &QPushButton::clicked, this, &TFilterDlg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFilterDlg::FormCreate() {
  const InfoRec& info = Buf::InfoRec;
  bool anyCategory = false;
  for (int i = 1; i <= 5; ++i) {
    QCheckBox* box = cb[static_cast<std::size_t>(i - 1)];
    box->setText(platform::W1252ToQString(info.Category[i].Name.view()));
    box->setChecked(info.Category[i].filter != 0);
    anyCategory = anyCategory || info.Category[i].filter != 0;
  }
  int item = -1;
  if (anyCategory) item = 0;
  if (info.xfilter[1] != 0) item = 1;
  if (info.xfilter[2] != 0) item = 2;
  if (!info.persfilter.empty()) item = 3;
  if (item >= 0) rgItems[static_cast<std::size_t>(item)]->setChecked(true);
  shownItem_ = item;
  pnummer->setText(platform::W1252ToQString(info.persfilter.view()));
  ScaleForm(*this);
}

int TFilterDlg::Selected() const { return rgGroup->checkedId(); }

void TFilterDlg::BitBtn1Click() {
  InfoRec& info = Buf::InfoRec;
  for (int i = 1; i <= 5; ++i) info.Category[i].filter = cb[static_cast<std::size_t>(i - 1)]->isChecked() ? 1 : 0;
  // The item shown at opening is only a summary of several settings (the
  // last of them wins), so the member-kind filters follow the radio group
  // only when the user chose another item.
  const int item = Selected();
  if (item != shownItem_) {
    info.xfilter[1] = item == 1 ? 1 : 0;
    info.xfilter[2] = item == 2 ? 1 : 0;
  }
  std::string pers = CleanEnteredText(pnummer->text());
  if (pers.size() > 3) pers.resize(3);
  info.persfilter = pers;
  accept();
}

bool ExecFilterDlg(QWidget* owner) {
  TFilterDlg dlg(owner);
  return platform::ShowModal(dlg) == QDialog::Accepted;
}
