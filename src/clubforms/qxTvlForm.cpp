#include "clubforms/qxTvlForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>
#include <functional>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMisc.h"
#include "clubforms/QxAnmForm1.h"
#include "clubforms/TvlFormRules.h"
#include "clubforms/qxlagform1.h"
#include "platform/CodePage.h"
#include "platform/Shell.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "runtime/EnteredText.h"
#include "sharedforms/AdressDlg.h"
#include "sharedforms/EdateDlg.h"
#include "sharedforms/FieldLength.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/PanelBar.h"


// Points to the dialog created last while it lives, otherwise null.
TtvlDlg* tvlDlg = nullptr;

namespace {

QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }
QString U(std::string_view utf8) { return Q(W(utf8)); }
std::string T(const QLineEdit* e) { return CleanEnteredText(e->text()); }

// The width a date edit needs for the widest date with a littera.
int DateEditWidth(const QLineEdit& edit) {
  QStyleOptionFrame opt;
  opt.initFrom(&edit);
  const int text = edit.fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00W")) + 8;
  return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(text, edit.fontMetrics().height()), &edit)
      .width();
}

// The picture that tells that the competition has entries.
QPixmap EntriesPicture() {
  QPixmap pm(24, 24);
  // A new pixmap has undefined contents, so it is cleared before the green disc and the white tick
  // are drawn.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 150, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(2, 2, 20, 20);
  p.setPen(QPen(Qt::white, 3));
  // The two strokes of the tick meet at (11, 16).
  p.drawLine(7, 12, 11, 16);
  p.drawLine(11, 16, 17, 7);
  return pm;
}

}  // namespace

const std::vector<MtabellItem>& MtabellItems() {
  // Built on the first call and then shared. The order is also the order of the rows in the combo
  // box, which GetMtabell relies on. A row number is not a code: row 5 stands for code 21.
  static const std::vector<MtabellItem> items = {
      {0, W("Ingen märkesredovisning")},
      {11, W("1.1 VM,NOM,SM,SSM,NM,landskamper")},
      {12, W("1.2 Internation.,nordisk,nationell")},
      {13, W("1.3 Kretstävling")},
      {14, W("1.4 När-, klubbmatch, föreningstäv")},
      {21, W("2.1 RM (godkänd SOFT), militärmäst")},
      {22, W("2.2 Militära distrikts-, korpmäst.")},
      {23, W("2.3 Skol-, korp-, lokala militärt.")},
  };
  return items;
}

TtvlDlg::TtvlDlg(QWidget* owner, bool Aadd)
    : QDialog(owner), add_(Aadd), savedAnm_(Buf::AnmRec), savedLag_(Buf::LagRec) {
  // The season number is kept as well, so that reject restores the counters of the season that was
  // current at opening.
  savedSeason_ = Buf::InfoRec.anmval;
  // Only seasons 1 to 10 are used as an index here. With another value no counters are copied, and
  // reject tests the same range before it writes them.
  if (savedSeason_ >= 1 && savedSeason_ <= 10)
    for (int k = 0; k <= 5; ++k) savedCounters_[static_cast<std::size_t>(k)] = Buf::InfoRec.CategoryAnm[savedSeason_][k];
  tvlDlg = this;
  FormCreate();
}

TtvlDlg::~TtvlDlg() {
  // Cleared only if it still points here, so that destroying an older dialog does not drop the
  // pointer to a newer one.
  if (tvlDlg == this) tvlDlg = nullptr;
}

