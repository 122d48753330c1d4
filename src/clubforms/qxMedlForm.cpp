#include "clubforms/qxMedlForm.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerM.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "runtime/EnteredText.h"
#include "runtime/StrictNumber.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FieldLength.h"
#include "sharedforms/FormScaling.h"

namespace {

// For literals in this source: W turns them into the Windows-1252 form that Q takes. Record fields
// are in that form already and go straight to Q.
QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }
QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }

// The text of an edit as it enters the program: Windows-1252 (characters
// without a code replaced), cleaned of the codes the old-text repair would
// take for OEM letters. The record field cuts it to its capacity in bytes.
std::string Taken(const QLineEdit* edit) { return CleanEnteredText(edit->text()); }

// Hundredths as a decimal number with two decimals ("12.50"), exactly.
std::string HundredthsText(std::int32_t v) {
  if (v == 0) return {};
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
  const std::int64_t cents = a % 100;
  return (v < 0 ? "-" : "") + std::to_string(a / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

// One labelled edit of the form: the field it shows and, for the plain
// text fields, how a typed text is stored (the names, the key and the
// numbers are stored by their own rules).
struct EditSpec {
  QLineEdit* TmedlDlg::*edit;
  const char* name;
  const char* label;
  const char* hint;
  int length;
  bool popup;  // offers the right-click menu
  std::string (*shown)(const MedlRec&);
  void (*store)(MedlRec&, const std::string&) = nullptr;
};

// A stored number as the edit shows it: empty for 0.
std::string Number(std::int32_t v) { return v == 0 ? std::string() : std::to_string(v); }

constexpr EditSpec kEdits[] = {
    {&TmedlDlg::edSoftnr, "edSoftnr", "softnr", "softnummer", 4, true, [](const MedlRec& m) { return m.Lnr.str(); }},
    {&TmedlDlg::edSortordn, "edSortordn", "sorteringsordning", "default sorteringsordning", 30, false,
     [](const MedlRec& m) { return m.SortOrdn.str(); }},
    {&TmedlDlg::edFirstname, "edFirstname", "förnamn", "förnamnet för medlemmen", 14, true,
     [](const MedlRec& m) { return m.firstname.str(); }},
    {&TmedlDlg::edLastname, "edLastname", "efternamn", "efternamnet för medlemmen", 30, true,
     [](const MedlRec& m) { return m.lastname.str(); }},
    {&TmedlDlg::edPersonnr, "edPersonnr", "personnummer", "personnummer för medlemmen (yymmdd-xxxx)", 11, false,
     [](const MedlRec& m) { return m.persnr.str(); }},
    {&TmedlDlg::edAdress, "edAdress", "adress", "utdelningsadress för medlemmen", 22, true,
     [](const MedlRec& m) { return m.adress.str(); }},
    {&TmedlDlg::edPostnummer, "edPostnummer", "postnummer", "postnummer (ex. 712 31)", 7, true,
     [](const MedlRec& m) { return m.postnr.str(); }, [](MedlRec& m, const std::string& t) { m.postnr = t; }},
    {&TmedlDlg::edAdrOrt, "edAdrOrt", "adressort", "adressort för medlemmen", 12, true,
     [](const MedlRec& m) { return m.ort.str(); },
     [](MedlRec& m, const std::string& t) { m.ort = MedlNameCase(t); }},
    {&TmedlDlg::edTfn, "edTfn", "telefonnummer", "telefonnummer", 14, true, [](const MedlRec& m) { return m.tfn.str(); },
     [](MedlRec& m, const std::string& t) { m.tfn = t; }},
    {&TmedlDlg::edMail, "edMail", "mobilnummer/emailadress", "mobiltelefon och/eller emailadress för medlemmen",
     30, true, [](const MedlRec& m) { return m.emailadr.str(); },
     [](MedlRec& m, const std::string& t) { m.emailadr = t; }},
    {&TmedlDlg::edFunkt, "edFunkt", "funktionär", "intern funktionärskod", 8, true,
     [](const MedlRec& m) { return m.funkt.str(); }, [](MedlRec& m, const std::string& t) { m.funkt = t; }},
    {&TmedlDlg::edKod, "edKod", "internkod", "intern kod, tex interpostutdelningskod", 2, true,
     [](const MedlRec& m) { return m.Utdkod.str(); }, [](MedlRec& m, const std::string& t) { m.Utdkod = t; }},
    {&TmedlDlg::edAvgkod, "edAvgkod", "avgkod",
     "avgiftskategori (tex. I,F,H,ZZ Individ, Familj, Hedersmedlem, ZZövrigt)", 2, true,
     [](const MedlRec& m) { return m.avgkod.str(); }, [](MedlRec& m, const std::string& t) { m.avgkod = t; }},
    {&TmedlDlg::edAktiv, "edAktiv", "klass/aktiv", "klasstillhörighet för medlemmen", 8, true,
     [](const MedlRec& m) { return m.aktiv.str(); },
     [](MedlRec& m, const std::string& t) { m.aktiv = UpperStr(t); }},
    {&TmedlDlg::edSportIdNr, "edSportIdNr", "sportidentnr", "sportidentnummer för medlemmen", 8, false,
     [](const MedlRec& m) { return Number(m.bricknummersi); }},
    {&TmedlDlg::edEmitnr, "edEmitnr", "emitnummer", "emitnummer för medlemmen", 8, false,
     [](const MedlRec& m) { return Number(m.bricknummerem); }},
    {&TmedlDlg::edRanking, "edRanking", "rankinnummer", "rankingnummer/sverigelistan mm", 8, false,
     [](const MedlRec& m) { return Number(m.ranking); }},
    {&TmedlDlg::edRankingPoints, "edRankingPoints", "rankingpoäng", "rankingpoäng ", 8, false,
     [](const MedlRec& m) { return HundredthsText(m.rankingpoints); }},
};

const EditSpec* SpecOf(const TmedlDlg& dlg, const QLineEdit* edit) {
  for (const EditSpec& spec : kEdits)
    if (dlg.*spec.edit == edit) return &spec;
  return nullptr;
}

// The field of a previous input that an edit's right-click menu offers.
std::string CopyField(const TmedlDlg& dlg, const QLineEdit* edit, const MedlRec& r) {
  const EditSpec* spec = SpecOf(dlg, edit);
  return spec && spec->popup ? spec->shown(r) : std::string();
}

// The edit whose menu the user asked for; "&" is shown as itself.
void AddPopupItem(QMenu& menu, QLineEdit* edit, const QString& text) {
  QString shown = text;
  shown.replace('&', "&&");
  QAction* action = menu.addAction(shown);
  // The action carries the unchanged text, because the shown one has its ampersands doubled: "A &
  // B" is displayed from "A && B" but must be entered as "A & B".
  action->setData(text);
  QObject::connect(action, &QAction::triggered, edit, [edit, action] {
    edit->setText(action->data().toString());
  });
}

}  // namespace

TmedlDlg::TmedlDlg(QWidget* Aowner, bool Aadd) : QDialog(Aowner), add_(Aadd), saved_(Buf::MedlRec) {
  BuildComponents();
  for (const EditSpec& spec : kEdits) LimitToField(this->*spec.edit, spec.length);
  LoadFields();
  FormCreate();
}

TmedlDlg::~TmedlDlg() = default;

void TmedlDlg::BuildComponents() {
  setObjectName("TmedlDlg");
  setWindowTitle(U("medlemsregister"));
  // CustomizeWindowHint switches off the default title bar controls, and only the title is asked
  // for again.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const QString windowHint =
      U("högerklicka med musen i aktuellt fält för att kopiera in fält från föregående inmatningsformulär");
  setToolTip(windowHint);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(240, 250, 255));
  setPalette(pal);
  setAutoFillBackground(true);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setScaledContents(true);
  Image1->setToolTip(windowHint);
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  // One menu serves all the edits; it is emptied and filled anew for each right-click.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");

  auto* grid = new QGridLayout(Bevel1);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(1);
  // Rounded up, so that an odd edit would go to the first column: the 18 edits give (18 + 1) / 2 =
  // 9 per column.
  const int rows = (static_cast<int>(std::size(kEdits)) + 1) / 2;
  int i = 0;
  QLineEdit* previous = nullptr;
  for (const EditSpec& spec : kEdits) {
    auto* edit = new QLineEdit(Bevel1);
    edit->setObjectName(spec.name);
    edit->setToolTip(U(spec.hint));
    auto* label = new QLabel(U(spec.label), Bevel1);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(edit);
    // Each edit takes two grid rows, its label above it. Edit 10, edFunkt, gets column 10 / 9 = 1
    // and row (10 % 9) * 2 = 2, so its label is in row 2 and the edit in row 3.
    const int column = i / rows, row = (i % rows) * 2;
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row + 1, column);
    this->*spec.edit = edit;
    // Chains each edit to the one before; after the loop previous is the last edit, from which the
    // chain goes on to the buttons.
    if (previous) setTabOrder(previous, edit);
    previous = edit;
    if (spec.popup) {
      edit->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& pos) {
        // The menu is filled for this edit before it is shown. popup returns at once, and the
        // choice arrives later through the action's triggered signal.
        PopupMenu1Popup(edit);
        PopupMenu1->popup(edit->mapToGlobal(pos));
      });
    } else {
      // Keeps Qt's standard edit menu away from the edits that have no menu of their own.
      edit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    ++i;
  }
  // These are the four edits that TakeNameFields reads, so leaving one of them must renew the key;
  // eventFilter does not ask which edit it was.
  for (QLineEdit* e : {edFirstname, edLastname, edPersonnr, edAdress}) e->installEventFilter(this);

  NewOkCancel(this, BitBtn1, BitBtn2);
  BitBtn1->setDefault(true);
  setTabOrder(previous, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  StatusBar1 = NewStatusLine(this);
  LayOutBesideButtons(this, Bevel1, BitBtn1, BitBtn2, StatusBar1);

  connect(BitBtn1, &QPushButton::clicked, this, &TmedlDlg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TmedlDlg::BitBtn2Click);
}

