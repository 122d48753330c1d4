#include "clubforms/QxInfoForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <charconv>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "girolabels/GiroDlg.h"
#include "girolabels/GiroFile.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/EnteredText.h"
#include "sharedforms/AdressDlg.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FieldLength.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/VemoMainForm.h"

namespace {

QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }
QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first "," of the text taken as ".".
std::string WithPoint(std::string_view text) {
  // Only the first comma is changed: "1,2,3" becomes "1.2,3", and the second comma then fails in
  // ParseNumber.
  std::string s(text);
  if (const auto comma = s.find(','); comma != std::string::npos) s[comma] = '.';
  return s;
}

// A decimal number as the whole text: 0 and v, or the 1-based position of
// the first character that does not fit.
int ParseNumber(const std::string& s, double& v) {
  // Walks the text by hand because the caller needs the position of the fault: "12a" gives 3. If
  // the text ends too soon the position lies one past the end, so "" gives 1 and "1.5e" gives 5.
  // Leading blanks are skipped, but a trailing one counts as a fault.
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  // Digits on one side of the point are enough, so "5." and ".5" pass while "." and "-" do not.
  if (digits == 0) return static_cast<int>(i) + 1;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return static_cast<int>(i) + 1;
  }
  if (i < n) return static_cast<int>(i) + 1;
  // from_chars takes no "+" sign.
  const std::size_t from = s[start] == '+' ? start + 1 : start;
  double x = 0;
  const auto [end, ec] = std::from_chars(s.data() + from, s.data() + n, x);
  // A well-formed number can still be out of range, as "1e999" is; it is reported as one past the
  // end, since no single character is to blame. v keeps its old value on failure.
  if (ec != std::errc() || end != s.data() + n) return static_cast<int>(n) + 1;
  v = x;
  return 0;
}

// A fee as the edits show it: two decimals.
QString FeeText(double v) { return Q(RealToStr2(v, 0)); }

std::string EditText(const QLineEdit* edit, std::size_t capacity) {
  std::string s = CleanEnteredText(edit->text());
  // The edits let in one character more than the record field holds, for example 31 against 30 for
  // the club name, so the text is cut here.
  if (s.size() > capacity) s.resize(capacity);
  return s;
}

// Read-only on the info colour, or editable on the window colour.
void SetEditable(QLineEdit* edit, bool editable) {
  edit->setReadOnly(!editable);
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Base, QApplication::palette().color(editable ? QPalette::Base : QPalette::ToolTipBase));
  edit->setPalette(pal);
}

}  // namespace

// An entry's place is its row in the combo box, while the code is what the club record stores.
// Rows may be reordered, but a changed code would no longer match records already saved.
const std::array<TBadgeTable, 8> kBadgeTables = {{
    {0, "Ingen märkesredovisning"},
    {11, "1.1 VM,NOM,SM,SSM,NM,landskamper"},
    {12, "1.2 Internation.,nordisk,nationell"},
    {13, "1.3 Kretstävling"},
    {14, "1.4 När-, klubbmatch, föreningstäv"},
    {21, "2.1 RM (godkänd SOFT), militärmäst"},
    {22, "2.2 Militära distrikts-, korpmäst."},
    {23, "2.3 Skol-, korp-, lokala militärt."},
}};

std::string FeeInputErrorText() { return W("fel vid inmatning, endast numerer och punkt tillåtna"); }

// Checks without repairing: 0 when the text reads as a number, otherwise the position of the
// fault. A decimal comma is accepted.
int ReadFeeText(std::string_view text, double& v) { return ParseNumber(WithPoint(text), v); }

// Replaces each character that does not fit with "0" until the text reads: "1,5x" becomes "1.5x",
// fails at position 4 and ends as "1.50". A comma turned into a point does not count as a failure.
std::string RepairFeeText(std::string_view text, bool& failed) {
  std::string s = WithPoint(text);
  failed = false;
  double v = 0;
  // Each round turns one failing character into a digit, so the rounds end.
  for (std::size_t round = 0; round <= s.size(); ++round) {
    const int pos = ParseNumber(s, v);
    if (pos == 0) break;
    failed = true;
    // There is no character to replace here, so an empty text or "1.5e" comes back as it is with
    // failed set, and the caller must test whether it reads.
    if (static_cast<std::size_t>(pos) > s.size()) break;  // the text stops early
    s[static_cast<std::size_t>(pos) - 1] = '0';
  }
  return s;
}