void TtvlDlg::FormCreate() {
  setObjectName("TtvlDlg");
  setWindowTitle(U("tävlingsregister"));
  setToolTip(U("högerklicka med musen i aktuellt fält för att kopiera in fält från föregående "
               "inmatningsformulär"));

  auto edit = [this](const char* name, int maxLen, const char* hint = nullptr) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    LimitToField(e, maxLen);
    if (hint) e->setToolTip(U(hint));
    return e;
  };
  auto button = [this](const char* name, const char* text, const char* hint = nullptr) {
    auto* b = new QPushButton(U(text), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (hint) b->setToolTip(U(hint));
    return b;
  };
  auto label = [this](const char* text) {
    auto* l = new QLabel(U(text), this);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  auto readOnly = [](QLineEdit* e) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
  };

  edTvl = edit("edTvl", 30, "tävlingens distrikt, namn, typ av tävling mm,");
  edArr = edit("edArr", 30, "tävlingsarrangör(er)");
  edTvlDag = readOnly(edit("edTvlDag", 7));
  // Dates with century: "2004-12-31" and a littera, the deadlines without.
  edTvlDatum = edit("edTvlDatum", 11);
  edaDag = readOnly(edit("edaDag", 7, "sista dagen för anmälan hos arrangören"));
  edaDatum = edit("edaDatum", 10, "sista dagen för anmälan hos arrangören");
  edlDag = readOnly(edit("edlDag", 7, "sista dagen för anmälan till klubben"));
  edlDatum = edit("edlDatum", 10, "sista dagen för anmälan till klubben");
  edeDag = readOnly(edit("edeDag", 7, "sista dagen för efteranmälning"));
  edeDatum = edit("edeDatum", 10, "sista dagen för efteranmälning");
  const char* dateHint = "tryck för att välja datum";
  ptdatum = button("ptdatum", "...", dateHint);
  padatum = button("padatum", "...", dateHint);
  pldatum = button("pldatum", "...", dateHint);
  pedatum = button("pedatum", "...", dateHint);

  cbLicens = new QCheckBox(U("licensdeltagande"), this);
  cbLicens->setObjectName("cbLicens");
  cbLicens->setToolTip(U("kryssa i om tävlingen kräver licensnummer vid anmälan"));
  cbVakthund = new QCheckBox(U("vakthund"), this);
  cbVakthund->setObjectName("cbVakthund");

  gbTabell = new QGroupBox(U("märkestabell"), this);
  comtabell = new QComboBox(gbTabell);
  comtabell->setObjectName("comtabell");
  comtabell->setEditable(false);
  (new QVBoxLayout(gbTabell))->addWidget(comtabell);

  rgGiro = new QGroupBox(U("arrangörens giro och adress"), this);
  rgGiro->setObjectName("rgGiro");
  rbPostgiro = new QRadioButton(U("postgiro"), rgGiro);
  rbPostgiro->setObjectName("rbPostgiro");
  rbBankgiro = new QRadioButton(U("bankgiro"), rgGiro);
  rbBankgiro->setObjectName("rbBankgiro");
  edPostgiro = edit("edPostgiro", 14, "arrangörens postgiro");
  edBankgiro = edit("edBankgiro", 14, "arrangörens bankgiro");
  edAdress = readOnly(edit("edAdress", 22));
  btnAdress = button("btnAdress", "adress");
  auto* giro = new QGridLayout(rgGiro);
  giro->addWidget(rbPostgiro, 0, 0);
  giro->addWidget(edPostgiro, 0, 1);
  giro->addWidget(rbBankgiro, 1, 0);
  giro->addWidget(edBankgiro, 1, 1);
  giro->addWidget(btnAdress, 2, 0);
  giro->addWidget(edAdress, 2, 1);

  const char* feeHint = "anmälningsavgif";
  edElit = edit("edElit", 5, feeHint);
  edungd = edit("edungd", 5, feeHint);
  edother = edit("edother", 5, feeHint);
  edefaktor = edit("edefaktor", 4, feeHint);
  edstartl = edit("edstartl", 5, feeHint);
  edresultat = edit("edresultat", 5, feeHint);
  edxavg1 = edit("edxavg1", 5, feeHint);
  edxavg2 = edit("edxavg2", 5, feeHint);
  edxavg3 = edit("edxavg3", 5, feeHint);
  edArrurl = edit("edArrurl", 120);

  btnIanm1 = button("btnIanm1", "anmäl");
  btnLanm = button("btnLanm", "laganmäl");
  BitBtn3 = button("BitBtn3", "www", "arrangörens hemsida");
  BitBtn1 = button("BitBtn1", "OK");
  BitBtn1->setDefault(true);
  BitBtn2 = button("BitBtn2", "Avbryt");
  imgAnmExists = new QLabel(this);
  imgAnmExists->setObjectName("imgAnmExists");
  imgAnmExists->setPixmap(EntriesPicture());
  StatusBar1 = new TPanelBar(this, 1);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->SetPanelWidth(0, 600);

  // Columns: caption, weekday, date caption, date, date button; the long
  // edits and the groups below span them all, so the four date rows line up.
  auto* g = new QGridLayout;
  int row = 0;
  g->addWidget(label("tävling"), row, 0);
  g->addWidget(edTvl, row++, 1, 1, 4);
  g->addWidget(label("arrangör"), row, 0);
  g->addWidget(edArr, row++, 1, 1, 4);
  auto dateRow = [&](const char* dayText, QLineEdit* day, const char* dateText, QLineEdit* date,
                     QPushButton* pick) {
    g->addWidget(label(dayText), row, 0);
    g->addWidget(day, row, 1);
    g->addWidget(label(dateText), row, 2);
    g->addWidget(date, row, 3);
    g->addWidget(pick, row++, 4);
  };
  dateRow("tävlingsdag", edTvlDag, "tävlingsdatum", edTvlDatum, ptdatum);
  dateRow("anmälningsdag", edaDag, "anmälningsdatum", edaDatum, padatum);
  dateRow("dag lokalt", edlDag, "lokalt datum", edlDatum, pldatum);
  dateRow("eft.anm.dag", edeDag, "eft.anälningsdatum", edeDatum, pedatum);
  auto* flags = new QHBoxLayout;
  flags->addWidget(cbLicens);
  flags->addWidget(cbVakthund);
  flags->addWidget(gbTabell, 1);
  g->addLayout(flags, row++, 0, 1, 5);
  g->addWidget(rgGiro, row++, 0, 1, 5);
  auto* fees = new QGridLayout;
  auto fee = [&](int r, int c, const char* text, QLineEdit* e) {
    fees->addWidget(label(text), r, 2 * c);
    fees->addWidget(e, r, 2 * c + 1);
  };
  fee(0, 0, "elit", edElit);
  fee(0, 1, "ungdom", edungd);
  fee(0, 2, "övriga", edother);
  fee(1, 0, "eftanm.faktor", edefaktor);
  fee(1, 1, "startlista", edstartl);
  fee(1, 2, "resultatlista", edresultat);
  fee(2, 0, "xavg1", edxavg1);
  fee(2, 1, "xavg2", edxavg2);
  fee(2, 2, "xavg3", edxavg3);
  g->addLayout(fees, row++, 0, 1, 5);
  g->addWidget(label("arrangörens hemsida"), row, 0);
  g->addWidget(edArrurl, row++, 1, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(imgAnmExists);
  buttons->addWidget(btnIanm1);
  buttons->addWidget(btnLanm);
  buttons->addWidget(BitBtn3);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(g);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  connect(BitBtn1, &QPushButton::clicked, this, &TtvlDlg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TtvlDlg::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TtvlDlg::BitBtn3Click);
  connect(ptdatum, &QPushButton::clicked, this, &TtvlDlg::ptdatumClick);
  connect(padatum, &QPushButton::clicked, this, &TtvlDlg::padatumClick);
  connect(pldatum, &QPushButton::clicked, this, &TtvlDlg::pldatumClick);
  connect(pedatum, &QPushButton::clicked, this, &TtvlDlg::pedatumClick);
  connect(btnIanm1, &QPushButton::clicked, this, &TtvlDlg::btnIanmClick1);
  connect(btnLanm, &QPushButton::clicked, this, &TtvlDlg::btnLanmClick);
  connect(btnAdress, &QPushButton::clicked, this, &TtvlDlg::btnAdressClick);
  // The weekday beside a date always follows the date typed or chosen.
  for (const auto& [day, date] : DateRows()) {
    connect(date, &QLineEdit::textChanged, day, [day = day](const QString& text) {
      day->setText(Q(TvlDayFor(platform::QStringToW1252(text), platform::QStringToW1252(day->text()))));
    });
  }
  for (QLineEdit* e : {edTvl, edArr, edArrurl}) {
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QLineEdit::customContextMenuRequested, this,
            [this, e](const QPoint& pos) { ShowPreviousInputs(e, pos); });
  }

  TvlRecToForm();
  ScaleForm(*this);
  // Each date shows whole in the font the form was scaled to.
  for (const auto& [day, date] : DateRows()) date->setMinimumWidth(DateEditWidth(*date));
  UpdateAnmButtons();
}

