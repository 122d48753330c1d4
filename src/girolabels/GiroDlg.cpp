#include "girolabels/GiroDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>
#include <memory>

#include "girolabels/GiroPrint.h"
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

constexpr int kMemoTextLimit = 1201;
constexpr int kMemoAdrLimit = 321;

QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }
QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }

// A memo's text as stored, cut to max bytes.
std::string MemoText(const TLimitedMemo* memo, std::size_t max) { return StoredMemoText(memo->toPlainText(), max); }

std::string EditText(const QLineEdit* edit, std::size_t max) {
  std::string s = CleanEnteredText(edit->text());
  if (s.size() > max) s.resize(max);
  return s;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, int max) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setMaxLength(max);
  return e;
}

void SetFont(QWidget* w, const TFontRec& rec) {
  QFont f = w->font();
  SetFontFromRec(rec, f);
  w->setFont(f);
}

}  // namespace

std::string GiroAmountText(Tgirotyp kind, int amount) {
  if (amount == 0 && kind != Tgirotyp::bankgiro) return {};
  return IntToStrW(amount, 0);
}

int GiroAmountValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0;
  long long v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + (ch - '0');
    if (v > std::numeric_limits<int>::max()) return 0;
  }
  return static_cast<int>(v);
}

TGiroDlg::TGiroDlg(QWidget* owner, Tgirotyp girokd, const Names& n, const char* caption, int amountMax,
                   int amountStep)
    : TCheckedOkDlg(owner), kind(girokd), copy(GiroRec) {
  setWindowTitle(U(caption));

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Memo2 = new TLimitedMemo(this);
  Memo2->setObjectName(n.gtxt);
  Memo1 = new TLimitedMemo(this);
  Memo1->setObjectName(n.gadrtxt);
  if (n.referens) Edit1 = NewEdit(this, n.referens, 30);
  Edit2 = NewEdit(this, n.tillG, 30);
  Edit3 = NewEdit(this, n.mottagare, 30);
  Edit4 = NewEdit(this, n.egetKonto, 30);
  Edit5 = NewEdit(this, n.lnr, 2);
  SpinEdit2 = new QSpinBox(this);
  SpinEdit2->setObjectName(n.amount);
  SpinEdit2->setRange(0, amountMax);
  SpinEdit2->setSingleStep(amountStep);
  SpinEdit2->setToolTip(U("belopp i hela kronor"));
  kopior = new QGroupBox(U("kopior"), this);
  kopior->setObjectName("kopior");
  SpinEdit1 = new QSpinBox(kopior);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(1, 99);
  SpinEdit1->setValue(1);
  auto* kopiorLayout = new QVBoxLayout(kopior);
  kopiorLayout->addWidget(SpinEdit1);
  btnUtskrift = new QPushButton(U("utskrift"), this);
  btnUtskrift->setObjectName("btnUtskrift");
  BitBtn1 = new QPushButton(U("ok"), this);
  BitBtn1->setObjectName(n.ok);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(U("avbryt"), this);
  BitBtn2->setObjectName(n.cancel);
  StatusBar1 = NewStatusLine(this);

  auto* grid = new QGridLayout;
  auto label = [this](const char* text) { return new QLabel(U(text), this); };
  int row = 0;
  grid->addWidget(label("meddelande"), row, 0);
  grid->addWidget(Memo2, row++, 1, 1, 3);
  grid->addWidget(label("inbetalare"), row, 0);
  grid->addWidget(Memo1, row++, 1, 1, 3);
  if (Edit1) {
    grid->addWidget(label("referens (OCR)"), row, 0);
    grid->addWidget(Edit1, row++, 1, 1, 3);
  }
  grid->addWidget(label("till gironummer"), row, 0);
  grid->addWidget(Edit2, row++, 1, 1, 3);
  grid->addWidget(label("mottagare"), row, 0);
  grid->addWidget(Edit3, row, 1);
  grid->addWidget(label("littera"), row, 2);
  grid->addWidget(Edit5, row++, 3);
  grid->addWidget(label("från konto"), row, 0);
  grid->addWidget(Edit4, row++, 1, 1, 3);
  grid->addWidget(label("att betala, kr"), row, 0);
  grid->addWidget(SpinEdit2, row++, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(kopior);
  buttons->addWidget(btnUtskrift);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttons);
  top->addWidget(StatusBar1);

  connect(BitBtn1, &QPushButton::clicked, this, &TGiroDlg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TGiroDlg::BitBtn2Click);
  connect(btnUtskrift, &QPushButton::clicked, this, &TGiroDlg::btnUtskriftClick);
  FormCreate();
}

void TGiroDlg::FormCreate() {
  const TPrinterEnv& env = EtikettSetting.Env;
  SetFont(Memo2, env.FontN);
  SetFont(Memo1, env.FontN);
  for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit5),
                     static_cast<QWidget*>(SpinEdit2)})
    if (w) SetFont(w, env.FontB);
  SetFont(Edit2, kind == Tgirotyp::plusgiro ? env.FontN : env.FontB);
  SetFont(Edit4, env.FontN);
  Memo2->setMaxLength(kMemoTextLimit);
  Memo1->setMaxLength(kMemoAdrLimit);
  Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo2->setTabChangesFocus(true);
  Memo1->setTabChangesFocus(true);
  Memo1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  // The memos show the stored texts with their own line breaks.
  Memo2->setPlainText(Q(LfText(GiroText(GiroRec))));
  Memo1->setPlainText(Q(LfText(GiroAdrText(GiroRec))));
  if (Edit1) Edit1->setText(Q(GiroRec.Referens.view()));
  Edit2->setText(Q(GiroRec.TillG.view()));
  Edit3->setText(Q(GiroRec.Mottagare.view()));
  Edit4->setText(Q(GiroRec.EgetKonto.view()));
  Edit5->setText(Q(GiroRec.Lnr.view()));
  SpinEdit2->setValue(GiroAmountValue(GiroRec.AttBetala.view()));
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { amountTouched_ = true; });
  ScaleForm(*this);
}

