#include "sharedforms/EKonfigDlg.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/PrintCanvas.h"
#include "platform/Ui.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/EnteredText.h"
#include "runtime/GloDefs.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/EPrinterSetupDlg.h"
#include "sharedforms/FormScaling.h"

namespace {

// What the window's frame and margins take beside a tab bar.
constexpr int kScreenEdge = 80;

QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }
QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }

QLineEdit* NewEdit(QWidget* parent, const char* name, int maxLength, const char* hint = nullptr) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxLength);
  if (hint) edit->setToolTip(U(hint));
  return edit;
}

QSpinBox* NewSpin(QWidget* parent, const char* name, int lo, int hi, const char* hint = nullptr) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(lo, hi);
  if (hint) spin->setToolTip(U(hint));
  return spin;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
  auto* button = new QPushButton(U(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  if (hint) button->setToolTip(U(hint));
  return button;
}

// A setting's name for its tab: the stored name, or its number when empty.
QString TabText(const std::string& name, int n) {
  return name.empty() ? QString::number(n) : Q(name);
}

TFontRec& EnvFont(TPrinterEnv& env, int which) {
  return which == 0 ? env.FontB : which == 1 ? env.FontN : env.FontS;
}

// Text typed into an edit, as it is stored: cleaned and cut to the field.
std::string Typed(const QLineEdit* edit, std::size_t cap) {
  std::string text = CleanEnteredText(edit->text());
  if (text.size() > cap) text.resize(cap);
  return text;
}

// A picture file name the dialog accepts: a JPEG by its extension, in any
// case (cameras write ".JPG").
bool IsJpegName(const std::string& w1252) {
  const std::string lower = LowerStr(w1252);
  return lower.size() > 4 && (lower.ends_with(".jpg") || lower.ends_with(".jpeg"));
}

}  // namespace

TEKonfigDlg::TEKonfigDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TEKonfigDlg"));
  setWindowTitle(U("inställningar"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(U("datornnamn"), this));
  datornamn = NewEdit(this, "datornamn", 31, "datornnamnet visas vid vissa utskrifter , filskapning mm,");
  top->addWidget(datornamn, 1);
  BitBtn1 = NewButton(this, "BitBtn1", "OK", "acceptera ändringarna och återvänd");
  BitBtn1->setDefault(true);
  top->addWidget(BitBtn1);
  layout->addLayout(top);

  KonfigPageControl = new QTabWidget(this);
  KonfigPageControl->setObjectName(QStringLiteral("KonfigPageControl"));
  KonfigPageControl->addTab(BuildRapportPage(), U("rapporter"));
  KonfigPageControl->addTab(BuildEtikettPage(), U("etiketter"));
  layout->addWidget(KonfigPageControl, 1);

  StatusBarEKonfig = new QStatusBar(this);
  StatusBarEKonfig->setObjectName(QStringLiteral("StatusBarEKonfig"));
  StatusBarEKonfig->setSizeGripEnabled(false);
  layout->addWidget(StatusBarEKonfig);

  // Only messages of the dialog's own work reach its status bar.
  lastShown_ = MyMsg.str();
  // The first state is set before any signal is connected, so that no tab
  // change saves unfilled controls over a setting.
  datornamn->setText(Q(Konfig.Datornamn.str()));
  rapportTab_ = std::clamp<int>(Konfig.AktUtskrift, 1, kSettingCount) - 1;
  etikettTab_ = std::clamp<int>(Konfig.AktEtikett, 1, kSettingCount) - 1;
  RapportTabControl->setCurrentIndex(rapportTab_);
  EtikettTabControl->setCurrentIndex(etikettTab_);
  KonfigPageControl->setCurrentIndex(KonfigSenasteFlik(KonfigPageControl->count()) - 1);
  ScaleForm(*this);
  // In the scaled fonts: the captions stay whole and the printer names
  // readable (room for 24 letters).
  for (QPushButton* button : findChildren<QPushButton*>())
    if (!button->text().isEmpty()) button->setMinimumWidth(button->sizeHint().width());
  for (QLineEdit* printer : {RaSkrivarval, EtSkrivarval})
    printer->setMinimumWidth(24 * printer->fontMetrics().averageCharWidth());
  ShowAllSettingTabs();
  LoadRapport(rapportTab_ + 1);
  LoadEtikett(etikettTab_ + 1);
  RapportDlgButton1->setEnabled(false);
  etikettDlgBtn1->setEnabled(false);

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(RapportTabControl, &QTabBar::currentChanged, this, &TEKonfigDlg::RapportTabChanged);
  connect(EtikettTabControl, &QTabBar::currentChanged, this, &TEKonfigDlg::EtikettTabChanged);
  connect(KonfigPageControl, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 0) LoadRapport(rapportTab_ + 1);
    PaintTabs();
  });
  connect(RapportDlgButton2, &QPushButton::clicked, this, [this] { PrinterClick(false); });
  connect(etikettDlgBtn2, &QPushButton::clicked, this, [this] { PrinterClick(true); });
  for (int f = 0; f < 3; ++f) {
    connect(RaFontButtons[f], &QPushButton::clicked, this, [this, f] { FontClick(false, f); });
    connect(EtFontButtons[f], &QPushButton::clicked, this, [this, f] { FontClick(true, f); });
  }
  for (int i = 1; i <= 4; ++i)
    connect(PrBild[i], &QPushButton::clicked, this, [this, i] { PictureClick(i); });
  PaintTabs();
}