// ---------------------------------------------------------------- form <-> record

void TtvlDlg::TvlRecToForm() {
  const ::AnmRec& a = Buf::AnmRec;
  edTvl->setText(Q(a.Tvl.view()));
  edArr->setText(Q(a.Arr.view()));
  edArrurl->setText(Q(a.arrurl.view()));
  edTvlDag->setText(Q(a.Dag.view()));
  edPostgiro->setText(Q(a.pgiro.view()));
  edBankgiro->setText(Q(a.bgiro.view()));
  edefaktor->setText(Q(a.efaktor.view()));
  cbLicens->setChecked(a.licens != 0);
  cbVakthund->setChecked(a.vakthund != 0);
  edTvlDatum->setText(Q(TvlDateEditText(a.tDatum.view())));
  edTvlDag->setText(Q(TvlDayFor(TvlDateEditText(a.tDatum.view()), a.Dag.view())));
  auto deadline = [](const Strng18& text, QLineEdit* day, QLineEdit* date) {
    Strng7 d;
    Strng10 dt;
    SplitDayDate(false, text.view(), d, dt);
    day->setText(Q(d.view()));
    date->setText(Q(dt.view()));
    day->setText(Q(TvlDayFor(dt.view(), d.view())));
  };
  deadline(a.aDatum, edaDag, edaDatum);
  deadline(a.iDatum, edlDag, edlDatum);
  deadline(a.eDatum, edeDag, edeDatum);
  FillMtabellCombo();
  SelectMtabell(a.mtabell);
  if (a.postgiromode == Tgirotyp::plusgiro) rbPostgiro->setChecked(true);
  else if (a.postgiromode == Tgirotyp::bankgiro) rbBankgiro->setChecked(true);
  edElit->setText(Q(TvlFeeText(a.avge)));
  edungd->setText(Q(TvlFeeText(a.avgu)));
  edother->setText(Q(TvlFeeText(a.avgo)));
  edstartl->setText(Q(TvlFeeText(a.startlista)));
  edresultat->setText(Q(TvlFeeText(a.resultatlista)));
  edxavg1->setText(Q(TvlFeeText(a.logi[1])));
  edxavg2->setText(Q(TvlFeeText(a.logi[2])));
  edxavg3->setText(Q(TvlFeeText(a.logi[3])));
}