void TGiroDlg::Lock() {
  for (QWidget* w : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                     static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit5),
                     static_cast<QWidget*>(SpinEdit2), static_cast<QWidget*>(SpinEdit1),
                     static_cast<QWidget*>(btnUtskrift)})
    if (w) w->setEnabled(false);
  Memo2->setFocus();
}

void TGiroDlg::StoreFields() {
  SetGiroText(GiroRec, MemoText(Memo2, kGtxtMax));
  SetGiroAdrText(GiroRec, MemoText(Memo1, kGadrtxtMax));
  if (Edit1) GiroRec.Referens = EditText(Edit1, 30);
  GiroRec.TillG = EditText(Edit2, 30);
  GiroRec.Mottagare = EditText(Edit3, 30);
  GiroRec.EgetKonto = EditText(Edit4, 30);
  GiroRec.Lnr = EditText(Edit5, 2);
  // A stored amount that the control cannot show (too large for it, or
  // with öre) stays as it is unless the user changes the amount.
  const std::string stored = GiroRec.AttBetala.str();
  const bool shownExactly = stored.find_first_not_of("0123456789") == std::string::npos &&
                            GiroAmountValue(stored) == SpinEdit2->value();
  const bool keep = !amountTouched_ && !stored.empty() && !shownExactly;
  if (!keep) GiroRec.AttBetala = GiroAmountText(kind, SpinEdit2->value());
}

bool TGiroDlg::Check() {
  const std::string key = StoredGiroKey(EditText(Edit3, 30), EditText(Edit5, 2));
  if (GiroOpen && GiroKeyExists(key)) {
    Refuse(W("Mottagare och littera finns redan registrerad. \"") + key + W("\" Måste vara unik."), Edit3);
    return false;
  }
  for (QLineEdit* edit : {Edit2, Edit4}) {
    if (!Mod10Check(EditText(edit, 30))) {
      Refuse(W("fel på gironummer"), edit);
      return false;
    }
  }
  return true;
}

void TGiroDlg::BitBtn1Click() {
  if (!Check()) {
    platform::Beep(0, 0);
    return;
  }
  StoreFields();
  CloseWithOk();
}

void TGiroDlg::reject() {
  GiroRec = copy;
  QDialog::reject();
}

void TGiroDlg::btnUtskriftClick() {
  StoreFields();
  const int n = SpinEdit1->value();
  if (n < 1) return;
  if (!StartGiroPrint("giroblanketter", this)) {
    StopGiroPrint();
    return;
  }
  PrStatus1("utskrift av giroblanketter");
  for (int i = 1; i <= n && !GiroPrintAborted(); ++i) {
    PrShowCount(i, n);
    PrintGiro(kind);
  }
  StopGiroPrint();
}

TplusgiroDlg::TplusgiroDlg(QWidget* owner, Tgirotyp girokd)
    : TGiroDlg(owner, girokd,
               {"Memo2", "Memo1", nullptr, "Edit2", "Edit3", "Edit4", "Edit5", "SpinEdit2", "BitBtn1", "BitBtn2"},
               "plusgiroblankett", 999999, 5) {
  setObjectName("TplusgiroDlg");
}

TpostgiroDlg::TpostgiroDlg(QWidget* owner, Tgirotyp girokd)
    : TGiroDlg(owner, girokd,
               {"Memo2", "Memo1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "SpinEdit2", "BitBtn1", "BitBtn2"},
               "postgiroblankett", 9999, 1) {
  setObjectName("TpostgiroDlg");
}

TbankgiroDlg::TbankgiroDlg(QWidget* owner, Tgirotyp girokd)
    : TGiroDlg(owner, girokd,
               {"girotext", "giroadress", nullptr, "tillgiro", "tillnamn1", "frombankgiro", "tillnamn2", "attbetala",
                "okBtn", "cancelBtn"},
               "bankgiro", 999999, 5) {
  setObjectName("TbankgiroDlg");
}

std::unique_ptr<TGiroDlg> CreateGiroDlg(QWidget* owner, Tgirotyp kind) {
  switch (kind) {
    case Tgirotyp::plusgiro: return std::make_unique<TplusgiroDlg>(owner, kind);
    case Tgirotyp::postgiro: return std::make_unique<TpostgiroDlg>(owner, kind);
    case Tgirotyp::bankgiro: return std::make_unique<TbankgiroDlg>(owner, kind);
    default: return nullptr;
  }
}

int EditGiroForm(QWidget* owner, Tgirotyp kind, bool locked, TGiroRec& giro) {
  if (kind != Tgirotyp::plusgiro && kind != Tgirotyp::postgiro && kind != Tgirotyp::bankgiro) return 0;
  GiroRec = giro;
  std::unique_ptr<TGiroDlg> dlg = CreateGiroDlg(owner, kind);
  const TGiroRec second = GiroRec;
  if (locked) dlg->Lock();
  const int result = platform::ShowModal(*dlg) == QDialog::Accepted ? 1 : 2;
  if (result != 1) GiroRec = second;
  dlg.reset();
  giro = GiroRec;
  return result;
}
