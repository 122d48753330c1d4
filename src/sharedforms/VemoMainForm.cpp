#include "sharedforms/VemoMainForm.h"

#include <QAction>
#include <QCursor>
#include <QToolTip>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/SystemErrors.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "sharedforms/AboutBox.h"
#include "sharedforms/Anchors.h"
#include "sharedforms/EKonfigDlg.h"
#include "sharedforms/Edatadir.h"
#include "sharedforms/FormSeams.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/LinkLabel.h"
#include "sharedforms/PanelBar.h"

// Static hooks for the register windows, empty until assigned; the menu handlers test them before
// calling and otherwise put NotBuiltText in MyMsg.
std::function<void(Tgirotyp, QWidget*)> TVemoMainForm::ShowGiroRegister;
std::function<void(QWidget*)> TVemoMainForm::ShowEtikettRegister;

std::string NotBuiltText() { return W("ännu ej implementerat"); }

std::string ProgramVersionText() {
  return ProgramId.str() + " version 2018" + BuildStamp;
}

namespace {

QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }
QString U(std::string_view utf8) { return Q(W(utf8)); }

constexpr int kClientWidth = 545;
constexpr int kClientHeight = 312;

// Design geometry of the controls before scaling.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kGap = 16;

// PickBackground indexes twelve pictures with the result and infoExecute compares it with 0, so it
// must lie in 0 to n - 1.
int RandomBelow(int n) { return static_cast<int>(platform::Random().Next(static_cast<std::uint32_t>(n))); }

int StoredFormScale() { return Konfig.FonsterSkala; }

// The current label or print setting's number, 1 when out of range.
int CurrentSetting(std::uint8_t value) { return value >= 1 && value <= 10 ? value : 1; }

// Panel 0 carries the caption and panel 1 the value, which ShowSettingsStatus fills for three of
// the four bars.
TPanelBar* MakeInfoBar(QWidget* parent, const char* name, const char* caption,
                       const char* hint) {
  auto* bar = new TPanelBar(parent, 2);
  bar->setObjectName(name);
  bar->SetPanelText(0, U(caption));
  bar->SetPanelWidth(0, 200);
  bar->setToolTip(U(hint));
  return bar;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                        const char* hint) {
  auto* b = new QPushButton(U(caption), parent);
  b->setObjectName(name);
  b->setToolTip(U(hint));
  b->resize(kButtonWidth, kButtonHeight);
  return b;
}

// The twelve background pictures: soft diagonal washes of the form's own
// light blue, each with its own accent, drawn once at creation.
QPixmap BackgroundPicture(int index) {
  QPixmap pm(kClientWidth, kClientHeight);
  pm.fill(QColor(166, 202, 240));
  QPainter p(&pm);
  // The hue steps by 30 degrees, so indexes 0 to 11 give 0 to 330 and no two share an accent;
  // index 4 gives 120.
  const QColor accent = QColor::fromHsv((index * 30) % 360, 40, 250);
  QLinearGradient g(0, 0, kClientWidth, kClientHeight);
  g.setColorAt(0, QColor(166, 202, 240));
  g.setColorAt(1, accent);
  p.fillRect(pm.rect(), g);
  p.setPen(QPen(accent.darker(110), 2));
  for (int k = 0; k < 6; ++k) {
    const int r = 40 + k * 30 + index * 5;
    p.drawEllipse(QPoint(kClientWidth - 60, kClientHeight - 40), r, r / 2);
  }
  return pm;
}

}  // namespace

TVemoMainForm::TVemoMainForm(QWidget* parent) : QMainWindow(parent) {
  BuildComponents();
  BuildRegistersMenu();
  // A menu bar shows no tooltips of its own: the registers menu's hint pops
  // up as the program's other hints do when the pointer rests on it.
  connect(menuBar(), &QMenuBar::hovered, this, [this](QAction* a) {
    if (a == xregister->menuAction())
      QToolTip::showText(QCursor::pos(), a->toolTip(), menuBar(), menuBar()->actionGeometry(a));
  });
}

TVemoMainForm::~TVemoMainForm() = default;

