#include "sharedforms/ERegForm.h"

#include <QByteArray>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStatusBar>
#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "recordfiles/BTBase.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "sharedforms/ERapport.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/ListFormParts.h"
#include "sharedforms/ListSelection.h"
#include "sharedforms/RecordWalk.h"

namespace {

constexpr int kRecRole = Qt::UserRole;       // the line's record number
constexpr int kTextRole = Qt::UserRole + 1;  // the line's Windows-1252 bytes
constexpr std::size_t kLineMax = 255;
constexpr std::size_t kKeyMax = 30;

std::string NumberText(long long n) {
  // The longest value, the minimum of a 64-bit long long, takes 20 characters, so to_chars has
  // room. It writes no terminating zero, hence the end pointer below.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

// The list's order: unsigned Windows-1252 bytes, as the program sorts.
bool ByteLess(std::string_view a, std::string_view b) { return a.compare(b) < 0; }

// The display text is converted to Unicode, so the original bytes travel along in kTextRole;
// sorting and record lookup use those bytes. The caller must hand the item to the list, which then
// owns it.
QListWidgetItem* MakeItem(const std::string& text, std::int32_t rec) {
  auto* item = new QListWidgetItem(platform::W1252ToQString(text));
  item->setData(kRecRole, rec);
  item->setData(kTextRole, QByteArray(text.data(), static_cast<int>(text.size())));
  return item;
}

std::string ItemBytes(const QListWidgetItem* item) {
  const QByteArray b = item->data(kTextRole).toByteArray();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace

std::string RegisterFullText() { return W("maxantalet uppnått kan ej addera registerpost!"); }

TERegFormDlg::TERegFormDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ERegFormDlg"));
  SetCaption("register");
  BuildComponents();
  lastShown_ = MyMsg.view();  // only messages that arise here are shown
}

// Clearing here, before the base destructor deletes the child widgets, means that a selection
// signal it may raise still finds the status bar.
TERegFormDlg::~TERegFormDlg() {
  if (ERegListBox) ERegListBox->clear();
}

void TERegFormDlg::SetCaption(std::string_view w1252) { setWindowTitle(platform::W1252ToQString(w1252)); }

std::string TERegFormDlg::CaptionText() const { return platform::QStringToW1252(windowTitle()); }

void TERegFormDlg::BuildComponents() {
  resize(448, 443);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  Image1->setGeometry(0, 0, 448, 443);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Bevel1->setGeometry(6, 6, 436, 364);

  auto button = [this](QPushButton*& b, const char* name, const char* caption, const char* hint, int x) {
    b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoDefault(false);
    b->setGeometry(x, 380, 80, 30);
  };
  button(closebtn, "closebtn", "&Stäng", "stäng och återgå", 8);
  button(changebtn, "changebtn", "&Ändra", "ändra den valda  registerposten", 96);
  button(deletebtn, "deletebtn", "&Radera", "radera den valda registerposten", 184);
  button(newbtn, "newbtn", "&Ny", "lägg in en ny registerpost", 272);
  closebtn->setDefault(true);

  StatusBar1 = NewPanelStatusBar(this);
  StatusBar1->setGeometry(0, 421, 448, 22);

  ERegListBox = new QListWidget(this);
  ERegListBox->setObjectName(QStringLiteral("ERegListBox"));
  ERegListBox->setToolTip(QString::fromUtf8("dubbelklicka för att ändra vald registerpost"));
  ERegListBox->setSortingEnabled(false);  // the form keeps its own byte order
  ERegListBox->setUniformItemSizes(true);
  QFont font = RecordListFont();
  font.setBold(true);
  font.setPixelSize(13);
  ERegListBox->setFont(font);
  SetRecordListBackground(ERegListBox);
  ERegListBox->setGeometry(10, 10, 428, 356);

  button(printbtn, "printbtn", "S&kriv", "skriv ut valda etiketter", 360);

  connect(closebtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(newbtn, &QPushButton::clicked, this, &TERegFormDlg::newbtnClick);
  connect(changebtn, &QPushButton::clicked, this, &TERegFormDlg::changebtnClick);
  connect(deletebtn, &QPushButton::clicked, this, &TERegFormDlg::deletebtnClick);
  connect(printbtn, &QPushButton::clicked, this, &TERegFormDlg::printbtnClick);
  connect(ERegListBox, &QListWidget::itemDoubleClicked, this, [this] { changebtnClick(); });
  selection_ = new SelectionCounter(*ERegListBox);
  connect(selection_, &SelectionCounter::Changed, this, &TERegFormDlg::ERegListBoxClick);
}

void TERegFormDlg::showEvent(QShowEvent* event) {
  // Runs before the base handler so that the list and scaling are in place first; created_ makes
  // later showings keep the existing lines.
  FormCreate();
  QDialog::showEvent(event);
}

void TERegFormDlg::resizeEvent(QResizeEvent* event) {
  // The picture fills the window and the status bar stays at its foot,
  // whatever client size a descendant gives the form.
  const int w = event->size().width();
  const int h = event->size().height();
  if (Image1) Image1->setGeometry(0, 0, w, h);
  // Keeps the bar's own height: with a client height of 600 and a bar of 22, it starts at 578.
  if (StatusBar1) StatusBar1->setGeometry(0, h - StatusBar1->height(), w, StatusBar1->height());
  QDialog::resizeEvent(event);
}

void TERegFormDlg::FormCreate() {
  if (created_) return;
  created_ = true;
  // Overwrites a value set before the first showing. Only a change made after this point, such as
  // by a hook during FillTheList, still affects the selection mode chosen below.
  multi = true;
  FillTheList();
  ScaleForm(*this);
  ERegListBox->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
}

// ---- The list -------------------------------------------------------------

void TERegFormDlg::FillTheList() {
  PushCursor();
  SetScreenCursor(Qt::WaitCursor);
  // Collected first and sorted once: inserting 1600 lines one by one into
  // a sorted view would cost far more than the walk itself.
  std::vector<std::pair<std::string, std::int32_t>> lines;
  // FormRegStr takes no record argument, so it must run inside the walk's callback, while the
  // buffer still holds the record named by rec.
  WalkRecords([this](auto&&... a) { FixtSelect(a...); },
              [&](std::int32_t rec) { lines.emplace_back(Cut(FormRegStr(), kLineMax), rec); });
  // Stable, so records with equal texts stay in walk order. InsertLine depends on this same byte
  // order.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return ByteLess(a.first, b.first); });
  ERegListBox->setUpdatesEnabled(false);
  for (const auto& [text, r] : lines) ERegListBox->addItem(MakeItem(text, r));
  ERegListBox->setUpdatesEnabled(true);
  ShowTheMsg();
  PopCursor();
}

// Binary search that requires the list to be sorted by ByteLess already. With lines A, B, B, C and
// a new B, mid 2 moves lo to 3, mid 3 moves hi to 3, and the line goes in at row 3, after both
// equal ones.
int TERegFormDlg::InsertLine(const std::string& text, std::int32_t rec) {
  // After the last line that does not sort after the new one, as a sorted
  // list box places an equal line.
  int lo = 0;
  int hi = ERegListBox->count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (ByteLess(text, ItemBytes(ERegListBox->item(mid)))) hi = mid;
    else lo = mid + 1;
  }
  ERegListBox->insertItem(lo, MakeItem(text, rec));
  return lo;
}

int TERegFormDlg::LineCount() const { return ERegListBox->count(); }

std::string TERegFormDlg::LineText(int row) const {
  const QListWidgetItem* item = ERegListBox->item(row);
  return item ? ItemBytes(item) : std::string();
}

// A row outside the list gives 0, the same value EditEntry uses for an add that has no record
// number yet.
std::int32_t TERegFormDlg::LineRec(int row) const {
  const QListWidgetItem* item = ERegListBox->item(row);
  return item ? item->data(kRecRole).toInt() : 0;
}

bool TERegFormDlg::LineSelected(int row) const {
  const QListWidgetItem* item = ERegListBox->item(row);
  return item && item->isSelected();
}

void TERegFormDlg::SelectLine(int row, bool on) {
  if (QListWidgetItem* item = ERegListBox->item(row)) item->setSelected(on);
}

// Kept from the selection's changes, never counted line by line.
int TERegFormDlg::SelectedCount() const { return selection_->Count(); }

int TERegFormDlg::FirstSelectedRow() const {
  const std::vector<int> rows = SelectedListRows(*ERegListBox);
  return rows.empty() ? -1 : rows.front();
}

// ---- Status bar and message line -------------------------------------------

void TERegFormDlg::SetStatus(const std::string& w1252) {
  SetPanelStatus(StatusBar1, w1252);
}

QString TERegFormDlg::StatusText() const { return PanelStatus(StatusBar1); }

void TERegFormDlg::ShowTheMsg() {
  // A message with the same text as the last one shown counts as old and leaves the status bar
  // alone.
  if (MyMsg.view() != lastShown_.view()) {
    lastShown_ = MyMsg.view();
    SetStatus(lastShown_.str());
  }
}

// A failure the descendant's file routines did not already describe on the
// message line.
static void FailureToMsgLine(const MyMsgStrng& lastShown, const std::string& text) {
  // A line that differs from lastShown holds a message not yet shown, and that one wins. When
  // several deletions fail in one run, the first failure's text therefore stays unless a hook
  // replaces it.
  if (MyMsg.view() == lastShown.view()) MyMsg = text + NumberText(IsamError);
}

void TERegFormDlg::ERegListBoxClick() {
  SetStatus(IntToStrW(LineCount(), 4) + " [" + IntToStrW(SelectedCount(), 4) + "]");
}

// ---- Buttons -----------------------------------------------------------------

void TERegFormDlg::newbtnClick() { EditEntry(true); }
void TERegFormDlg::changebtnClick() { EditEntry(false); }
void TERegFormDlg::deletebtnClick() { EraseEntry(); }
void TERegFormDlg::printbtnClick() { PrintTheEntries(); }

// Only flag lets the dialog run. An add sets it directly; a change gets it from FixtSelect, so no
// selection or an unreadable record ends here without a dialog.
void TERegFormDlg::EditEntry(bool add) {
  int ix = -1;
  bool flag = false;
  std::int32_t rec = 0;  // an add starts without a record number
  if (add) {
    if (CheckBeforeAdding()) {
      ErrorBeep();
      SetStatus(RegisterFullText());
      return;
    }
    flag = true;
  } else {
    ix = multi ? FirstSelectedRow() : ERegListBox->currentRow();
    if (ix >= 0) {
      rec = LineRec(ix);
      bool end = false;
      // Reads the record from the file by its number, so the dialog starts from stored data and
      // not from the list text.
      FixtSelect(RcRtn, Cut(LineText(ix), kLineMax), rec, flag, end);
    }
  }
  if (flag) DoTheDialog(add, ix, rec);
  update();
  ShowTheMsg();
}

bool TERegFormDlg::DoTheDialogJob1(bool add, std::int32_t rec) {
  if (add) return true;
  // The last argument false removes the key only; the record itself stays in the file for
  // DoTheDialogJob2 to rewrite.
  DelRecSelect(RcRtn, {}, rec, false);
  if (IsamSucceeded) return true;
  FailureToMsgLine(lastShown_, W("Registerposten kan inte ändras, fel "));
  return false;
}

// Add with OK stores the record and inserts a line; add with Cancel does nothing. Change with OK
// rewrites the record and replaces its line. Change with Cancel also goes through AddRecSelect to
// restore the key but keeps the line, so a cancelled dialog must leave the buffer as it was read.
void TERegFormDlg::DoTheDialogJob2(bool add, int ix, int ret, std::int32_t& rec) {
  if (!add || ret == 1) {
    AddRecSelect(add, rec);
    if (!IsamSucceeded) {
      // Nothing was stored (a new record) or the changed record lacks its
      // key until the index is rebuilt; the list shows no line for it.
      FailureToMsgLine(lastShown_, add ? W("Registerposten kunde inte sparas, fel ")
                                       : W("Registerposten saknar nyckel tills index byggs om, fel "));
      return;
    }
  }
  if (ret != 1) return;
  // Must come before InsertLine, which could shift ix. The changed text may belong at another row,
  // and takeItem passes ownership to the caller, hence the delete.
  if (!add && ix >= 0 && ix < ERegListBox->count()) delete ERegListBox->takeItem(ix);
  const int row = InsertLine(Cut(FormRegStr(), kLineMax), rec);
  QListWidgetItem* item = ERegListBox->item(row);
  if (add) ERegListBox->clearSelection();
  // The Select flag moves the current line without clearing the others, so after a change the
  // remaining selected lines stay selected.
  ERegListBox->setCurrentItem(item, QItemSelectionModel::Select);
  item->setSelected(true);
}

int TERegFormDlg::EraseEntry() {
  int result = 2;
  if (SelectedCount() > 0) {
    const std::vector<int> chosen = SelectedListRows(*ERegListBox);
    std::vector<int> kept;  // lines whose record stays: deselected in one step
    std::vector<int> gone;
    for (const int row : chosen) {
      std::int32_t rec = LineRec(row);
      bool ok = false;
      bool end = false;
      FixtSelect(RcRtn, Cut(LineText(row), kLineMax), rec, ok, end);
      if (ok && CheckBeforeDeleting()) {
        DelRecSelect(RcRtn, {}, rec, true);
        result = IsamSucceeded ? 1 : 0;
        if (IsamSucceeded) {
          gone.push_back(row);
          continue;
        }
        // A refused deletion keeps its line: the record is still there.
        FailureToMsgLine(lastShown_, W("Registerposten kunde inte raderas, fel "));
      }
      kept.push_back(row);
    }
    SetRowsSelected(*ERegListBox, kept, false);
    ERegListBox->setUpdatesEnabled(false);
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) delete ERegListBox->takeItem(*it);
    ERegListBox->setUpdatesEnabled(true);
  }
  ShowTheMsg();
  return result;
}

// ---- Printing ------------------------------------------------------------------

void TERegFormDlg::PrintTheEntries() {
  if (SelectedCount() > 0) {
    const bool go = StartPrint();
    if (go) {
      const int n = LineCount();
      for (const int row : SelectedListRows(*ERegListBox)) {
        std::int32_t rec = LineRec(row);
        bool ok = false;
        bool end = false;
        FixtSelect(RcRtn, Cut(LineText(row), kKeyMax), rec, ok, end);
        if (ok) DoThePrint(row + 1, n);
      }
      StopPrint();
    }
  }
  ShowTheMsg();
}

// The two answers have opposite senses: true here stops EditEntry before the dialog, while true
// from CheckBeforeDeleting lets EraseEntry go on.
bool TERegFormDlg::CheckBeforeAdding() { return true; }
bool TERegFormDlg::CheckBeforeDeleting() { return true; }
std::string TERegFormDlg::FormPrintStr() { return FormRegStr(); }

bool TERegFormDlg::StartPrint() {
  // The title joins the owner window's caption and this form's, as in "Main: register"; without an
  // owner the first part is empty.
  const QWidget* mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
  const std::string mainCaption = mainWindow ? platform::QStringToW1252(mainWindow->windowTitle()) : std::string();
  const std::string title = Cut(mainCaption + ": " + CaptionText(), kLineMax);
  const bool ok = PrinterInit(0, title, UtskriftSetting.Env, this);
  if (ok) {
    PrStatus1(title);
    PrHeading(title);
    PrRule();
  }
  return ok;
}

void TERegFormDlg::StopPrint() { PrinterExit(0, 0); }

void TERegFormDlg::DoThePrint(int i, int n) {
  // Relies on the FixtSelect call in PrintTheEntries just before, which put this line's record in
  // the buffer.
  const std::string line = FormPrintStr();
  PrShowCount(i, n);
  PrNeedLines({}, 1);
  PrGotoCol(5);
  PrWriteLn(line);
}