bool TtvlDlg::TvlFormToRec() {
  ::AnmRec& a = Buf::AnmRec;
  a.Tvl = T(edTvl);
  a.Arr = T(edArr);
  a.arrurl = T(edArrurl);
  a.Dag = TvlDayFor(T(edTvlDatum), T(edTvlDag));
  auto deadline = [](const QLineEdit* day, const QLineEdit* date) {
    return TrimRightStr(TvlDayFor(T(date), T(day))) + " " + T(date);
  };
  a.aDatum = deadline(edaDag, edaDatum);
  a.iDatum = deadline(edlDag, edlDatum);
  a.eDatum = deadline(edeDag, edeDatum);
  const int code = GetMtabell();
  if (code >= 0) a.mtabell = static_cast<std::int16_t>(code);
  a.licens = cbLicens->isChecked() ? 1 : 0;
  a.vakthund = cbVakthund->isChecked() ? 1 : 0;
  a.pgiro = T(edPostgiro);
  a.bgiro = T(edBankgiro);
  if (rbPostgiro->isChecked()) a.postgiromode = Tgirotyp::plusgiro;
  else if (rbBankgiro->isChecked()) a.postgiromode = Tgirotyp::bankgiro;
  return CheckFees();
}

// Reads the fee edits into the competition. The entries' sums and the
// season counters follow in the same step: the entries are taken out with
// the fees as they were and put in again with the fees as read, so no
// state is held between two events.
bool TtvlDlg::CheckFees() {
  ::AnmRec& a = Buf::AnmRec;
  // Must run while the record still has the old fees. Nothing between here and the +1 call may
  // return early, or the entries would stay out of the sums; a bad fee therefore only clears ok.
  AccumulateAnmSums(-1);
  struct FeeEdit {
    QLineEdit* edit;
    std::function<void(double)> store;
  };
  // Pairs each edit with the field it sets, so all the fees share one reading and one error path.
  const FeeEdit edits[] = {
      {edElit, [&a](double v) { a.avge = v; }},
      {edungd, [&a](double v) { a.avgu = v; }},
      {edother, [&a](double v) { a.avgo = v; }},
      {edstartl, [&a](double v) { a.startlista = v; }},
      {edresultat, [&a](double v) { a.resultatlista = v; }},
      {edxavg1, [&a](double v) { a.logi[1] = v; }},
      {edxavg2, [&a](double v) { a.logi[2] = v; }},
      {edxavg3, [&a](double v) { a.logi[3] = v; }},
  };
  bool ok = true;
  // Reading goes on after a bad fee, so the good ones are still stored. If several are bad, the
  // focus ends on the last of them.
  for (const FeeEdit& f : edits) {
    double v = 0;
    switch (ReadTvlFee(platform::QStringToW1252(f.edit->text()), v)) {
      // An empty edit keeps the stored fee and does not set it to 0; a bad one keeps it too.
      case FeeRead::Empty: break;
      case FeeRead::Number: f.store(v); break;
      case FeeRead::Bad:
        ErrorBeep();
        SetStatus(W("fel på avgiften, endast numeriskt värde"));
        f.edit->setFocus();
        ok = false;
        break;
    }
  }
  // The factor is stored as text without a number check, and before the entries are put back.
  a.efaktor = T(edefaktor);
  AccumulateAnmSums(+1);
  return ok;
}