void TVemoMainForm::BuildComponents() {
  client_ = new QWidget(this);
  client_->setObjectName("clientarea");
  setCentralWidget(client_);
  anchors_ = new TAnchors(client_);

  for (int i = 0; i < 12; ++i) {
    auto* pic = new QLabel(client_);
    pic->setObjectName(QStringLiteral("bg_mainframe%1").arg(i + 1));
    // The picture is drawn 545 by 312 and stretched to the label, which Layout sizes to the scaled
    // client area.
    pic->setScaledContents(true);
    pic->setAttribute(Qt::WA_TransparentForMouseEvents);
    pic->hide();
    bg_mainframe[i] = pic;
  }

  emainstatusbar1 = new TPanelBar(client_, 3);
  emainstatusbar1->setObjectName("emainstatusbar1");
  emainstatusbar1->SetPanelWidth(0, 200);
  emainstatusbar1->SetPanelWidth(1, 200);
  emainstatusbar1->SetPanelWidth(2, 50);

  datadirstatusbar = MakeInfoBar(client_, "datadirstatusbar", "databibliotek",
                                 "databiblioteket för programmets filer och inställningar");
  PrEnvStatusbar = MakeInfoBar(client_, "PrEnvStatusbar", "rapportinställningar",
                               "aktuell inställning för rapporter till skrivaren mm");
  etikettenvstatusbar =
      MakeInfoBar(client_, "etikettenvstatusbar", "etikettinställningar",
                  "aktuella inställningar för utskrifter av etiketter och giroblanketter");
  datastatusbar = MakeInfoBar(client_, "datastatusbar", "aktuella data", "aktuell datainformation");

  buttonDataLib = MakeButton(client_, "buttonDataLib", "datadir",
                             "byt till mappen där datafilerna ska skapas eller finns");
  buttonKonfig = MakeButton(client_, "buttonKonfig", "konfig", "konfigurera skrivare, fonter, etiketter mm");
  editbutton = MakeButton(client_, "editbutton", "editor",
                          "starta en enkel texteditor för export och importfiler");
  infobutton = MakeButton(client_, "infobutton", "info", "lite information ");
  quitbutton = MakeButton(client_, "quitbutton", "avsluta", "avluta programmet");
  connect(buttonDataLib, &QPushButton::clicked, this, [this] { buttonDataLibClick(); });
  connect(buttonKonfig, &QPushButton::clicked, this, [this] { buttonKonfigClick(); });
  connect(editbutton, &QPushButton::clicked, this, [this] { editbuttonClick(); });
  connect(infobutton, &QPushButton::clicked, this, [this] { infobuttonClick(); });
  connect(quitbutton, &QPushButton::clicked, this, [this] { quitbuttonClick(); });

  EditFormScale = new QSpinBox(client_);
  EditFormScale->setObjectName("EditFormScale");
  // The same limits ChooseFormScale accepts, so a value saved by ProgramExit is taken over at the
  // next start.
  EditFormScale->setRange(100, 300);
  EditFormScale->setSingleStep(10);
  EditFormScale->setValue(100);
  EditFormScale->setToolTip(
      U("skala för fönsterstorlek 100 är normalskalan, omstart krävs för ändringen att utföras"));
  EditFormScale->resize(55, kButtonHeight);

  Label1 = new TLinkLabel(U("www.medlvemo.example.org"), client_);
  Label2 = new TLinkLabel(U("info@medlvemo.example.org"), client_);
  Label3 = new TLinkLabel(U("www.orientering.example.org"), client_);
  Label4 = new TLinkLabel(U("www.klubbdata.example.org"), client_);
  Label5 = new TLinkLabel(U("manual och info"), client_);
  Label5->setToolTip(U("gå till manual eller mer information"));
  const std::array<TLinkLabel*, 5> labels{Label1, Label2, Label3, Label4, Label5};
  for (int i = 0; i < 5; ++i) labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
  Label1->onClick = [this] { Label1Click(); };
  Label2->onClick = [this] { Label2Click(); };
  Label3->onClick = [this] { Label3Click(); };
  Label4->onClick = [this] { Label4Click(); };
  Label5->onClick = [this] { Label5Click(); };
}