// The ten settings' tabs stand side by side without scrolling as far as the
// screen allows: the window widens for them.
void TEKonfigDlg::ShowAllSettingTabs() {
  const QScreen* screen = this->screen();
  const int room = screen ? screen->availableGeometry().width() - kScreenEdge : QWIDGETSIZE_MAX;
  for (QTabBar* bar : {RapportTabControl, EtikettTabControl})
    bar->setMinimumWidth(std::min(bar->sizeHint().width(), room));
}

QWidget* TEKonfigDlg::BuildRapportPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet1"));
  auto* layout = new QVBoxLayout(page);
  RapportTabControl = new QTabBar(page);
  RapportTabControl->setObjectName(QStringLiteral("RapportTabControl"));
  RapportTabControl->setToolTip(U("inställningar för rapporter och utskrifter"));
  RapportTabControl->setExpanding(false);
  RapportTabControl->setUsesScrollButtons(true);
  for (int n = 1; n <= kSettingCount; ++n) RapportTabControl->addTab(TabText(Konfig.UtskriftNamn[n].str(), n));
  layout->addWidget(RapportTabControl);

  auto* form = new QFormLayout;
  rapportnamn = NewEdit(page, "rapportnamn", 40, "namn för inställningen");
  fottext = NewEdit(page, "fottext", 64, "fottext vid rapportutskrifter");
  RaSkrivarval = NewEdit(page, "RaSkrivarval", 63, "visar vald skrivare för rapporten");
  RaSkrivarval->setReadOnly(true);
  form->addRow(U("namn"), rapportnamn);
  form->addRow(U("fottext"), fottext);
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(RaSkrivarval, 1);
  RapportDlgButton2 = NewButton(page, "RapportDlgButton2", "skrivare");
  RapportDlgButton1 = NewButton(page, "RapportDlgButton1", "utskriftsformat", "dialog för val av skirvare mm");
  printerRow->addWidget(RapportDlgButton2);
  printerRow->addWidget(RapportDlgButton1);
  form->addRow(U("skrivarval"), printerRow);
  layout->addLayout(form);

  auto* fonts = new QGroupBox(U("utskriftsfonter"), page);
  fonts->setObjectName(QStringLiteral("GroupBox1"));
  auto* grid = new QGridLayout(fonts);
  const char* names[3] = {"RaBitBtnStorFont", "RaBitBtnMellanFont", "RaBitBtnLitenFont"};
  const char* edits[3] = {"RaEditStorFont", "RaEditMellanFont", "RaEditLitenFont"};
  const char* captions[3] = {"stor", "mellan", "liten"};
  const char* hints[3] = {"visar fonten för rubriker (knappen stor)", "visar fonten för brödtext (knappen mellan)",
                          "visar fonten för fottexter (knappen liten)"};
  for (int f = 0; f < 3; ++f) {
    RaFontButtons[f] = NewButton(fonts, names[f], captions[f], "dialog för val av font");
    RaFontEdits[f] = NewEdit(fonts, edits[f], 80, hints[f]);
    RaFontEdits[f]->setReadOnly(true);
    grid->addWidget(RaFontButtons[f], f, 0);
    grid->addWidget(RaFontEdits[f], f, 1);
  }
  layout->addWidget(fonts);

  auto* columns = new QGroupBox(U("kolumner"), page);
  columns->setObjectName(QStringLiteral("GroupBox7"));
  auto* columnsLayout = new QHBoxLayout(columns);
  RaKolumnEdit = NewSpin(columns, "RaKolumnEdit", 1, 9, "antal kolumner för uppdelning av rapportens sida");
  columnsLayout->addWidget(RaKolumnEdit);
  columnsLayout->addStretch();
  layout->addWidget(columns);

  PrBildPageControl = new QTabWidget(page);
  PrBildPageControl->setObjectName(QStringLiteral("PrBildPageControl"));
  for (int i = 0; i < 5; ++i) PrBildPageControl->addTab(BuildPicturePage(i), QStringLiteral("bild%1").arg(i));
  layout->addWidget(PrBildPageControl, 1);
  return page;
}