// ---------------------------------------------------------------- badge table

void TtvlDlg::FillMtabellCombo() {
  comtabell->clear();
  for (const MtabellItem& item : MtabellItems()) comtabell->addItem(Q(item.text), item.code);
  comtabell->setCurrentIndex(-1);  // a code of no item selects none and is kept
}

void TtvlDlg::SelectMtabell(int code) {
  const auto& items = MtabellItems();
  // If no row has the code, the selection is left alone, which after FillMtabellCombo means none.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == code) comtabell->setCurrentIndex(static_cast<int>(i));
}

int TtvlDlg::GetMtabell() const {
  const int i = comtabell->currentIndex();
  const auto& items = MtabellItems();
  // Turns the selected row into its code, for example row 2 into 12. No selection gives -1, which
  // callers must test before storing, as 0 is a real code.
  if (i < 0 || i >= static_cast<int>(items.size())) return -1;
  return items[static_cast<std::size_t>(i)].code;
}

// ---------------------------------------------------------------- entries

void TtvlDlg::UpdateAnmButtons() {
  // Both counts are read afresh, so this has to be called again after each entry dialog that may
  // have changed them.
  const TvlEntryButtons b = TvlButtonsFor(AnmTeamCount(), AnmIndividualCount());
  btnIanm1->setEnabled(b.anmal);
  comtabell->setEnabled(b.tabell);
  btnLanm->setEnabled(b.lag);
  imgAnmExists->setVisible(AnmHasEntries());
}

void TtvlDlg::btnIanmClick1() {
  // Individual entries are not opened while there are team entries; btnLanmClick has the opposite
  // test.
  if (AnmTeamCount() != 0) return;
  // The table code, the fees and the web address are put into the record before the entry dialog
  // opens. The other edits wait for OK. A bad fee stops here, with its message shown by CheckFees.
  const int code = GetMtabell();
  if (code >= 0) Buf::AnmRec.mtabell = static_cast<std::int16_t>(code);
  if (!CheckFees()) return;
  Buf::AnmRec.arrurl = T(edArrurl);
  ShowAnmDialog(this);
  UpdateAnmButtons();
}