void TVemoMainForm::BuildRegistersMenu() {
  xregister = new QMenu(U("xregister"), this);
  xregister->setObjectName("xregister");
  xregister->menuAction()->setObjectName("xregister");
  // Qt menus do not show the tool tips of their actions unless this is set.
  xregister->setToolTipsVisible(true);
  xregister->menuAction()->setToolTip(U("register för etikett- och giro- utskrifter"));
  auto add = [this](const char* name, const char* caption, const char* hint) {
    QAction* a = xregister->addAction(U(caption));
    a->setObjectName(name);
    if (hint) {
      // A hint "short|long": the short part pops up, the long part is the
      // status text.
      const QString text = U(hint);
      // For "blankett 2021.02|blankett 2021.2" the tool tip is the first half and the status tip
      // the second; a hint without "|" gives its whole text to both.
      a->setToolTip(text.section('|', 0, 0));
      a->setStatusTip(text.section('|', -1));
    }
    return a;
  };
  plusgiroMenu = add("plusgiroMenu", "plusgiro", "blankett 2021.02|blankett 2021.2");
  postgiroMenu = add("postgiroMenu", "postgiro", "blankett 2021.01");
  bankgiroMenu = add("bankgiroMenu", "bankgiro", nullptr);
  N9main = xregister->addSeparator();
  N9main->setObjectName("N9main");
  etikettMenu = add("etikettMenu", "etikettregister", "adress- och bildregister");
  connect(plusgiroMenu, &QAction::triggered, this, [this] { plusgiroMenuClick(); });
  connect(postgiroMenu, &QAction::triggered, this, [this] { postgiroMenuClick(); });
  connect(bankgiroMenu, &QAction::triggered, this, [this] { bankgiroMenuClick(); });
  connect(etikettMenu, &QAction::triggered, this, [this] { etikettMenuClick(); });
}

// Places every control at its design position times FormScale / 100.
void TVemoMainForm::Layout() {
  FormScale = 100;
  setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(166, 202, 240));
  setPalette(pal);
  client_->setAutoFillBackground(true);

  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect sg = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  FormScale = ChooseFormScale(sg.width(), sg.height(), StoredFormScale());
  // The progress windows scale with the program's other windows.
  SetCounterScaleSource([] { return static_cast<int>(FormScale); });

  // The form's font and every font a descendant set for itself (the
  // toolbar's, say) scale with the form.
  ScaleFonts(*this, FormScale);
  int cw = Scaled(kClientWidth);
  const int ch = Scaled(kClientHeight);
  client_->setMinimumSize(cw, ch);
  client_->resize(cw, ch);

  const int barH = std::max(Scaled(19), emainstatusbar1->fontMetrics().height() + 6);
  for (TPanelBar* bar : {emainstatusbar1, datadirstatusbar, PrEnvStatusbar, etikettenvstatusbar,
                         datastatusbar})
    bar->setFixedHeight(barH);

  const int bh = std::max(Scaled(kButtonHeight), buttonDataLib->sizeHint().height());
  const int top = ch - (barH * 3 / 2 + bh);
  int left = Scaled(kGap);
  for (QWidget* w : std::initializer_list<QWidget*>{buttonDataLib, buttonKonfig, editbutton,
                                                     infobutton, EditFormScale}) {
    const int ww = std::max(Scaled(w == EditFormScale ? 55 : kButtonWidth), w->sizeHint().width());
    w->setGeometry(left, top, ww, bh);
    left += ww + Scaled(kGap);
  }
  // "avsluta" keeps its place unless the buttons before it grew with their
  // font; the form then widens by as much.
  const int quitX = std::max(Scaled(450), left);
  const int quitW = std::max(Scaled(kButtonWidth), quitbutton->sizeHint().width());
  quitbutton->setGeometry(quitX, top, quitW, bh);
  if (quitX + quitW + Scaled(20) > cw) {
    cw = quitX + quitW + Scaled(20);
    client_->setMinimumWidth(cw);
    client_->resize(cw, ch);
  }

  const std::array<std::pair<TLinkLabel*, QPoint>, 5> links{{{Label1, {368, 32}}, {Label2, {364, 48}},
                                                             {Label3, {90, 32}}, {Label4, {90, 48}},
                                                             {Label5, {396, 16}}}};
  for (const auto& [label, pos] : links) {
    label->adjustSize();
    label->move(Scaled(pos.x()), Scaled(pos.y()));
  }

  const std::array<std::pair<TPanelBar*, int>, 4> bars{{{datadirstatusbar, 64}, {PrEnvStatusbar, 96},
                                                        {etikettenvstatusbar, 128}, {datastatusbar, 160}}};
  for (const auto& [bar, y] : bars) {
    bar->setGeometry(0, Scaled(y), cw, barH);
    bar->SetPanelWidth(0, Scaled(200));
  }
  emainstatusbar1->setGeometry(0, ch - barH, cw, barH);
  emainstatusbar1->SetPanelWidth(0, Scaled(200));
  emainstatusbar1->SetPanelWidth(1, Scaled(200));
  emainstatusbar1->SetPanelWidth(2, Scaled(50));

  for (QLabel* pic : bg_mainframe) pic->setGeometry(0, 0, cw, ch);

  for (QWidget* w : std::initializer_list<QWidget*>{buttonDataLib, buttonKonfig, editbutton,
                                                     infobutton, EditFormScale})
    anchors_->Anchor(w, akLeft | akBottom);
  anchors_->Anchor(quitbutton, akRight | akBottom);
  for (const auto& link : links) anchors_->Anchor(link.first, akTop | akRight);
  for (const auto& bar : bars) anchors_->Anchor(bar.first, akLeft | akTop | akRight);
  anchors_->Anchor(emainstatusbar1, akLeft | akRight | akBottom);
  for (QLabel* pic : bg_mainframe) anchors_->Anchor(pic, akLeft | akTop | akRight | akBottom);
  adjustSize();
  laidOut_ = true;
  for (TPanelBar* bar : {datadirstatusbar, PrEnvStatusbar, etikettenvstatusbar, datastatusbar}) WidenForBar(bar);
  // Centred on the screen.
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void TVemoMainForm::PickBackground() {
  // Only the chosen picture is drawn; the other labels stay hidden without a pixmap. lower() puts
  // it behind the buttons, bars and links, which are its siblings.
  background_ = RandomBelow(12);
  QLabel* pic = bg_mainframe[background_];
  pic->setPixmap(BackgroundPicture(background_));
  pic->show();
  pic->lower();
}