QWidget* TEKonfigDlg::BuildPicturePage(int i) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("BildTabSheet%1").arg(i));
  auto* layout = new QHBoxLayout(page);
  PrBild[i] = new QPushButton(page);
  PrBild[i]->setObjectName(QStringLiteral("PrBild%1").arg(i));
  PrBild[i]->setFlat(true);
  PrBild[i]->setIconSize(QSize(96, 96));
  PrBild[i]->setMinimumSize(104, 104);
  PrBild[i]->setAutoDefault(false);
  PrBild[i]->setEnabled(i > 0);  // picture 0 is only shown
  if (i > 0) PrBild[i]->setToolTip(U("klicka för att välja bild"));
  layout->addWidget(PrBild[i]);
  if (i > 0) {
    auto* side = new QVBoxLayout;
    cbAktiv[i] = new QCheckBox(U("aktiv"), page);
    cbAktiv[i]->setObjectName(QStringLiteral("cbAktiv%1").arg(i));
    cbAktiv[i]->setToolTip(U("bilden aktiv för utskrift på rapporten"));
    side->addWidget(cbAktiv[i]);
    auto* size = new QGroupBox(U("storlek"), page);
    auto* sizeLayout = new QHBoxLayout(size);
    PrBildSize[i] = NewSpin(size, qPrintable(QStringLiteral("PrBildSize%1").arg(i)), 1, 9,
                            "del av rapportens bredd som tilldelas bilden vid utskriften (1/n)");
    sizeLayout->addWidget(PrBildSize[i]);
    side->addWidget(size);
    side->addStretch();
    layout->addLayout(side);
  }
  layout->addStretch();
  return page;
}