// ---------------------------------------------------------------- dialog

TInfoDlgForm::TInfoDlgForm(QWidget* Aowner, bool Aadd) : QDialog(Aowner), adding(Aadd), tmpInfo(Buf::InfoRec) {
  // tmpInfo has copied the record by now, before a fee edit or an address button can change the
  // buffer; Cancel depends on that.
  setObjectName("TInfoDlgForm");
  setWindowTitle(U("klubb/förening"));
  BuildControls();
  FormCreate();
}

void TInfoDlgForm::BuildControls() {
  auto edit = [this](const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    LimitToField(e, maxLength);
    return e;
  };
  auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(U(caption), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  auto label = [this](const char* caption) {
    auto* l = new QLabel(U(caption), this);
    l->setTextFormat(Qt::PlainText);
    return l;
  };

  // Each edit takes what its field keeps, so nothing typed is cut at OK.
  edklubb = edit("edklubb", 30);
  edPostgiro = edit("edPostgiro", 14);
  edBankgiro = edit("edBankgiro", 14);
  rbUsePG = new QRadioButton(U("använd"), this);
  rbUsePG->setObjectName("rbUsePG");
  rbUseBG = new QRadioButton(U("använd"), this);
  rbUseBG->setObjectName("rbUseBG");
  // The two are exclusive by their own handlers, so that neither may be
  // checked for a club record that names another giro kind.
  rbUsePG->setAutoExclusive(false);
  rbUseBG->setAutoExclusive(false);

  auto* fees = new QGroupBox(U("medlemsavgifter"), this);
  fees->setObjectName("GroupBox1");
  auto* feeGrid = new QGridLayout(fees);
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    edCat[k] = edit(("edCat" + n).c_str(), 2);
    edCatAvg[k] = edit(("edCatAvg" + n).c_str(), 10);
    feeGrid->addWidget(edCat[k], k - 1, 0);
    feeGrid->addWidget(edCatAvg[k], k - 1, 1);
  }
  edElitavg = edit("edElitavg", 10);
  edUngdavg = edit("edUngdavg", 10);
  edOtheravg = edit("edOtheravg", 10);
  edStartlisteavg = edit("edStartlisteavg", 10);
  edResultatavg = edit("edResultatavg", 10);
  cbMedllicens = new QCheckBox(U("licensierade medlemmar"), this);
  cbMedllicens->setObjectName("cbMedllicens");

  auto* badges = new QGroupBox(U("default märkestabell vid orientering"), this);
  badges->setObjectName("GroupBox2");
  comboMtabell = new QComboBox(badges);
  comboMtabell->setObjectName("comboMtabell");
  comboMtabell->setEditable(false);
  (new QVBoxLayout(badges))->addWidget(comboMtabell);

  auto* addresses = new QGroupBox(U("klubbaderesser"), this);
  addresses->setObjectName("GroupBox3");
  auto* addressGrid = new QGridLayout(addresses);
  edKlubbadress = edit("edKlubbadress", 22);
  edStartlistemott = edit("edStartlistemott", 22);
  edresultatlistemott = edit("edresultatlistemott", 22);
  edklubbkassor = edit("edklubbkassor", 22);
  klubbadressBtn = button("klubbadressBtn", "klubbadress");
  startlisteBtn = button("startlisteBtn", "startlistemott.");
  resultatBtn = button("resultatBtn", "resultatlistemott.");
  kassorBtn = button("kassorBtn", "klubbkassör");
  const std::pair<QPushButton*, QLineEdit*> addressRows[] = {{klubbadressBtn, edKlubbadress},
                                                             {startlisteBtn, edStartlistemott},
                                                             {resultatBtn, edresultatlistemott},
                                                             {kassorBtn, edklubbkassor}};
  int row = 0;
  for (const auto& [b, e] : addressRows) {
    // The first line only shows the address; its button edits all of it.
    e->setReadOnly(true);
    b->setParent(addresses);
    e->setParent(addresses);
    addressGrid->addWidget(b, row, 0);
    addressGrid->addWidget(e, row, 1);
    ++row;
  }

  GiroButton = button("GiroButton", "girotext");
  okButton = button("okButton", "OK");
  okButton->setDefault(true);
  cancelButton = button("cancelButton", "Avbryt");
  StatusBar1 = NewStatusLine(this);

  auto* top = new QGridLayout;
  top->addWidget(label("klubb/förening"), 0, 0);
  top->addWidget(edklubb, 0, 1, 1, 2);
  top->addWidget(label("postgironummer"), 1, 0);
  top->addWidget(edPostgiro, 1, 1);
  top->addWidget(rbUsePG, 1, 2);
  top->addWidget(label("bankgironummer"), 2, 0);
  top->addWidget(edBankgiro, 2, 1);
  top->addWidget(rbUseBG, 2, 2);
  const std::pair<const char*, QLineEdit*> defaults[] = {{"default elit-avgift", edElitavg},
                                                         {"default ungdom", edUngdavg},
                                                         {"default övriga", edOtheravg},
                                                         {"def. startlisteavgift", edStartlisteavg},
                                                         {"def. resultatlisteavgift", edResultatavg}};
  auto* defaultGrid = new QGridLayout;
  row = 0;
  for (const auto& [caption, e] : defaults) {
    defaultGrid->addWidget(label(caption), row, 0);
    defaultGrid->addWidget(e, row, 1);
    ++row;
  }
  defaultGrid->addWidget(cbMedllicens, row, 0, 1, 2);

  auto* middle = new QHBoxLayout;
  middle->addWidget(fees);
  middle->addLayout(defaultGrid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(GiroButton);
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 0);
  layout->addLayout(top);
  layout->addLayout(middle);
  layout->addWidget(badges);
  layout->addWidget(addresses);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  connect(okButton, &QPushButton::clicked, this, &TInfoDlgForm::accept);
  connect(cancelButton, &QPushButton::clicked, this, &TInfoDlgForm::reject);
  connect(rbUsePG, &QRadioButton::toggled, this, [this](bool on) { if (on) rbUsePGClick(); });
  connect(rbUseBG, &QRadioButton::toggled, this, [this](bool on) { if (on) rbUseBGClick(); });
  connect(klubbadressBtn, &QPushButton::clicked, this, &TInfoDlgForm::klubbadressBtnClick);
  connect(startlisteBtn, &QPushButton::clicked, this, &TInfoDlgForm::startlisteBtnClick);
  connect(resultatBtn, &QPushButton::clicked, this, &TInfoDlgForm::resultatBtnClick);
  connect(kassorBtn, &QPushButton::clicked, this, &TInfoDlgForm::kassorBtnClick);
  connect(GiroButton, &QPushButton::clicked, this, &TInfoDlgForm::GiroButtonClick);
  // The fee checks run on every change of the text; the dialog's own
  // rewrites happen with the edit's signals blocked.
  for (int k = 1; k <= 5; ++k) {
    QLineEdit* e = edCatAvg[k];
    connect(e, &QLineEdit::textChanged, this, [this, e, k] { FeeChanged(e, k); });
  }
  for (QLineEdit* e : {edElitavg, edUngdavg, edOtheravg, edStartlisteavg, edResultatavg})
    connect(e, &QLineEdit::textChanged, this, [this, e] { FeeChanged(e, 0); });
}