void TVemoMainForm::VemoFormCreate() {
  Layout();
  // Layout has set FormScale by now, so the box opens on the scale in use, and ProgramExit saves
  // that unless the user changes it.
  EditFormScale->setValue(FormScale);
  PickBackground();
  setCursor(Qt::ArrowCursor);
  PushWinHandle(this);
  handlePushed_ = true;
}

// The flag pairs one PopWinHandle with the push in VemoFormCreate, so a second call, or one
// without VemoFormCreate, pops nothing.
void TVemoMainForm::VemoFormDestroy() {
  if (handlePushed_) PopWinHandle();
  handlePushed_ = false;
}

int TVemoMainForm::UpDown1Position() const { return EditFormScale->value(); }

void TVemoMainForm::doStatusBar(const MyMsgStrng& txt) {
  if (txt.empty()) return;
  const int n = emainstatusbar1->PanelCount();
  for (int i = n - 1; i >= 1; --i)
    emainstatusbar1->SetPanelText(i, emainstatusbar1->PanelText(i - 1).left(160));
  const QString text = Q(txt.view());
  emainstatusbar1->SetPanelText(0, text);
  // The newest panel is twice as wide as each older one, at every width the
  // bar takes, and widens further when its text needs it.
  std::vector<int> shares(static_cast<std::size_t>(n), 1);
  shares[0] = 2;
  emainstatusbar1->SetPanelShares(shares);
  emainstatusbar1->setToolTip(text);
}

void TVemoMainForm::xMyMsgUpdate() {
  // Compared over the length byte and the characters with the last text
  // shown; an empty message line shows nothing and is no text shown, so a
  // message set again after the line was cleared is not added twice.
  if (!MyMsg.empty() && (MyMsg.size() != lastShown_.size() || MyMsg.view() != lastShown_.view())) {
    lastShown_ = MyMsg.view();
    doStatusBar(lastShown_);
  }
  // The registers menu joins the main menu once; later merges find it there.
  if (!menuBar()->actions().contains(xregister->menuAction()))
    menuBar()->addMenu(xregister);
}

