#include "girolabels/EtikettDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "girolabels/EtikettPrint.h"
#include "girolabels/MemoText.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "runtime/EnteredText.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"
#include "sharedforms/AdressDlg.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/ERapport.h"
#include "sharedforms/FormScaling.h"

namespace {

constexpr int kEtkMax = 240;

QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }
QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }

// The filter of every picture type Qt reads.
QString PictureFilter() {
  QStringList patterns;
  for (const QByteArray& f : QImageReader::supportedImageFormats()) patterns << "*." + QString::fromLatin1(f);
  return U("Bilder") + " (" + patterns.join(' ') + ");;" + U("Alla filer") + " (*)";
}

bool IsBmp(const std::string& w1252Path) {
  return QFileInfo(Q(w1252Path)).suffix().compare(QStringLiteral("bmp"), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::string EtikettFromMemo(const QString& text) { return StoredMemoText(text, kEtkMax); }

TEtikettDlg::TEtikettDlg(QWidget* owner) : TCheckedOkDlg(owner), copy(EtikettRec) {
  setObjectName("TEtikettDlg");
  setWindowTitle(U("etikett"));
  etikettMemo = new TLimitedMemo(this);
  etikettMemo->setObjectName("etikettMemo");
  etikettMemo->setTabChangesFocus(true);
  Image1 = new QPushButton(this);
  Image1->setObjectName("Image1");
  Image1->setToolTip(U("klicka för att välja bild för etikett"));
  Image1->setText(U("bild..."));
  Image1->setMinimumSize(120, 80);
  Edit1 = new QSpinBox(this);
  Edit1->setObjectName("Edit1");
  Edit1->setRange(0, 999);
  Edit1->setValue(1);
  NewOkCancel(this, BitBtn1, BitBtn2);
  BitBtn1->setDefault(true);
  printbtn = new QPushButton(U("S&kriv"), this);
  printbtn->setObjectName("printbtn");
  printbtn->setToolTip(U("skriv ut valda etiketter"));
  StatusBar1 = NewStatusLine(this);

  auto* body = new QHBoxLayout;
  body->addWidget(etikettMemo, 1);
  body->addWidget(Image1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QLabel(U("antal"), this));
  buttons->addWidget(Edit1);
  buttons->addWidget(printbtn);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(body);
  top->addLayout(buttons);
  top->addWidget(StatusBar1);

  connect(BitBtn1, &QPushButton::clicked, this, &TEtikettDlg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TEtikettDlg::BitBtn2Click);
  connect(printbtn, &QPushButton::clicked, this, &TEtikettDlg::printbtnClick);
  connect(Image1, &QPushButton::clicked, this, &TEtikettDlg::Image1Click);
  FormCreate();
}

void TEtikettDlg::FormCreate() {
  etikettMemo->setMaxLength(kEtkMax);
  QFont f = etikettMemo->font();
  SetFontFromRec(EtikettSetting.Env.FontN, f);
  etikettMemo->setFont(f);
  ShowPicture();
  resize(460, 220);
  ScaleForm(*this);
  etikettMemo->setPlainText(Q(LfText(EtikettRec.Etk.view())));
  etikettMemo->setFocus();
}

void TEtikettDlg::TakeMemo() { EtikettRec.Etk = EtikettFromMemo(etikettMemo->toPlainText()); }

void TEtikettDlg::BitBtn1Click() {
  const std::string text = EtikettFromMemo(etikettMemo->toPlainText());
  const std::string key = StoredEtikettKey(text);
  if (EtikettOpen && EtikettKeyExists(key)) {
    Refuse(W("En etikett med första raden \"") + key + W("\" finns redan. Måste vara unik."), etikettMemo);
    return;
  }
  EtikettRec.Etk = text;
  CloseWithOk();
}

void TEtikettDlg::reject() {
  EtikettRec = copy;
  QDialog::reject();
}

void TEtikettDlg::printbtnClick() {
  TakeMemo();
  const int n = Edit1->value();
  if (n < 1) return;
  if (StartEtikettPrint("etiketter", this))
    for (int i = 1; i <= n; ++i) {
      PrShowCount(i, n);
      PrintEtikettSheet(PrintEtikett, &EtikettRec.Etk, "", 0);
    }
  StopEtikettPrint();
}

void TEtikettDlg::ShowPicture() {
  std::string name;
  if (!GetEtikettPicture(EtikettRec.Etk.view(), name)) {
    Image1->setIcon(QIcon());
    return;
  }
  const QString path = QString::fromStdString(platform::W1252ToUtf8(name));
  const QPixmap pixmap(path);
  if (!name.empty() && QFileInfo::exists(path) && !pixmap.isNull()) {
    Image1->setIcon(QIcon(pixmap));
    Image1->setIconSize(Image1->size());
    return;
  }
  ErrorBeep();
  StatusBar1->setText(U("kan ej ladda filen \"") + Q(name) + "\"");
}

void TEtikettDlg::Image1Click() {
  std::string current;
  GetEtikettPicture(EtikettRec.Etk.view(), current);
  const QFileInfo info(Q(current));
  const std::string folder = current.empty() ? std::string() : platform::QStringToW1252(info.absolutePath());
  for (;;) {
    platform::ChooserRequest request;
    request.kind = platform::ChooserKind::OpenFile;
    request.parent = this;
    request.title = U("Välj bild");
    request.folder = folder;
    request.fileName = current;
    request.filter = PictureFilter();
    request.defaultSuffix = QStringLiteral("bmp");
    const std::optional<std::string> chosen = platform::Choose(request);
    if (!chosen) break;
    if (!IsBmp(*chosen)) continue;
    // A name the label text cannot hold in its code page cannot be stored.
    if (Q(*chosen).contains(QChar::ReplacementCharacter) || chosen->find('?') != std::string::npos) {
      ErrorBeep();
      StatusBar1->setText(U("filnamnet kan inte sparas i etiketten"));
      break;
    }
    std::string text = "BITMAP" + *chosen;
    if (text.size() > kEtkMax) text.resize(kEtkMax);
    EtikettRec.Etk = text;
    etikettMemo->setPlainText(Q(text));
    break;
  }
  ShowPicture();
}