void TInfoDlgForm::FormCreate() {
  const InfoRec& r = Buf::InfoRec;
  const QSignalBlocker blockers[] = {
      QSignalBlocker(edCatAvg[1]), QSignalBlocker(edCatAvg[2]), QSignalBlocker(edCatAvg[3]),
      QSignalBlocker(edCatAvg[4]), QSignalBlocker(edCatAvg[5]), QSignalBlocker(edElitavg),
      QSignalBlocker(edUngdavg),   QSignalBlocker(edOtheravg),  QSignalBlocker(edStartlisteavg),
      QSignalBlocker(edResultatavg), QSignalBlocker(rbUsePG),   QSignalBlocker(rbUseBG)};
  edklubb->setText(Q(r.Klubb.view()));
  edPostgiro->setText(Q(r.EgetPG.view()));
  edBankgiro->setText(Q(r.EgetBG.view()));
  rbUsePG->setChecked(r.postgiromode == Tgirotyp::plusgiro);
  rbUseBG->setChecked(r.postgiromode == Tgirotyp::bankgiro);
  for (int k = 1; k <= 5; ++k) {
    edCat[k]->setText(Q(r.Category[k].Name.view()));
    edCatAvg[k]->setText(FeeText(r.Category[k].medlavg));
    // A code that members carry stays as it is.
    SetEditable(edCat[k], r.Category[k].Count == 0);
  }
  edElitavg->setText(FeeText(r.avge));
  edUngdavg->setText(FeeText(r.avgu));
  edOtheravg->setText(FeeText(r.avgo));
  edStartlisteavg->setText(FeeText(r.slistavg));
  edResultatavg->setText(FeeText(r.rlistavg));
  cbMedllicens->setChecked(r.licens != 0);
  int selected = -1;
  for (std::size_t i = 0; i < kBadgeTables.size(); ++i) {
    comboMtabell->addItem(U(kBadgeTables[i].text), QVariant(static_cast<int>(kBadgeTables[i].code)));
    if (kBadgeTables[i].code == r.mtabell) selected = static_cast<int>(i);
  }
  comboMtabell->setCurrentIndex(selected);
  edKlubbadress->setText(Q(r.adress[1].view()));
  edStartlistemott->setText(Q(r.adressS[1].view()));
  edresultatlistemott->setText(Q(r.adressR[1].view()));
  edklubbkassor->setText(Q(r.adressK[1].view()));
  ScaleForm(*this);
  // Each edit shows a full field of ordinary letters or digits whole.
  FitEditTo(edklubb, QString(30, QChar('n')));
  for (QLineEdit* e : {edPostgiro, edBankgiro}) FitEditTo(e, QString(14, QChar('0')));
  for (int k = 1; k <= 5; ++k) {
    FitEditTo(edCat[k], QStringLiteral("WW"));
    FitEditTo(edCatAvg[k], QStringLiteral("0000000.00"));
  }
  for (QLineEdit* e : {edElitavg, edUngdavg, edOtheravg, edStartlisteavg, edResultatavg})
    FitEditTo(e, QStringLiteral("0000000.00"));
  for (QLineEdit* e : {edKlubbadress, edStartlistemott, edresultatlistemott, edklubbkassor})
    FitEditTo(e, QString(22, QChar('n')));
}

