#include "clubforms/QxAnmForm1.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMiscCategories.h"
#include "pickforms/MedlPick.h"
#include "platform/CodePage.h"
#include "platform/Shell.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "runtime/EnteredText.h"
#include "sharedforms/FormScaling.h"
#include "clubforms/EditMask.h"

using namespace anmgrid;

namespace {

// Texts from the records and the rules are Windows-1252 bytes, so they pass through here before
// they reach a widget.
QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }

// The cell editor keeps its edit mask (as the column table gives it) here.
const char* const kMaskProperty = "editMask";

// What an editor holds as the cell takes it.
QString EditorText(const QLineEdit& edit) {
  return MaskedText(edit, TranslateEditMask(edit.property(kMaskProperty).toString().toStdString()));
}

const char* const kBackgroundHint =
    "F2 redigara, <enter> växlar redigering och förflyttning, gula fält går inte att redigera och "
    "spara, möjligt att bestämma kolmnordningen manuellt, ändra märke genom att trycka <enter>";

}  // namespace

// The cell editors: a line edit that starts with the stored field's text,
// takes the column's edit mask and no more characters than the field
// keeps, and reports every change the user makes. An editor left without
// a change reports nothing, so that opening a cell never stores anything.
class AnmCellDelegate : public QStyledItemDelegate {
 public:
  // The dialog is the parent because a table does not take ownership of its delegate; this way the
  // delegate is deleted with the dialog that dlg_ points to.
  explicit AnmCellDelegate(TanmDlg1* dlg) : QStyledItemDelegate(dlg), dlg_(dlg) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const int slot = TanmDlg1::SlotOfRow(index.row());
    const int col = index.column();
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("cellEditor"));
    const TEditMask mask = TranslateEditMask(dlg_->rules().EditMask(slot, col));
    ApplyEditMask(*edit, mask);
    if (dlg_->rules().IsEntryRow(slot) && dlg_->rules().IdAt(col) == kKlass)
      edit->setMaxLength(static_cast<int>(decltype(persanmRec::klass)::capacity));
    TanmDlg1* dlg = dlg_;
    QObject::connect(edit, &QLineEdit::textEdited, dlg,
                     [dlg, edit, mask, slot, col] { dlg->CellText(slot, col, MaskedText(*edit, mask)); });
    edit->setProperty(kMaskProperty, QString::fromStdString(dlg_->rules().EditMask(slot, col)));
    dlg_->editor_ = edit;
    dlg_->EditorOpened(slot, col);
    return edit;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* edit = static_cast<QLineEdit*>(editor);
    if (edit->property("filled").toBool()) return;  // never overwrite what is being typed
    edit->setProperty("filled", true);
    edit->setText(Q(dlg_->rules().EditText(TanmDlg1::SlotOfRow(index.row()), index.column())));
    edit->setModified(false);
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* edit = static_cast<QLineEdit*>(editor);
    if (edit->isModified()) dlg_->CellText(TanmDlg1::SlotOfRow(index.row()), index.column(), EditorText(*edit));
  }

 private:
  TanmDlg1* dlg_;
};

// ---- the dialog