void TVemoMainForm::ProgramInit(std::uint8_t appId) {
  AppIndex = appId;
  MyMsg = ProgramVersionText();
  InitGloDefs(AppIndex, true);
  // An AppIndex above 30 shares entry 0: 30 keeps its own, 31 uses 0.
  const int app = AppIndex <= 30 ? AppIndex : 0;
  Konfig.AktKlubb = Konfig.AppKlubb[app];
  std::memcpy(Konfig.DataDir, Konfig.AppDataDir[app], sizeof Konfig.DataDir);
  xMyMsgUpdate();
  ShowSettingsStatus();
}

// Mirrors ProgramInit: the entry index follows the same rule, and Konfig is brought up to date
// before DoneGloDefs.
void TVemoMainForm::ProgramExit() {
  const int app = AppIndex <= 30 ? AppIndex : 0;
  std::memcpy(Konfig.AppDataDir[app], Konfig.DataDir, sizeof Konfig.DataDir);
  Konfig.AppKlubb[app] = Konfig.AktKlubb;
  // A scale chosen while the program runs takes effect at the next start.
  Konfig.FonsterSkala = static_cast<std::int16_t>(UpDown1Position());
  DoneGloDefs();
}

void TVemoMainForm::ShowSettingsStatus() {
  datadirstatusbar->SetPanelText(1, Q(ZText(Konfig.DataDir)));
  PrEnvStatusbar->SetPanelText(1, Q(Konfig.UtskriftNamn[CurrentSetting(Konfig.AktUtskrift)].view()));
  etikettenvstatusbar->SetPanelText(1, Q(Konfig.EtikettNamn[CurrentSetting(Konfig.AktEtikett)].view()));
  for (TPanelBar* bar : {datadirstatusbar, PrEnvStatusbar, etikettenvstatusbar}) WidenForBar(bar);
}

void TVemoMainForm::WidenForBar(TPanelBar* bar) {
  if (!laidOut_) return;
  int need = 0;
  for (int i = 0; i + 1 < bar->PanelCount(); ++i) need += bar->PanelWidth(i);
  need += bar->NeededWidth(bar->PanelCount() - 1);
  const int missing = need - bar->width();
  if (missing <= 0) return;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int room = screen ? screen->availableGeometry().width() - frameGeometry().width() : missing;
  const int grow = std::min(missing, std::max(0, room));
  if (grow <= 0) return;
  client_->setMinimumWidth(client_->minimumWidth() + grow);
  resize(width() + grow, height());
}

void TVemoMainForm::avslutaClick() { closeExecute(); }
void TVemoMainForm::quitbuttonClick() { closeExecute(); }
void TVemoMainForm::closeExecute() { close(); }

// The three giro handlers differ only in the Tgirotyp they pass. xMyMsgUpdate runs in either case,
// so a text the register window leaves in MyMsg is shown too.
void TVemoMainForm::plusgiroMenuClick() {
  if (ShowGiroRegister) ShowGiroRegister(Tgirotyp::plusgiro, this);
  else MyMsg = NotBuiltText();
  xMyMsgUpdate();
}

void TVemoMainForm::postgiroMenuClick() {
  if (ShowGiroRegister) ShowGiroRegister(Tgirotyp::postgiro, this);
  else MyMsg = NotBuiltText();
  xMyMsgUpdate();
}

void TVemoMainForm::bankgiroMenuClick() {
  if (ShowGiroRegister) ShowGiroRegister(Tgirotyp::bankgiro, this);
  else MyMsg = NotBuiltText();
  xMyMsgUpdate();
}

void TVemoMainForm::etikettMenuClick() {
  if (ShowEtikettRegister) ShowEtikettRegister(this);
  else MyMsg = NotBuiltText();
  xMyMsgUpdate();
}

// The settings dialog, then the settings' names in the status bars.
void TVemoMainForm::buttonKonfigClick() {
  ShowKonfigDlg(this);
  ShowSettingsStatus();
  xMyMsgUpdate();
}

void TVemoMainForm::infobuttonClick() { infoExecute(); }

void TVemoMainForm::buttonDataLibClick() {
  ChooseDataDir();
  xMyMsgUpdate();
}