void TtvlDlg::btnLanmClick() {
  if (AnmIndividualCount() != 0) {
    ErrorBeep();
    SetStatus(W("Individuella anmälningar. Radera dessa först"));
    return;
  }
  ShowLagAnmDialog(this);
  // Copied from the team record's element 0 after the dialog, however it ended: its fee goes to
  // ord and all, its count to nord. A fee of 300 and a count of 2 give ord 300, nord 2 and all
  // 300.
  SumRec& s = Buf::AnmRec.Sum;
  s.ord = Buf::LagRec.L[0].fee;
  s.nord = Buf::LagRec.L[0].count;
  s.all = s.ord;
  UpdateAnmButtons();
}

// ---------------------------------------------------------------- dates

void TtvlDlg::PickRowDate(QLineEdit* day, QLineEdit* date) {
  std::string weekday = platform::QStringToW1252(day->text());
  std::string text = platform::QStringToW1252(date->text());
  // The two strings carry the current values in and the chosen ones out.
  PickDate(this, weekday, text);
  // Cut to the 7 characters that the day edits hold.
  day->setText(Q(std::string_view(weekday).substr(0, 7)));
  date->setText(Q(text));
}

void TtvlDlg::ptdatumClick() {
  PickRowDate(edTvlDag, edTvlDatum);
  // Only the competition's own date is passed on to the deadlines; picking a deadline changes just
  // its own row.
  FillOpenDates();
}
void TtvlDlg::padatumClick() { PickRowDate(edaDag, edaDatum); }
void TtvlDlg::pldatumClick() { PickRowDate(edlDag, edlDatum); }
void TtvlDlg::pedatumClick() { PickRowDate(edeDag, edeDatum); }

// Deadlines whose day is unset ("-00") take the competition's day.
void TtvlDlg::FillOpenDates() {
  // Just the first ten characters are passed on; whatever follows the date stays behind.
  const std::string date = platform::QStringToW1252(edTvlDatum->text()).substr(0, 10);
  const std::pair<QLineEdit*, QLineEdit*> rows[] = {{edaDag, edaDatum}, {edlDag, edlDatum}, {edeDag, edeDatum}};
  for (const auto& [day, dateEdit] : rows) {
    const std::string t = platform::QStringToW1252(dateEdit->text());
    // The length is tested first, because compare throws if its start lies beyond the end of the
    // text. "2000-06-00" has "-00" from position 7 and is replaced, while "2000-06-15" is kept.
    if (t.size() >= 10 && t.compare(7, 3, "-00") == 0) {
      day->setText(edTvlDag->text());
      dateEdit->setText(Q(date));
    }
  }
}

// ---------------------------------------------------------------- address, www

void TtvlDlg::btnAdressClick() {
  EditAdress(this, Buf::AnmRec.adress);
  edAdress->setText(Q(Buf::AnmRec.adress[1].view()));
}

void TtvlDlg::BitBtn3Click() {
  const std::string typed = T(edArrurl);
  if (typed.empty()) return;
  // Stored at once, even if the address then proves unusable or cannot be opened.
  Buf::AnmRec.arrurl = typed;
  std::string url;
  // The second call runs only if an address could be made from the text; a failure of either one
  // gives the beep.
  if (!OrganiserWebAddress(typed, url) || !platform::ShellOpen(url)) ErrorBeep();
}

// ---------------------------------------------------------------- OK, Cancel