TanmDlg1::TanmDlg1(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rules_(std::make_unique<TAnmGridRules>(Buf::AnmRec, Buf::InfoRec.anmFormData1)) {
  setObjectName(QStringLiteral("anmDlg1"));
  setWindowTitle(Q(W("tävlingsanmälningsregister")));
  BuildComponents();
  FormCreate();
}

TanmDlg1::~TanmDlg1() = default;

void TanmDlg1::BuildComponents() {
  auto* layout = new QVBoxLayout(this);
  StringGrid1 = new TEntryGrid(kMaxSlot, kColumns, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->verticalHeader()->hide();  // column 0 holds the row numbers
  StringGrid1->horizontalHeader()->setSectionsMovable(true);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::AnyKeyPressed);
  StringGrid1->setItemDelegate(new AnmCellDelegate(this));
  // The row numbers and the "+" column stay in view while the rest scrolls.
  auto* fixedDelegate = new AnmCellDelegate(this);
  StringGrid1->SetFixedColumns(2, fixedDelegate);
  StringGrid1->installEventFilter(this);
  layout->addWidget(StringGrid1, 1);

  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(Q(W(caption)), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
  };
  button(BitBtn1, "BitBtn1", "OK");
  button(BitBtn2, "BitBtn2", "Avbryt");
  button(btnMedlPick, "btnMedlPick", "hämta medlemmar");
  button(BitBtn3, "BitBtn3", "www");
  BitBtn3->setToolTip(Q(W("gå till arrangörens hemsida")));
  buttons->addStretch();
  layout->addLayout(buttons);

  auto* status = new QHBoxLayout;
  for (std::size_t i = 0; i < StatusBar1.size(); ++i) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(50);
    status->addWidget(panel, i + 1 == StatusBar1.size() ? 1 : 0);
    StatusBar1[i] = panel;
  }
  layout->addLayout(status);
  setToolTip(Q(W(kBackgroundHint)));
  resize(900, 560);

  connect(BitBtn1, &QPushButton::clicked, this, &TanmDlg1::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TanmDlg1::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TanmDlg1::BitBtn3Click);
  connect(btnMedlPick, &QPushButton::clicked, this, &TanmDlg1::btnMedlPickClick);
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, &TanmDlg1::StringGrid1ColumnMoved);
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { CurrentCellChanged(row, col); });
  for (QAbstractItemDelegate* delegate : {StringGrid1->itemDelegate(), static_cast<QAbstractItemDelegate*>(fixedDelegate)})
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
      editor_ = nullptr;
      RefreshCells();
    });
}

void TanmDlg1::FormCreate() {
  rules_->AnmGridColumns();
  rules_->AnmRecToGrid();
  SetColumnLayout();
  RefreshCells();
  BitBtn3->setVisible(!Buf::AnmRec.arrurl.empty());
  ScaleForm(*this);
  FitWidth();
}

// Wide enough for every column and for the longest text of the status
// bar's last panel, within the screen; where the screen is too narrow for
// that text, the panel is made tall enough to show it wrapped.
void TanmDlg1::FitWidth() {
  QLabel& last = *StatusBar1[4];
  const QFontMetrics fm(last.font());
  int text = 0;
  for (int c = 1; c < kColumns; ++c) {
    text = std::max(text, fm.horizontalAdvance(Q(Column(rules_->IdAt(c)).hint)));
    text = std::max(text, fm.horizontalAdvance(Q(rules_->RefusedText(c))));
  }
  const QMargins m = layout()->contentsMargins();
  const int spacing = std::max(0, layout()->spacing());
  const int frame = 2 * last.frameWidth() + 2 * last.margin() + 4;
  const int others = 4 * (StatusBar1[0]->minimumWidth() + spacing);
  int width = std::max(this->width(), std::max(StringGrid1->FullWidth(), others + text + frame) + m.left() + m.right());
  if (const QScreen* screen = this->screen()) width = std::min(width, screen->availableGeometry().width());
  resize(width, height());
  const int lines = StatusLines(text, width - m.left() - m.right() - others - frame);
  last.setWordWrap(lines > 1);
  last.setMinimumHeight(lines * fm.lineSpacing() + frame);
}

void TanmDlg1::SetColumnLayout() {
  QStringList headings;
  for (int c = 0; c < kColumns; ++c) {
    headings << Q(rules_->Heading(c));
    StringGrid1->SetColumnWidth(c, StringGrid1->LetterColumnWidth(Column(rules_->IdAt(c)).width + 1, headings.back()));
  }
  StringGrid1->setHorizontalHeaderLabels(headings);
  const int h = StringGrid1->ScaledLetterHeight();
  StringGrid1->SetRowHeight(h + h / 2);
}