void TInfoDlgForm::ShowStatus(const std::string& w1252) { StatusBar1->setText(Q(w1252)); }

void TInfoDlgForm::FeeChanged(QLineEdit* edit, int category) {
  bool failed = false;
  const std::string repaired = RepairFeeText(platform::QStringToW1252(edit->text()), failed);
  double v = 0;
  const bool reads = ParseNumber(repaired, v) == 0;
  // The error goes as soon as the edit reads well again.
  if (reads && !failed && platform::QStringToW1252(StatusBar1->text()) == FeeInputErrorText()) ShowStatus("");
  if (failed) {
    {
      const QSignalBlocker block(edit);
      edit->setText(Q(repaired));
    }
    ShowStatus(FeeInputErrorText());
    platform::Beep(440, 200);
    edit->setFocus();
  }
  if (!reads || category == 0) return;
  CategoryRec& c = Buf::InfoRec.Category[category];
  const double before = c.sumavg;
  c.medlavg = v;
  c.sumavg = c.Count * v;
  Buf::InfoRec.Category[0].sumavg += c.sumavg - before;
}

// Checks all ten fees before anything is stored, so that OK writes either the whole form or
// nothing. The first text that fails gets the focus.
bool TInfoDlgForm::ReadFees() {
  for (QLineEdit* e : {edCatAvg[1], edCatAvg[2], edCatAvg[3], edCatAvg[4], edCatAvg[5], edElitavg,
                       edUngdavg, edOtheravg, edStartlisteavg, edResultatavg}) {
    double v = 0;
    if (ReadFeeText(platform::QStringToW1252(e->text()), v) != 0) {
      ShowStatus(FeeInputErrorText());
      platform::Beep(440, 200);
      e->setFocus();
      return false;
    }
  }
  return true;
}