void TtvlDlg::BitBtn1Click() {
  const std::string typed = platform::QStringToW1252(edTvlDatum->text()).substr(0, 30);
  const TvlDateCheck check = CheckTvlDate(typed, [](std::string_view key) { return AnmKeyExists(key); });
  // The key search leaves the index positioned; the next walk starts anew.
  if (AnmOpen) EClearKey(AnmFile, 1);
  AnmPos.RecNo = 0;
  switch (check.result) {
    case TvlDateCheck::Malformed:
      ErrorBeep();
      SetStatus(check.message);
      edTvlDatum->setFocus();
      return;
    case TvlDateCheck::Exists:
      ErrorBeep();
      SetStatus(check.message);
      edTvlDatum->setText(Q(check.proposal));
      edTvlDatum->setFocus();
      return;
    case TvlDateCheck::Ok: break;
  }
  if (!DeadlinesRead()) return;
  Buf::AnmRec.tDatum = check.key;
  if (TvlFormToRec()) accept();
}

// Each deadline is empty or a date; a bad one is refused with its own
// message and gets the focus, keeping what was typed.
bool TtvlDlg::DeadlinesRead() {
  const std::pair<QLineEdit*, const char*> deadlines[] = {
      {edaDatum, "fel på anmälningsdatum, ange ÅÅÅÅ-MM-DD"},
      {edlDatum, "fel på lokalt datum, ange ÅÅÅÅ-MM-DD"},
      {edeDatum, "fel på efteranmälningsdatum, ange ÅÅÅÅ-MM-DD"},
  };
  for (const auto& [edit, message] : deadlines) {
    if (DeadlineDateReads(T(edit))) continue;
    ErrorBeep();
    SetStatus(W(message));
    edit->setFocus();
    return false;
  }
  return true;
}

std::vector<std::pair<QLineEdit*, QLineEdit*>> TtvlDlg::DateRows() const {
  return {{edTvlDag, edTvlDatum}, {edaDag, edaDatum}, {edlDag, edlDatum}, {edeDag, edeDatum}};
}

void TtvlDlg::BitBtn2Click() { reject(); }

// Cancel, Escape and closing the window: the competition, its entries and
// sums, its team record and the season's counters as they were at opening.
void TtvlDlg::reject() {
  // The copies are put back once only, even if reject is called again, so a later call cannot
  // overwrite newer contents of the shared buffers.
  if (!restored_) {
    restored_ = true;
    // Assigning the whole record also undoes what the address, web and entry buttons wrote before
    // OK.
    Buf::AnmRec = savedAnm_;
    Buf::LagRec = savedLag_;
    if (savedSeason_ >= 1 && savedSeason_ <= 10)
      for (int k = 0; k <= 5; ++k)
        Buf::InfoRec.CategoryAnm[savedSeason_][k] = savedCounters_[static_cast<std::size_t>(k)];
  }
  QDialog::reject();
}

// ---------------------------------------------------------------- previous inputs

void TtvlDlg::ShowPreviousInputs(QLineEdit* edit, const QPoint& pos) {
  auto* menu = new QMenu(this);
  // popup returns at once, so the menu must outlive this function; it deletes itself when it
  // closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The edit's own text comes first, even when empty; up to five earlier inputs that are not empty
  // follow.
  std::vector<QString> texts{edit->text()};
  for (int i = 1; i <= 5; ++i) {
    const ::AnmRec& copy = Buf::AnmCopy[i];
    const std::string t = edit == edTvl ? copy.Tvl.str() : edit == edArr ? copy.Arr.str() : copy.arrurl.str();
    if (!t.empty()) texts.push_back(Q(t));
  }
  for (const QString& t : texts) {
    // The ampersands are doubled in a copy, because replace changes the string it is called on and
    // t must stay as it is for setText.
    QAction* act = menu->addAction(QString(t).replace('&', "&&"));  // no mnemonics from data
    // The text is captured by value, since the list is gone by the time an item is chosen.
    connect(act, &QAction::triggered, edit, [edit, t] { edit->setText(t); });
  }
  menu->popup(edit->mapToGlobal(pos));
}

// ---------------------------------------------------------------- status

void TtvlDlg::SetStatus(const std::string& w1252) { StatusBar1->SetPanelText(0, Q(w1252)); }

// Returned in Windows-1252, unlike the member dialog's StatusText, which returns Qt text.
std::string TtvlDlg::StatusText() const { return platform::QStringToW1252(StatusBar1->PanelText(0)); }