namespace {

// The longest data folder whose file names the record file engine keeps
// apart: its names hold 192 characters, less "/" and the longest stem.
constexpr std::size_t kMaxDataDirLength = 182;

// Ends in a slash because Label5Click appends a file name.
const char* const kManualAddress = "https://www.medlvemo.example.org/doc/";
const char* const kSecondRecipient = "support@medlvemo.example.org";

// Why an external program did not start, by the old result numbers.
std::string StartFailureReason(int result) { return platform::SystemErrorText(result); }

bool Started(int result) { return result >= 32; }

}  // namespace

void TVemoMainForm::doTheClick(const std::string& target) {
  if (!formseams::OpenWithDesktop(target)) ErrorBeep();
}

// The caption doubles as the host name, so a new label text also changes where the click leads;
// Label3 and Label4 work alike.
void TVemoMainForm::Label1Click() { doTheClick("http://" + Label1->text().toStdString() + "/medlvemo.html"); }
void TVemoMainForm::Label3Click() { doTheClick("http://" + Label3->text().toStdString()); }
void TVemoMainForm::Label4Click() { doTheClick("http://" + Label4->text().toStdString()); }
void TVemoMainForm::Label5Click() { doTheClick(std::string(kManualAddress) + "vemo.pdf"); }

void TVemoMainForm::Label2Click() {
  // The address must be a valid URL, so the subject is percent-encoded.
  const QByteArray subject =
      QUrl::toPercentEncoding(QStringLiteral("program: ") + Q(ProgramId.view()));
  // A comma separates the recipients; "program: " stands in the address as "program%3A%20".
  doTheClick("mailto:" + Label2->text().toStdString() + "," + kSecondRecipient +
             "?subject=" + subject.toStdString());
}

// Starts "editvemo"; when it is not found, the desktop's plain text editor.
void TVemoMainForm::editbuttonClick() {
  int result = formseams::StartProgram("editvemo");
  if (!Started(result)) {
    std::string text = "winexecfel: " + StartFailureReason(result);
    if (result == 2 || result == 3) {
      result = formseams::StartDesktopTextEditor();
      if (!Started(result)) text = "winexecfel: " + StartFailureReason(result);
    }
    if (!Started(result)) {
      ErrorBeep();
      if (result == 2 || result == 3) text += W(" Ingen texteditor är installerad (editvemo, gedit, kate m.fl.)");
      doStatusBar(MyMsgStrng(text));
    }
  }
  xMyMsgUpdate();
}

void TVemoMainForm::infoExecute() {
  // Picks one of two about boxes at random; each lives on the stack until RunModal has returned.
  if (RandomBelow(2) == 0) {
    TAboutBox box(nullptr);
    formseams::RunModal(box);
  } else {
    TAboutBoxX box(nullptr);
    formseams::RunModal(box);
  }
}

// True only when a folder was stored, even if it is the same one; cancelling, an empty choice and
// a refused name give false. The settings bars are refreshed in each case.
bool TVemoMainForm::ChooseDataDir() {
  bool changed = false;
  Tedatadir chooser(this, platform::W1252ToQString(ZText(Konfig.DataDir)));
  if (formseams::RunModal(chooser)) {
    QString folder = chooser.egetdir();
    // "/data/" becomes "/data", while the root "/" keeps its only character.
    if (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    // Converted here and read back below: a name with characters outside Windows-1252 comes back
    // different and is refused, as DataDir holds Windows-1252 text.
    const std::string w1252 = platform::QStringToW1252(folder);
    if (folder.isEmpty()) {
      // An empty choice keeps the data folder.
    } else if (platform::W1252ToQString(w1252) != folder) {
      MyMsg = W("Mappens namn har tecken som programmet inte kan lagra, databiblioteket är oförändrat");
    } else if (w1252.size() > kMaxDataDirLength) {
      // The limit counts bytes of the converted name: 182 is stored, 183 refused.
      MyMsg = W("Mappens namn är längre än 182 tecken, databiblioteket är oförändrat");
    } else {
      // Changes the current folder only; ProgramExit copies it into the application's AppDataDir
      // entry.
      SetZText(Konfig.DataDir, w1252);
      changed = true;
    }
  }
  ShowSettingsStatus();
  return changed;
}