void TmedlDlg::FormCreate() {
  // The size is set first because the picture takes its geometry from rect(). The picture is then
  // lowered so that it lies behind the other controls, and scaling comes after both.
  resize(552, 395);
  Image1->setGeometry(rect());
  Image1->lower();
  ScaleForm(*this);
  edSoftnr->setFocus();
}

void TmedlDlg::LoadFields() {
  for (const EditSpec& spec : kEdits) (this->*spec.edit)->setText(Q(spec.shown(Buf::MedlRec)));
}

// Writes to the shared record while the dialog is still open; reject and RunMedlDlg take this
// back. It can run many times, and each run starts from the texts in the edits.
void TmedlDlg::TakeNameFields() {
  MedlRec& m = Buf::MedlRec;
  m.firstname = Taken(edFirstname);
  m.lastname = Taken(edLastname);
  m.adress = Taken(edAdress);
  m.persnr = Taken(edPersonnr);
  // MakeMedlKey puts the three names into name case.
  m.SortOrdn = MakeMedlKey(m);
  edSortordn->setText(Q(m.SortOrdn.view()));
}

void TmedlDlg::ShowStatus(const std::string& w1252) { StatusBar1->setText(Q(w1252)); }

QString TmedlDlg::StatusText() const { return StatusBar1->text(); }

