/*
 * Edits the five lines of an address as one text and gives the result back to the caller.
 * EditAdress copies the address into the dialog, whose constructor ends in FormCreate, and that
 * fills the box through AdressToText. OK runs accept, which has BitBtn1Click turn the text into
 * the dialog's copy through AdressFromText before the dialog closes. Cancel leaves that copy
 * alone, so EditAdress can write it back after either answer. The memo limits what the user
 * enters, not what the program puts in.
 */
#include "sharedforms/AdressDlg.h"

#include <QFont>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/EnteredText.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FormScaling.h"

TadressDlg* adressDlg = nullptr;

namespace {

constexpr int kMaxText = 114;  // five lines of 22 and four breaks
constexpr int kLines = 5;

QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

// Line and paragraph separators of a text document as plain line breaks.
QString PlainBreaks(QString s) {
  // Dropping "\r" first makes a pasted "\r\n" one break, so it counts as one character against the
  // limit.
  s.remove(QChar('\r'));
  s.replace(QChar::LineSeparator, QChar('\n'));
  s.replace(QChar::ParagraphSeparator, QChar('\n'));
  return s;
}

// Both directions of the conversion use this, so empty lines at the end vanish while empty lines
// between filled ones stay.
void DropTrailingBreaks(std::string& s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
}

// Sets adressDlg for the length of a scope and clears it on every way out, an exception included.
struct ShownAs {
  explicit ShownAs(TadressDlg* dlg) { adressDlg = dlg; }
  ~ShownAs() { adressDlg = nullptr; }
};

}  // namespace

// ---------------------------------------------------------------- text box

TLimitedMemo::TLimitedMemo(QWidget* parent) : QPlainTextEdit(parent) {}

// The selection counts as free because the new text replaces it: with a limit of 114, 110
// characters and 4 of them selected, the room is 114 - (110 - 4) = 8. The result is negative when
// the program has put in more than the limit, so callers that cut text raise it to 0 first.
int TLimitedMemo::Room() const {
  const int length = document()->characterCount() - 1;  // without the final separator
  const int selected = static_cast<int>(textCursor().selectedText().size());
  return maxLength_ - (length - selected);
}

// Counts only keys that would insert something. Arrows, Backspace and shortcuts carry no printable
// text, so they still work in a full box.
void TLimitedMemo::keyPressEvent(QKeyEvent* e) {
  if (maxLength_ > 0) {
    int inserted = 0;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      inserted = 1;
    } else {
      const QString t = e->text();
      const bool printable = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) {
        return c.isPrint();
      });
      if (printable) inserted = static_cast<int>(t.size());
    }
    if (inserted > 0 && inserted > Room()) {
      e->accept();  // full: the key is refused, as a full edit refuses it
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(e);
}

// Committed text is cut to the room, while the text still being composed passes unchanged. The
// event is sent on even when nothing may be committed, so that the editor can still update the
// composition.
void TLimitedMemo::inputMethodEvent(QInputMethodEvent* e) {
  const int room = std::max(0, Room());
  if (maxLength_ > 0 && e->commitString().size() > room) {
    QInputMethodEvent cut(e->preeditString(), e->attributes());
    cut.setCommitString(e->commitString().left(room), e->replacementStart(),
                        e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    return;
  }
  QPlainTextEdit::inputMethodEvent(e);
}

void TLimitedMemo::insertFromMimeData(const QMimeData* source) {
  if (maxLength_ <= 0 || !source || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // Breaks are made plain before the cut, so the pasted length is counted in the same way as the
  // document's. With no room left nothing is inserted.
  const QString text = PlainBreaks(source->text()).left(std::max(0, Room()));
  if (!text.isEmpty()) insertPlainText(text);
  ensureCursorVisible();
}

// ---------------------------------------------------------------- address text

std::string AdressToText(const TAdress& adress) {
  // Every line gets a break and the surplus is then dropped: "A", "", "B", "", "" becomes
  // "A\n\nB".
  std::string s;
  for (int i = 1; i <= kLines; ++i) {
    s += adress[i].view();
    s += '\n';
  }
  DropTrailingBreaks(s);
  return s;
}

void AdressFromText(std::string_view text, TAdress& adress) {
  std::string s;
  s.reserve(text.size());
  for (char ch : text)
    if (ch != '\r') s += ch;
  DropTrailingBreaks(s);
  // Clearing first means that lines the loop doesn't reach keep nothing of the old address. A text
  // of breaks alone therefore gives an empty address.
  adress = TAdress{};  // every byte zero: lengths and text
  if (s.empty()) return;
  std::size_t from = 0;
  for (int i = 1; i <= kLines; ++i) {
    const std::size_t end = s.find('\n', from);
    adress[i] = std::string_view(s).substr(from, end == std::string::npos ? s.npos : end - from);
    if (end == std::string::npos) break;
    // The last character of s is never a break, so from stays inside the string and substr can't
    // throw.
    from = end + 1;
  }
}

// ---------------------------------------------------------------- dialog

TadressDlg::TadressDlg(QWidget* Aowner, const TAdress& Aadress) : QDialog(Aowner), adress(Aadress) {
  setObjectName("TadressDlg");
  setWindowTitle(U("adress"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(240, 250, 255));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setScaledContents(true);

  adressGroupBox = new QGroupBox(U("adress"), this);
  adressGroupBox->setObjectName("adressGroupBox");
  adressMemo = new TLimitedMemo(adressGroupBox);
  adressMemo->setObjectName("adressMemo");
  adressMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  adressMemo->setTabChangesFocus(true);
  auto* groupLayout = new QVBoxLayout(adressGroupBox);
  groupLayout->addWidget(adressMemo);

  NewOkCancel(this, BitBtn1, BitBtn2);
  StatusBar1 = NewStatusLine(this);
  LayOutBesideButtons(this, adressGroupBox, BitBtn1, BitBtn2, StatusBar1);

  // OK goes to this class's accept, not straight to QDialog's, so the text is stored before the
  // dialog closes.
  connect(BitBtn1, &QPushButton::clicked, this, &TadressDlg::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // Must come last, since it uses the memo and the picture created above.
  FormCreate();
}

void TadressDlg::FormCreate() {
  adressMemo->setMaxLength(kMaxText);
  QFont font = adressMemo->font();
  SetFontFromRec(EtikettSetting.Env.FontN, font);
  adressMemo->setFont(font);
  // The limit holds for typing only: the address as stored always shows.
  adressMemo->setPlainText(platform::W1252ToQString(AdressToText(adress)));
  // The size is set before the picture takes the form's rect, and scaling follows once both are in
  // place.
  resize(376, 216);
  Image1->setGeometry(rect());
  Image1->lower();
  ScaleForm(*this);
  adressMemo->setFocus();
}

void TadressDlg::BitBtn1Click() {
  const std::string text = CleanEnteredText(PlainBreaks(adressMemo->toPlainText()));
  AdressFromText(text, adress);
  // Tells EditAdress that the text is already stored, so it isn't converted a second time.
  stored_ = true;
}

void TadressDlg::accept() {
  BitBtn1Click();
  QDialog::accept();
}

void EditAdress(QWidget* owner, TAdress& adress) {
  auto dlg = std::make_unique<TadressDlg>(owner, adress);
  // Declared after dlg and so destroyed before it: adressDlg is cleared while the dialog still
  // exists.
  ShownAs shown(dlg.get());
  // A dialog confirmed without its OK path (closed by a script) still
  // stores the text of the box.
  if (platform::ShowModal(*dlg) == QDialog::Accepted && !dlg->stored_) dlg->BitBtn1Click();
  adress = dlg->adress;
}
