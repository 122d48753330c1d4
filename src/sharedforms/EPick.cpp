#include "sharedforms/EPick.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "runtime/Esort.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/ListFormParts.h"
#include "sharedforms/ListSelection.h"
#include "sharedforms/RecordWalk.h"

namespace {

constexpr int kItemRole = Qt::UserRole;  // index of the line's item in eitems
constexpr std::size_t kLineMax = 255;

}  // namespace

TEPickForm* EPickForm = nullptr;

// ---- The dialog ----------------------------------------------------------------

TEPickForm::TEPickForm(QWidget* Aowner, std::string_view Aname, bool amulti, bool asorted)
    : QDialog(Aowner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      multi(amulti),
      sort(asorted),
      xname(Aname) {
  setObjectName(QStringLiteral("EPickForm"));
  setWindowTitle(QString::fromUtf8("välj"));
  BuildComponents();
  FormCreate();
}

TEPickForm::~TEPickForm() {
  if (EPickListBox) EPickListBox->clear();
}

void TEPickForm::BuildComponents() {
  resize(437, 438);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(224, 255, 255));
  setPalette(pal);
  setAutoFillBackground(true);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  Image1->setGeometry(0, 0, 437, 438);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Bevel1->setGeometry(6, 6, 425, 360);

  EPickListBox = new QListWidget(this);
  EPickListBox->setObjectName(QStringLiteral("EPickListBox"));
  // Never sorted by the view: line i must stay item i.
  EPickListBox->setSortingEnabled(false);
  EPickListBox->setUniformItemSizes(true);
  EPickListBox->setFont(RecordListFont());
  SetRecordListBackground(EPickListBox);
  EPickListBox->setGeometry(10, 10, 417, 352);

  auto button = [this](QPushButton*& b, const char* name, const char* caption, const char* hint, int x) {
    b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    b->setGeometry(x, 376, 90, 30);
  };
  button(okBtn, "okBtn", "OK", nullptr, 20);
  button(allbtn, "allbtn", "&Alla", "väljer alla respektive ingen", 170);
  button(cancelBtn, "cancelBtn", "Avbryt", "avbryt utan att fortsätta", 320);
  okBtn->setDefault(true);
  allbtn->setAutoDefault(false);
  cancelBtn->setAutoDefault(false);

  StatusBar1 = NewPanelStatusBar(this);
  StatusBar1->setGeometry(0, 416, 437, 22);

  connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(allbtn, &QPushButton::clicked, this, &TEPickForm::allbtnClick);
  connect(EPickListBox, &QListWidget::itemDoubleClicked, this, &TEPickForm::EPickListBoxDblClick);
  selection_ = new SelectionCounter(*EPickListBox);
  connect(selection_, &SelectionCounter::Changed, this, &TEPickForm::SetStatus);
}

// The background picture is in no layout, so it is stretched to the form by hand.
void TEPickForm::resizeEvent(QResizeEvent* event) {
  if (Image1) Image1->setGeometry(0, 0, event->size().width(), event->size().height());
  QDialog::resizeEvent(event);
}

void TEPickForm::FormCreate() {
  setWindowTitle(platform::W1252ToQString(xname));
  EPickListBox->setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  // Selecting every line makes sense only where several may be chosen.
  allbtn->setEnabled(multi);
  allSw = true;
  SetStatus();
  ScaleForm(*this);
}

void TEPickForm::allbtnClick() {
  if (EPickListBox->count() > 0) {
    // One selection change for every line: one status update.
    SetAllRowsSelected(*EPickListBox, allSw);
    allSw = !allSw;
    allbtn->setText(QString::fromUtf8(allSw ? "&Alla" : "&Ingen"));
  }
  SetStatus();
}

void TEPickForm::EPickListBoxDblClick() {
  // A double click is an answer only in a single-choice list; with several choices it must not
  // close the dialog.
  if (!multi) accept();
  SetStatus();
}

void TEPickForm::SetStatus() {
  const int selected = selection_->Count();
  std::string text;
  if (selected > 0) text = IntToStrW(selected, 3);
  text += " [" + IntToStrW(EPickListBox->count(), 3) + "]";
  if (text.size() > 60) text.resize(60);
  SetPanelStatus(StatusBar1, text);
}

QString TEPickForm::StatusText() const { return PanelStatus(StatusBar1); }

// ---- The pick list ---------------------------------------------------------------

TEPick::~TEPick() { eitems.clear(); }