// Only reports the error: the caller has to stop or note it itself. Moving the focus from a name
// edit this way counts as leaving it in eventFilter, so the names are taken again.
void TmedlDlg::FieldError(QLineEdit* edit, const char* utf8Text) {
  ErrorBeep();
  ShowStatus(W(utf8Text));
  edit->setFocus();
}

bool TmedlDlg::StoreFields() {
  MedlRec& m = Buf::MedlRec;
  if (!edSoftnr->text().isEmpty()) {
    const auto n = ReadWholeNumber(Taken(edSoftnr));
    if (!n) {
      FieldError(edSoftnr, "fel på softnumret");
      return false;
    }
    m.Lnr = std::to_string(*n);
  }
  bool valid = true;
  // An empty number edit keeps the stored value. (The record is packed:
  // its fields are assigned, never bound to references.)
  auto readWhole = [&](QLineEdit* edit, const char* error) -> std::optional<std::int32_t> {
    if (edit->text().isEmpty()) return std::nullopt;
    if (const auto v = ReadInt32(Taken(edit))) return v;
    FieldError(edit, error);
    valid = false;
    return std::nullopt;
  };
  for (const EditSpec& spec : kEdits)
    if (spec.store) spec.store(m, Taken(this->*spec.edit));
  if (const auto v = readWhole(edSportIdNr, "fel på bricknumret")) m.bricknummersi = *v;
  if (const auto v = readWhole(edEmitnr, "fel på bricknumret")) m.bricknummerem = *v;
  if (const auto v = readWhole(edRanking, "fel på rankingnumret")) m.ranking = *v;
  if (!edRankingPoints->text().isEmpty()) {
    // Hundredths of the number as typed, halves to even; a value beyond the
    // stored 32 bits is as wrong as a text that is no number.
    const auto hundredths = ReadScaledDecimal(Taken(edRankingPoints), 2);
    if (hundredths && *hundredths >= std::numeric_limits<std::int32_t>::min() &&
        *hundredths <= std::numeric_limits<std::int32_t>::max()) {
      m.rankingpoints = static_cast<std::int32_t>(*hundredths);
    } else {
      FieldError(edRankingPoints, "fel på rankingpoängen");
      valid = false;
    }
  }
  return valid;
}