// Stores the form in the buffer and saves it to the club file; false means that the dialog has to
// stay open.
bool TInfoDlgForm::okButtonClick() {
  if (!ReadFees()) return false;
  // The result of ReadFeeText can be ignored because ReadFees has just accepted these same texts.
  auto fee = [](const QLineEdit* e) {
    double v = 0;
    ReadFeeText(platform::QStringToW1252(e->text()), v);
    return v;
  };
  InfoRec& r = Buf::InfoRec;
  r.Klubb = EditText(edklubb, 30);
  r.EgetPG = EditText(edPostgiro, 14);
  r.EgetBG = EditText(edBankgiro, 14);
  // With neither button checked the record keeps its giro kind, which may be one that the dialog
  // has no button for.
  if (rbUsePG->isChecked()) r.postgiromode = Tgirotyp::plusgiro;
  else if (rbUseBG->isChecked()) r.postgiromode = Tgirotyp::bankgiro;
  // Added up afresh instead of relying on the running differences from FeeChanged, and stored over
  // them in category 0.
  double total = 0;
  for (int k = 1; k <= 5; ++k) {
    CategoryRec& c = r.Category[k];
    c.Name = EditText(edCat[k], 2);
    c.medlavg = fee(edCatAvg[k]);
    // The sums always follow the fees, whatever the edits went through.
    c.sumavg = c.Count * c.medlavg;
    total += c.sumavg;
  }
  r.Category[0].sumavg = total;
  r.avge = fee(edElitavg);
  r.avgu = fee(edUngdavg);
  r.avgo = fee(edOtheravg);
  r.slistavg = fee(edStartlisteavg);
  r.rlistavg = fee(edResultatavg);
  r.licens = cbMedllicens->isChecked() ? 1 : 0;
  // Without a selected entry the badge table stays as it was.
  if (comboMtabell->currentIndex() >= 0)
    r.mtabell = static_cast<std::int16_t>(comboMtabell->currentData().toInt());
  std::int32_t n = CurrentClub;
  // After a failed save the dialog stays open with the buffer already changed; Cancel can still
  // bring the old record back from tmpInfo.
  if (!SaveInfoRec(adding, n)) return false;
  // The member file comes after the save, so a club whose record could not be stored gets no
  // member file.
  if (adding) CreateMedlFile();
  else if (!MedlOpen) OpenMedlFiles();
  return true;
}

void TInfoDlgForm::cancelButtonClick() {
  // Takes back the fees, sums and addresses that were changed in place, by restoring the record as
  // a whole.
  Buf::InfoRec = tmpInfo;
  // When a new club was being added, ShowInfoDlg had closed the open club and tmpInfo holds only
  // the new club's defaults, so the former club has to be opened again.
  if (!MedlOpen) ReopenLastClub();
}

void TInfoDlgForm::accept() {
  // Both the OK button and Enter arrive here, and the dialog closes only when the record was
  // stored.
  if (okButtonClick()) QDialog::accept();
}

void TInfoDlgForm::reject() {
  // Esc and the close box end here too, so in-place edits never reach the
  // club file.
  if (!cancelled_) {
    // Set before the call so that the restore and the reopening happen once, even if reject is
    // entered again.
    cancelled_ = true;
    cancelButtonClick();
  }
  QDialog::reject();
}

void TInfoDlgForm::rbUsePGClick() { rbUseBG->setChecked(false); }
void TInfoDlgForm::rbUseBGClick() { rbUsePG->setChecked(false); }