QWidget* TEKonfigDlg::BuildEtikettPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet2"));
  auto* layout = new QVBoxLayout(page);
  EtikettTabControl = new QTabBar(page);
  EtikettTabControl->setObjectName(QStringLiteral("EtikettTabControl"));
  EtikettTabControl->setToolTip(U("inställningar för etiketter, upprepande rapporter, giroblanketter mm"));
  EtikettTabControl->setExpanding(false);
  EtikettTabControl->setUsesScrollButtons(true);
  for (int n = 1; n <= kSettingCount; ++n) EtikettTabControl->addTab(TabText(Konfig.EtikettNamn[n].str(), n));
  layout->addWidget(EtikettTabControl);

  auto* form = new QFormLayout;
  etikettnamn = NewEdit(page, "etikettnamn", 40);
  EtSkrivarval = NewEdit(page, "EtSkrivarval", 63, "visar vald skrivare för etiketterna");
  EtSkrivarval->setReadOnly(true);
  form->addRow(U("namn"), etikettnamn);
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(EtSkrivarval, 1);
  etikettDlgBtn2 = NewButton(page, "etikettDlgBtn2", "skrivare");
  etikettDlgBtn1 = NewButton(page, "etikettDlgBtn1", "utskriftformat");
  printerRow->addWidget(etikettDlgBtn2);
  printerRow->addWidget(etikettDlgBtn1);
  form->addRow(U("skrivarval"), printerRow);
  layout->addLayout(form);

  auto* fonts = new QGroupBox(U("utskriftsfonter"), page);
  fonts->setObjectName(QStringLiteral("GroupBox3"));
  fonts->setToolTip(U("vid etikettutskrifter gör programmet försök med att få plats med den i tur och "
                      "ordning största,  mellersta  för att till slut välja den minsta texten"));
  auto* grid = new QGridLayout(fonts);
  const char* names[3] = {"EtBitBtnStorFont", "EtBitBtnMellanFont", "EtBitBtnLitenFont"};
  const char* edits[3] = {"EtEditStorFont", "EtEditMellanFont", "EtEditLitenFont"};
  const char* captions[3] = {"stor", "mellan", "liten"};
  for (int f = 0; f < 3; ++f) {
    EtFontButtons[f] = NewButton(fonts, names[f], captions[f], "dialog för val av font");
    EtFontEdits[f] = NewEdit(fonts, edits[f], 80);
    EtFontEdits[f]->setReadOnly(true);
    grid->addWidget(EtFontButtons[f], f, 0);
    grid->addWidget(EtFontEdits[f], f, 1);
  }
  layout->addWidget(fonts);

  // The four lengths that the setting keeps unsigned take no negative value.
  auto* sheet = new QGridLayout;
  struct Field {
    QSpinBox*& spin;
    const char* name;
    const char* caption;
    int lo, hi;
    const char* hint;
  } fields[] = {
      {EtXn, "EtXn", "antal kolumn", 1, 9, "antal i bredd per rad"},
      {EtYn, "EtYn", "antal rader", 1, 99, nullptr},
      {Etcopies, "Etcopies", "antal kopior", 1, 99, "antal etikettkopior av varje etikett"},
      {EtXdeln, "EtXdeln", "kolumndeln", 0, 9999, "delningen för varje kolumn"},
      {EtYdeln, "EtYdeln", "raddelning", 0, 9999, "delningen för varje etikettrad"},
      {EtYh, "EtYh", "etiketthöjd", 0, 9999, "höjden på en etikett"},
      {EtXmarg, "EtXmarg", "vänstermarg", -999, 9999, "vänstermarginalen för första etiketterna på varje rad"},
      {EtXw, "EtXw", "etikettbredd", 0, 9999, "bredden på en etikett"},
      {EtYmarg, "EtYmarg", "topmarginal", -999, 9999, "topmarginalen för översta etikettraden på arken"},
  };
  int k = 0;
  for (Field& f : fields) {
    f.spin = NewSpin(page, f.name, f.lo, f.hi, f.hint);
    auto* box = new QGroupBox(U(f.caption), page);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(f.spin);
    sheet->addWidget(box, k / 3, k % 3);
    ++k;
  }
  layout->addLayout(sheet);
  layout->addStretch();
  return page;
}

void TEKonfigDlg::LoadRapport(int n) {
  if (n < 1 || n > kSettingCount || !OpenKonfigFile()) return;
  ReadUtskriftSetting(n);
  CloseKonfigFile();
  Konfig.AktUtskrift = static_cast<std::uint8_t>(n);
  ShowRapport();
}

void TEKonfigDlg::LoadEtikett(int n) {
  if (n < 1 || n > kSettingCount || !OpenKonfigFile()) return;
  ReadEtikettSetting(n);
  CloseKonfigFile();
  Konfig.AktEtikett = static_cast<std::uint8_t>(n);
  ShowEtikett();
}

void TEKonfigDlg::ShowFonts(const TPrinterEnv& env, std::array<QLineEdit*, 3>& edits) {
  for (int f = 0; f < 3; ++f) {
    const TFontRec& rec = EnvFont(const_cast<TPrinterEnv&>(env), f);
    QFont font;
    SetFontFromRec(rec, font);
    font.setPointSize(std::max(1, Scaled(12)));
    edits[f]->setFont(font);
    edits[f]->setText(QStringLiteral("(%1) \"%2\"").arg(rec.Size).arg(Q(rec.Name.str())));
    edits[f]->setCursorPosition(0);
  }
}