void TmedlDlg::BitBtn1Click() {
  setResult(0);
  TakeNameFields();
  // The edit now holds the key that TakeNameFields has just made; it is cut to the key length
  // before the search.
  const std::string key = Taken(edSortordn).substr(0, kMedlKeyLen);
  // A member being changed does not collide with itself, because TqxMedlRegForm::DoTheDialog calls
  // DoTheDialogJob1 to take its key out of the index before the dialog opens.
  if (MedlKeyExists(key)) {
    ErrorBeep();
    ShowStatus(W("Sorteringen finns redan registrerad. ") + "\"" + key + "\"" + W(" Måste vara unik."));
    edFirstname->setFocus();
  } else if (StoreFields()) {
    confirmed_ = true;
  }
  // Done on every press of OK, also when the key or a field was refused.
  MedlPos.RecNo = 0;
  // The base class is named on purpose: the overridden accept() calls this handler, so an
  // unqualified call would recurse without end.
  if (confirmed_) QDialog::accept();
}

void TmedlDlg::accept() { BitBtn1Click(); }

void TmedlDlg::BitBtn2Click() { reject(); }

void TmedlDlg::reject() {
  // Restored before the base class hides the dialog. Escape and closing a visible dialog come
  // through here as well as the Cancel button.
  Buf::MedlRec = saved_;
  confirmed_ = false;
  QDialog::reject();
}

bool TmedlDlg::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a name edit for another control of this dialog refreshes the
  // key. Focus lost because the window hides or another window (the menu,
  // a box) becomes active is no leaving: it would retake the names after
  // a Cancel has restored them.
  if (event->type() == QEvent::FocusOut && isVisible()) {
    // The cast holds because an event of type FocusOut is a QFocusEvent.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason ||
        reason == Qt::ShortcutFocusReason)
      TakeNameFields();
  }
  // The event is passed on, not consumed, so the edit still does its own work on losing focus.
  return QDialog::eventFilter(watched, event);
}

void TmedlDlg::PopupMenu1Popup(QLineEdit* edit) {
  // Deletes the actions of the previous use along with their connections, so none of them can
  // still write to another edit.
  PopupMenu1->clear();
  // The current text comes first, even when empty, so the user can choose it and change nothing.
  AddPopupItem(*PopupMenu1, edit, edit->text());
  for (int i = 1; i <= 5; ++i) {
    // The fee category edit is offered names from the club's category table; the others get their
    // own field from earlier inputs. Both arrays are read from index 1 to 5.
    const std::string text = edit == edAvgkod ? Buf::InfoRec.Category[i].Name.str()
                                              : CopyField(*this, edit, Buf::MedlCopy[i]);
    if (!text.empty()) AddPopupItem(*PopupMenu1, edit, Q(text));
  }
}

int RunMedlDlg(QWidget* owner, bool add) {
  auto dlg = std::make_unique<TmedlDlg>(owner, add);
  const int result = platform::ShowModal(*dlg);
  // Both tests are needed for a 1: the dialog's result and the flag that only a fully checked OK
  // sets. After a Cancel the restore below repeats what reject did, with the same copy.
  if (result == QDialog::Accepted && dlg->Confirmed()) return 1;
  // However the dialog closed without a confirmed OK, the member is as it
  // was before it.
  Buf::MedlRec = dlg->Saved();
  return 0;
}