void TEPick::Init(QWidget* Aowner, std::string_view Aname, std::int32_t Aparam, bool amulti, bool asorted) {
  owner = Aowner;
  xname = std::string(Aname.substr(0, std::min(Aname.size(), kLineMax)));
  param = Aparam;
  multi = amulti;
  sort = asorted;
  eitems.clear();
  // Cleared before the dialog because PickDlg returns early when there is nothing to show, and an
  // earlier answer of the same object would otherwise remain.
  OkExecute = false;
  nitems = 0;
  InitTheListData();
  PickDlg();
}

void TEPick::AddPickItem(std::string_view text, std::int32_t rec) {
  TPickItem item;
  item.text = text;
  item.rec = rec;
  eitems.push_back(item);
  // Counts candidates beside eitems. PickDlg shrinks only eitems, and Alla relies on that
  // difference.
  ++nitems;
}

// Reads from a copy because eitems is overwritten in place. If A, B, C come back from the sort
// with record numbers 2, 0, 1, the new order is C, A, B. SortDone comes after the last SortGet, so
// placed runs while the sort is still open.
void TEPick::TakeSortedOrder(const std::function<void(int k)>& placed) {
  SortRun();
  const int total = Antal();
  const std::vector<TPickItem> before = eitems;
  for (int k = 0; k < total; ++k) {
    TSortElem elem{};
    SortGet(elem);
    // A record number outside the list is clamped to the nearest item, so the index stays valid.
    eitems[static_cast<std::size_t>(k)] = before[static_cast<std::size_t>(std::clamp<int>(elem.RecNo, 0, total - 1))];
    if (placed) placed(k);
  }
  SortDone();
}

int TEPick::CheckPickItem(std::int32_t rec) {
  for (std::size_t i = 0; i < eitems.size(); ++i)
    if (eitems[i].rec == rec) return static_cast<int>(i);
  return -1;
}

std::int32_t TEPick::GetPickData(int ix) {
  std::int32_t rec = (ix >= 0 && ix < Antal()) ? eitems[static_cast<std::size_t>(ix)].rec : -1;
  if (rec >= 0) {
    bool found = false;
    bool end = false;
    // The record is read again because it may have gone since the list was built, and because
    // callers expect it in the buffer.
    FixtSelect(RcRtn, {}, rec, found, end);
    if (!found) rec = -1;
  }
  return rec;
}

int TEPick::CheckPickStr(std::string_view ss) {
  std::int32_t rec = 0;
  bool found = false;
  bool end = false;
  FixtSelect(FindRtn, ss, rec, found, end);
  // The record may exist in the file and still give -1, when it was filtered out or not chosen.
  return found ? CheckPickItem(rec) : -1;
}

// Compares only the two counts, so it is also true after Cancel and for an empty list.
bool TEPick::Alla() { return Antal() == nitems; }

bool TEPick::doTheFilter() { return true; }

void TEPick::InitTheListData() {
  PushCursor();
  SetScreenCursor(Qt::WaitCursor);
  WalkRecords([this](auto&&... a) { FixtSelect(a...); },
              [this](std::int32_t rec) {
                // The filter comes first, so a line is built only for a record that is kept.
                if (doTheFilter()) AddPickItem(FormPickStr(), rec);
              });
  PopCursor();
}

void TEPick::PickDlg() {
  if (nitems == 0 || eitems.empty()) return;
  TEPickForm dlg(owner, xname, multi, sort);
  EPickForm = &dlg;
  QListWidget& list = *dlg.EPickListBox;
  std::vector<int> preselected;
  list.setUpdatesEnabled(false);
  for (std::size_t i = 0; i < eitems.size(); ++i) {
    TPickItem& item = eitems[i];
    auto* line = new QListWidgetItem(platform::W1252ToQString(item.text.view()));
    line->setData(kItemRole, static_cast<int>(i));
    list.addItem(line);
    if (item.rec < 0 || item.rec == param) preselected.push_back(static_cast<int>(i));
    if (item.rec < 0) item.rec = -item.rec;
  }
  list.setUpdatesEnabled(true);
  // The preselected lines in one step; a single-choice list keeps only the
  // last of them.
  if (multi) SetRowsSelected(list, preselected, true);
  else if (!preselected.empty()) list.setCurrentRow(preselected.back(), QItemSelectionModel::ClearAndSelect);
  dlg.SetStatus();
  OkExecute = platform::ShowModal(dlg) == QDialog::Accepted;
  if (OkExecute) {
    // The chosen lines by their position: each line knows its item.
    const std::vector<TPickItem> copy = eitems;
    eitems.clear();
    for (const int row : SelectedListRows(list)) {
      const QListWidgetItem* line = list.item(row);
      const int ix = line->data(kItemRole).toInt();
      if (ix >= 0 && ix < static_cast<int>(copy.size())) eitems.push_back(copy[static_cast<std::size_t>(ix)]);
    }
  }
  EPickForm = nullptr;
}