void TEKonfigDlg::ShowRapport() {
  const int n = Konfig.AktUtskrift;
  if (n >= 1 && n <= kSettingCount) {
    fottext->setText(Q(UtskriftSetting.Fottext.str()));
    rapportnamn->setText(Q(Konfig.UtskriftNamn[n].str()));
    RaSkrivarval->setText(Q(DevModeDeviceName(UtskriftSetting.Env)));
    ShowFonts(UtskriftSetting.Env, RaFontEdits);
    RaKolumnEdit->setValue(EnvKolumner(UtskriftSetting.Env));
    for (int i = 0; i < 5; ++i) {
      const TBildRec& bild = UtskriftSetting.Bild[i];
      if (i > 0) {
        cbAktiv[i]->setChecked(bild.Aktiv != 0);
        PrBildSize[i]->setValue(BildStorlek(bild));
      }
      const std::string file = ZText(bild.Fil);
      platform::CanvasPicture picture;
      if (!file.empty() && FileExistsStr(file)) picture = platform::CanvasPicture::FromFile(platform::W1252ToUtf8(file));
      if (picture.IsNull()) picture = BuiltinClosingPicture(i);
      PrBild[i]->setIcon(QIcon(QPixmap::fromImage(*picture.Image())));
    }
  }
  ShowMessage();
}

void TEKonfigDlg::ShowEtikett() {
  const int n = Konfig.AktEtikett;
  if (n >= 1 && n <= kSettingCount) {
    const TEtikettSetting& s = EtikettSetting;
    etikettnamn->setText(Q(Konfig.EtikettNamn[n].str()));
    EtSkrivarval->setText(Q(DevModeDeviceName(s.Env)));
    ShowFonts(s.Env, EtFontEdits);
    EtXn->setValue(EtikettXn(s));
    Etcopies->setValue(EtikettKopior(s));
    EtYn->setValue(EtikettYn(s));
    EtYmarg->setValue(s.Ymarg);
    EtXmarg->setValue(s.Xmarg);
    EtYh->setValue(s.Yh);
    EtXw->setValue(s.Xw);
    EtYdeln->setValue(s.Ydeln);
    EtXdeln->setValue(s.Xdeln);
  }
  ShowMessage();
}

void TEKonfigDlg::ShowMessage() {
  if (MyMsg.str() == lastShown_) return;
  lastShown_ = MyMsg.str();
  StatusBarEKonfig->showMessage(Q(lastShown_));
  ErrorBeep();
}

bool TEKonfigDlg::SaveRapport(int n) {
  if (n < 1 || n > kSettingCount) return true;
  Konfig.AktUtskrift = static_cast<std::uint8_t>(n);
  UtskriftSetting.Fottext = Typed(fottext, 64);
  Konfig.UtskriftNamn[n] = Typed(rapportnamn, 40);
  UtskriftSetting.Env.Kolumner = static_cast<decltype(UtskriftSetting.Env.Kolumner)>(RaKolumnEdit->value());
  for (int i = 1; i <= 4; ++i) {
    UtskriftSetting.Bild[i].Storlek = PrBildSize[i]->value();
    UtskriftSetting.Bild[i].Aktiv = cbAktiv[i]->isChecked() ? 1 : 0;
  }
  RapportTabControl->setTabText(n - 1, TabText(Konfig.UtskriftNamn[n].str(), n));
  if (OpenKonfigFile()) {
    WriteUtskriftSetting(n);
    CloseKonfigFile();
  }
  return true;
}

bool TEKonfigDlg::SaveEtikett(int n) {
  if (n < 1 || n > kSettingCount) return true;
  Konfig.AktEtikett = static_cast<std::uint8_t>(n);
  Konfig.EtikettNamn[n] = Typed(etikettnamn, 40);
  TEtikettSetting& s = EtikettSetting;
  s.Xn = static_cast<std::uint16_t>(EtXn->value());
  s.Kopior = Etcopies->value();
  s.Yn = static_cast<std::uint16_t>(EtYn->value());
  s.Ymarg = EtYmarg->value();
  s.Xmarg = EtXmarg->value();
  s.Yh = static_cast<std::uint16_t>(EtYh->value());
  s.Xw = static_cast<std::uint16_t>(EtXw->value());
  s.Ydeln = static_cast<std::uint16_t>(EtYdeln->value());
  s.Xdeln = static_cast<std::uint16_t>(EtXdeln->value());
  EtikettTabControl->setTabText(n - 1, TabText(Konfig.EtikettNamn[n].str(), n));
  if (OpenKonfigFile()) {
    WriteEtikettSetting(n);
    CloseKonfigFile();
  }
  return true;
}