// Runs over all slots and columns on each keystroke, so each property is compared first and set
// only when it differs; unchanged cells then cause no change signals or repainting.
void TanmDlg1::RefreshCells() {
  const QBrush yellow = QApplication::palette().brush(QPalette::ToolTipBase);
  const QBrush black(Qt::black);
  for (int slot = 1; slot <= kMaxSlot; ++slot) {
    const bool entry = rules_->IsEntryRow(slot);
    const persanmRec& e = rules_->Slot(slot);
    const QString tip = entry ? Q(e.lastname.str() + " " + e.firstname.str()) : QString();
    for (int c = 0; c < kColumns; ++c) {
      const int row = slot - 1;
      QTableWidgetItem* item = StringGrid1->item(row, c);
      // The first pass creates the items and later passes reuse them.
      if (!item) {
        item = new QTableWidgetItem;
        StringGrid1->setItem(row, c, item);
      }
      // The cell under the open editor keeps its item text, but its flags and colours are still
      // updated.
      const bool editing = editor_ && StringGrid1->currentRow() == row && StringGrid1->currentColumn() == c;
      const QString text = Q(rules_->Cell(slot, c));
      if (!editing && item->text() != text) item->setText(text);
      // The colours and flags go by the field's id and not by its position, since the user can
      // move the columns.
      const int id = rules_->IdAt(c);
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
      QBrush background;
      if (c == 0) {
        flags = Qt::ItemIsEnabled;
        background = QApplication::palette().brush(QPalette::Button);
      } else if (entry && (id == kLastname || id == kFirstname || id == kKmtid)) {
        flags = Qt::NoItemFlags;  // the yellow fields: not selectable, not editable
        background = yellow;
      } else if (entry && id == kPlus) {
        // A prec of 0 shows red, and 1 or more shows green.
        background = QBrush(e.prec < 1 ? Qt::red : Qt::green);
      } else if (entry && id == kMark) {
        flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // changed by Space and Delete
      }
      if (item->flags() != flags) item->setFlags(flags);
      if (item->background() != background) item->setBackground(background);
      // Set explicitly because the yellow cells are disabled and would otherwise be drawn in the
      // grey of disabled text.
      if (item->foreground() != black) item->setForeground(black);
      if (item->toolTip() != tip) item->setToolTip(tip);
    }
  }
}

// Takes one cell's text into the rules. The whole table is refreshed, not just this cell, because
// the colours, flags and tooltip of a row depend on whether it now holds an entry.
void TanmDlg1::CellText(int slot, int col, const QString& text) {
  rules_->SetEditText(slot, col, CleanEnteredText(text));
  RefreshCells();
}

void TanmDlg1::SetPanel(int i, std::string_view w1252) {
  if (i >= 0 && i < static_cast<int>(StatusBar1.size())) StatusBar1[static_cast<std::size_t>(i)]->setText(Q(w1252));
}

QString TanmDlg1::Panel(int i) const {
  return i >= 0 && i < static_cast<int>(StatusBar1.size()) ? StatusBar1[static_cast<std::size_t>(i)]->text()
                                                           : QString();
}

void TanmDlg1::CurrentCellChanged(int row, int col) {
  // The table reports -1 when no cell is current, and there is no slot to describe then.
  if (row < 0 || col < 0) return;
  const int slot = SlotOfRow(row);
  SetPanel(0, IntToStrW(slot, 3));
  SetPanel(2, IntToStrW(col, 3));
  SetPanel(4, rules_->Hint(slot, col));
}

void TanmDlg1::EditorOpened(int slot, int col) {
  SetPanel(1, IntToStrW(rules_->MemberEntryCount(), 3));
  SetPanel(3, IntToStrW(17, 3));
  SetPanel(4, rules_->Hint(slot, col));
}

void TanmDlg1::StringGrid1ColumnMoved(int, int oldVisual, int newVisual) {
  // The header moved only the visual section: put it back and move the
  // column in the map instead, so that grid column c always shows map[c].
  QHeaderView* header = StringGrid1->horizontalHeader();
  {
    // moveSection emits sectionMoved itself; without the blocker this handler would call itself.
    const QSignalBlocker block(header);
    header->moveSection(newVisual, oldVisual);
  }
  // A drag to or from column 0 ends here with the header already put back, so it has no effect. A
  // drag from 5 to 2 goes on and reaches the map as ColumnMoved(5, 2).
  if (oldVisual == 0 || newVisual == 0) return;  // the row numbers stay first
  rules_->ColumnMoved(oldVisual, newVisual);
  SetColumnLayout();
  RefreshCells();
}

bool TanmDlg1::eventFilter(QObject* watched, QEvent* event) {
  if (watched != StringGrid1 || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
    return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const BadgeKey badge = key->key() == Qt::Key_Delete ? BadgeKey::Delete
                         : key->key() == Qt::Key_Space ? BadgeKey::Space
                                                       : BadgeKey::Other;
  const int row = StringGrid1->currentRow();
  const int col = StringGrid1->currentColumn();
  if (badge == BadgeKey::Other || row < 0 || rules_->IdAt(col) != kMark || !rules_->IsEntryRow(SlotOfRow(row)))
    return QDialog::eventFilter(watched, event);
  // The badge keys belong to the current row alone: the press goes no
  // further (it would move the cursor), the release changes the badge once
  // however long the key was held.
  if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat() && rules_->KeyUp(SlotOfRow(row), col, badge))
    RefreshCells();
  return true;
}