// The address is edited directly in the club record, so leaving this dialog with Cancel also
// undoes it. The first line is shown again whatever the address dialog returned.
void TInfoDlgForm::EditAddress(TAdress& adress, QLineEdit* firstLine) {
  EditAdress(this, adress);
  firstLine->setText(Q(adress[1].view()));
}

void TInfoDlgForm::klubbadressBtnClick() { EditAddress(Buf::InfoRec.adress, edKlubbadress); }
void TInfoDlgForm::startlisteBtnClick() { EditAddress(Buf::InfoRec.adressS, edStartlistemott); }
void TInfoDlgForm::resultatBtnClick() { EditAddress(Buf::InfoRec.adressR, edresultatlistemott); }
void TInfoDlgForm::kassorBtnClick() { EditAddress(Buf::InfoRec.adressK, edklubbkassor); }

namespace {

// Lines joined by CR LF, without the breaks at the end.
template <typename Lines>
std::string JoinedLines(const Lines& lines, int first, int last) {
  std::string s;
  for (int i = first; i <= last; ++i) s += lines[i].str() + "\r\n";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The giro text back from the form's message: each line (CR LF, CR or LF
// ends one) into a line of the nine, cut to 30; lines after the ninth go.
void TakeGiroText(std::string_view text, TGiroText& lines) {
  for (int i = 1; i <= 9; ++i) lines[i].clear();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  int i = 1;
  std::string line;
  for (std::size_t k = 0; k <= text.size() && i <= 9; ++k) {
    if (k == text.size() || text[k] == '\r' || text[k] == '\n') {
      lines[i++] = line;
      line.clear();
      if (k < text.size() && text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    } else {
      line += text[k];
    }
  }
}

std::string Cut30(std::string s) {
  if (s.size() > 30) s.resize(30);
  return s;
}

}  // namespace

// The giro text of the club's member-fee forms is edited in the giro
// dialog, with everything but the message locked.
void TInfoDlgForm::GiroButtonClick() {
  ClearGiroRec();
  Tgirotyp kind = Tgirotyp::plusgiro;
  if (rbUsePG->isChecked()) GiroRec.TillG = Cut30(CleanEnteredText(edPostgiro->text()));
  if (rbUseBG->isChecked()) {
    GiroRec.TillG = Cut30(CleanEnteredText(edBankgiro->text()));
    kind = Tgirotyp::bankgiro;
  }
  GiroRec.Mottagare = Cut30(CleanEnteredText(edklubb->text()));
  SetGiroText(GiroRec, JoinedLines(Buf::InfoRec.girotext, 1, 9));
  SetGiroAdrText(GiroRec, JoinedLines(Buf::InfoRec.adressK, 1, 5));
  if (EditGiroForm(this, kind, true, GiroRec) == 1) TakeGiroText(GiroText(GiroRec), Buf::InfoRec.girotext);
}

// Returns true only when the record was saved. The tests that can refuse come before the open club
// is closed, so a refusal leaves its files as they were.
bool ShowInfoDlg(QWidget* owner, bool adding) {
  if (!DbOk) {
    CurrentClub = 0;
    return false;
  }
  // Eight clubs is the limit; with eight in use, adding stops with a message, while changing an
  // existing club is still allowed.
  if (adding && InfoUsedRecs >= 8) {
    MyMsg = W("Max antal klubbar uppnått kan ej addera flera!");
    ErrorMsg(1);
    return false;
  }
  // Changing needs a club as read from the club file.
  if (!adding && (CurrentClub == 0 || !InfoRecLive)) return false;
  if (adding) {
    // The open club is written back and closed before the buffer takes the
    // new club's defaults; the other order would lose its changes.
    if (MedlOpen) CloseMedlFiles();
    // Has to come before the dialog is created, since its constructor copies the buffer and fills
    // the controls from it.
    InitInfoRec();
  }
  TInfoDlgForm dlg(owner, adding);
  return platform::ShowModal(dlg) == QDialog::Accepted;
}