void TEKonfigDlg::RapportTabChanged(int index) {
  SaveRapport(rapportTab_ + 1);
  rapportTab_ = index;
  LoadRapport(index + 1);
  PaintTabs();
}

void TEKonfigDlg::EtikettTabChanged(int index) {
  SaveEtikett(etikettTab_ + 1);
  etikettTab_ = index;
  LoadEtikett(index + 1);
  PaintTabs();
}

// The active tab of each bar is written in red, the others in the normal
// text colour.
void TEKonfigDlg::PaintTabs() {
  const QColor normal = palette().color(QPalette::WindowText);
  for (QTabBar* bar : {RapportTabControl, EtikettTabControl, KonfigPageControl->tabBar()})
    for (int i = 0; i < bar->count(); ++i) bar->setTabTextColor(i, i == bar->currentIndex() ? Qt::red : normal);
}

void TEKonfigDlg::FontClick(bool labels, int which) {
  TPrinterEnv& env = labels ? EtikettSetting.Env : UtskriftSetting.Env;
  TFontRec& rec = EnvFont(env, which);
  QFont font;
  SetFontFromRec(rec, font);
  if (labels)
    SaveEtikett(etikettTab_ + 1);
  else
    SaveRapport(rapportTab_ + 1);
  QFontDialog dialog(font, this);
  dialog.setObjectName(QStringLiteral("FontDialog1"));
  if (platform::ShowModal(dialog) == QDialog::Accepted) GetFontRec(dialog.selectedFont(), rec);
  if (labels)
    ShowEtikett();
  else
    ShowRapport();
}

void TEKonfigDlg::PrinterClick(bool labels) {
  if (labels) {
    SaveEtikett(etikettTab_ + 1);
    ChoosePrinter(this, EtikettSetting.Env);
    ShowEtikett();
  } else {
    SaveRapport(rapportTab_ + 1);
    ChoosePrinter(this, UtskriftSetting.Env);
    ShowRapport();
  }
}

void TEKonfigDlg::PictureClick(int i) {
  SaveRapport(Konfig.AktUtskrift);
  ChoosePicture(i);
  ShowRapport();
}

void TEKonfigDlg::ChoosePicture(int i) {
  if (i < 1 || i > 4) return;
  TBildRec& bild = UtskriftSetting.Bild[i];
  platform::ChooserRequest request;
  request.kind = platform::ChooserKind::OpenFile;
  request.parent = this;
  request.title = U("välj bild");
  request.fileName = ZText(bild.Fil);
  request.filter = U("JPEG-bilder (*.jpg *.jpeg *.JPG *.JPEG);;Alla bilder (*.jpg *.jpeg *.png *.bmp *.gif);;Alla filer (*)");
  request.defaultSuffix = QStringLiteral("jpg");
  for (;;) {
    const auto chosen = platform::Choose(request);
    if (!chosen) {
      bild.Fil[0] = '\0';  // the built-in picture is used
      return;
    }
    if (!IsJpegName(*chosen)) continue;
    // A name that Windows-1252 cannot hold comes back with '?' in it and
    // names no file: it is refused rather than stored damaged.
    if (chosen->size() > 1024 || !FileExistsStr(*chosen)) {
      MyMsg = W("Bildens filnamn kan inte sparas: välj en bild vars namn bara har vanliga tecken");
      ShowMessage();
      continue;
    }
    SetZText(bild.Fil, *chosen);
    return;
  }
}

void TEKonfigDlg::done(int result) {
  SaveRapport(rapportTab_ + 1);
  SaveEtikett(etikettTab_ + 1);
  Konfig.SenasteFlik = KonfigPageControl->currentIndex() + 1;
  Konfig.Datornamn = Typed(datornamn, 31);
  QDialog::done(result);
}

void ShowKonfigDlg(QWidget* owner) {
  TEKonfigDlg dialog(owner);
  platform::ShowModal(dialog);
}