void TanmDlg1::GoToCell(int slot, int col, bool edit) {
  const int row = slot - 1;
  StringGrid1->setCurrentCell(row, col);
  if (QTableWidgetItem* top = StringGrid1->item(std::max(1, slot - 3) - 1, col))
    StringGrid1->scrollToItem(top, QAbstractItemView::PositionAtTop);
  // The focus first: taking it away from an open editor would close it.
  StringGrid1->setFocus();
  if (edit) StringGrid1->editItem(StringGrid1->item(row, col));
}

void TanmDlg1::BitBtn1Click() {
  // An open editor counts only with what the user changed in it.
  if (editor_ && editor_->isModified())
    CellText(SlotOfRow(StringGrid1->currentRow()), StringGrid1->currentColumn(), EditorText(*editor_));
  int failRow = 0;
  int failCol = 0;
  const bool ok = rules_->AnmGridToRec(failRow, failCol);
  RefreshCells();
  if (ok) {
    accept();
    return;
  }
  // The refused cell opens again with what was typed in it; the status
  // bar says what is wrong with it once the editor has shown its hint.
  ErrorBeep();
  GoToCell(failRow, failCol, true);
  SetPanel(4, rules_->RefusedText(failCol));
}

void TanmDlg1::BitBtn2Click() { reject(); }

void TanmDlg1::reject() {
  // Restores the entries at most once, and before the dialog ends, so the caller finds the old
  // record when ShowModal returns. OK goes through accept and does not pass here.
  if (!restored_) {
    restored_ = true;
    rules_->Restore();
  }
  QDialog::reject();
}

void TanmDlg1::BitBtn3Click() {
  const QUrl url = ArrUrlTarget(Buf::AnmRec.arrurl.view());
  // The fully encoded form is plain ASCII, so spaces and Swedish letters are percent-encoded
  // before the shell gets the address. An unusable address and a failed start both end in the
  // beep.
  if (!url.isValid() || !platform::ShellOpen(url.toString(QUrl::FullyEncoded).toStdString())) ErrorBeep();
}

void TanmDlg1::btnMedlPickClick() {
  TAnmGridRules& g = *rules_;
  const int first = g.FirstFree();
  int added = 0;
  bool full = false;
  {
    // The club's filter and sort settings are set aside for this list and
    // put back on every way out.
    const SuspendedFilters suspended(1);
    InfoRec& info = Buf::InfoRec;
    info.xfilter[1] = 1;  // members with a class
    info.SortO = 0;
    info.SortOrdn[10] = 1;  // member number
    info.SortOrdn[9] = 2;   // competition class
    info.SortOrdn[1] = 3;   // last name
    info.SortOrdn[2] = 4;   // first name
    TMedlPick pick;
    pick.InitM(this, W("Välj medlem(mar)"), true, true, false, true, false, true);
    if (pick.OkExec()) {
      int next = first;
      for (int i = 0;; ++i) {
        const std::int32_t rec = pick.GetPickData(i);
        if (rec < 0) break;
        if (g.AddMember(next, rec, Buf::MedlRec)) ++added;
        else if (next > kMaxSlot && rec > 0 && !g.IsEntered(rec, Buf::MedlRec)) full = true;
      }
    }
  }
  RefreshCells();
  if (full) ErrorBeep();  // slot 200 is the last; the rest were not added
  // The grid takes the focus before the editor opens: taking it later
  // would close the editor again.
  StringGrid1->setFocus();
  if (added > 0) {
    int col = g.ColumnOfId(kKlass);
    if (col < 1 || col >= kColumns) col = 4;
    GoToCell(first, col, true);
  }
}

QUrl ArrUrlTarget(std::string_view arrurl) {
  QString text = Q(arrurl).trimmed();
  if (text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) text.prepend(QStringLiteral("http://"));
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty())
    return QUrl();
  return url;
}

void ShowAnmDialog(QWidget* owner) {
  TanmDlg1 dlg(owner);
  // Must run before the user can edit, so that what is subtracted is what was counted earlier. The
  // matching call below adds the record as it stands after OK or after the restore.
  UpdateAnmCounters(owner, -1);
  platform::ShowModal(dlg);
  UpdateAnmCounters(owner, +1);
}
