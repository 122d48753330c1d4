#include "clubforms/qxlagform1.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/PanelBar.h"

TlagAnmDlg1* lagAnmDlg1 = nullptr;

namespace {

QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }
QString U(std::string_view utf8) { return Q(W(utf8)); }

// Panels by index: 0 the current row, 1 the team count, 2 the current column, 3 a fixed number, 4
// the column's hint or an error text.
constexpr int kPanels = 5;

// Editors start with the stored field's text, not the cell's, take no
// more characters than the field keeps, and report only what the user
// changed: an editor left as it opened stores nothing.
class EditorStart : public QStyledItemDelegate {
 public:
  EditorStart(TlagAnmDlg1* dlg, TLagGrid* grid) : QStyledItemDelegate(grid), dlg_(dlg), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    grid_->openEditor = editor;
    // The rule of the column runs on every change of the text, not only
    // when the editor closes.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      TlagAnmDlg1* dlg = dlg_;
      const int row = index.row() + 1, col = index.column();
      if (dlg_->Model().IdOf(col) == 2) line->setMaxLength(static_cast<int>(decltype(laganmRec::text)::capacity));
      QObject::connect(line, &QLineEdit::textEdited, dlg,
                       [dlg, row, col](const QString& text) { dlg->StringGrid1SetEditText(col, row, text); });
    }
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      // Qt fills an open editor again whenever its cell changes (its tool
      // tip, while the user types): what is being typed is never replaced.
      if (line->property("filled").toBool()) return;
      line->setProperty("filled", true);
      line->setText(dlg_->StringGrid1GetEditText(index.column(), index.row() + 1));
      line->setModified(false);
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->isModified()) return;
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  TlagAnmDlg1* dlg_;
  TLagGrid* grid_;
};

// Keeps lagAnmDlg1 set for one scope and clears it on every way out, exceptions included. It
// doesn't restore an earlier value, so two of them must not nest.
struct Current {
  explicit Current(TlagAnmDlg1* d) { lagAnmDlg1 = d; }
  ~Current() { lagAnmDlg1 = nullptr; }
};

}  // namespace

// Does nothing unless a cell is being edited. The pointer is cleared before the commit, so a call
// arriving during the commit returns at once; NoHint closes the editor without moving to another
// cell.
void TLagGrid::CommitEditor() {
  if (state() != QAbstractItemView::EditingState || !openEditor) return;
  QWidget* editor = openEditor;
  openEditor = nullptr;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

TlagAnmDlg1::TlagAnmDlg1(QWidget* owner)
    : QDialog(owner), model_(std::make_unique<TLagGridModel>(Buf::LagRec, Buf::InfoRec.anmFormData2)) {
  FormCreate();
}

TlagAnmDlg1::~TlagAnmDlg1() = default;

void TlagAnmDlg1::FormCreate() {
  setObjectName("TlagAnmDlg1");
  setWindowTitle(U("lagtävlingsanmälningsregister"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  StringGrid1 = new TLagGrid(TLagGridModel::kRows, TLagGridModel::kCols, this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setSectionsMovable(true);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
  StringGrid1->setItemDelegate(new EditorStart(this, StringGrid1));
  StringGrid1->SetFixedColumns(1, new EditorStart(this, StringGrid1));  // the row numbers stay in view
  StringGrid1->setTextElideMode(Qt::ElideNone);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setToolTip(
      U("F2 redigara, <enter> växlar redigering och förflyttning, gula fält går inte att redigera "
        "och spara, möjligt att bestämma kolmnordningen manuellt, ändra märke genom att trycka "
        "<enter>"));
  Image1->setTextFormat(Qt::PlainText);
  Image1->setText("?");

  NewOkCancel(this, BitBtn1, BitBtn2);
  BitBtn1->setDefault(true);
  StatusBar1 = new TPanelBar(this, kPanels);
  StatusBar1->setObjectName("StatusBar1");
  for (int i = 0; i < kPanels; ++i) StatusBar1->SetPanelWidth(i, i == kPanels - 1 ? 400 : 50);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Image1);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1, 1);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);
  resize(620, 480);

  connect(BitBtn1, &QPushButton::clicked, this, &TlagAnmDlg1::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TlagAnmDlg1::BitBtn2Click);
  connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_) StringGrid1SetEditText(item->column(), item->row() + 1, item->text());
  });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { CellChanged(row + 1, col); });
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, &TlagAnmDlg1::SectionMoved);

  ScaleForm(*this);
  LagGridColumns();
  LagRecToGrid();
  FitWidth();
}

// Wide enough for every column and for the longest hint or error of the
// status bar's last panel, within the screen; where the screen is too
// narrow for that text, the bar is made tall enough to show it wrapped.
void TlagAnmDlg1::FitWidth() {
  const QFontMetrics fm(StatusBar1->font());
  int text = 0;
  for (int c = 1; c < TLagGridModel::kCols; ++c) {
    text = std::max(text, fm.horizontalAdvance(Q(TLagGridModel::Hint(model_->IdOf(c)))));
    text = std::max(text, fm.horizontalAdvance(Q(model_->RefusedText(c))));
  }
  int others = 0;
  for (int i = 0; i + 1 < kPanels; ++i) others += StatusBar1->PanelWidth(i);
  // The panel's sunken frame and margins (3 on each side), the bar's frame.
  const int frame = 2 * 4 + 2 * StatusBar1->frameWidth();
  const QMargins m = layout()->contentsMargins();
  int width = std::max(this->width(), std::max(StringGrid1->FullWidth(), others + text + frame) + m.left() + m.right());
  if (const QScreen* screen = this->screen()) width = std::min(width, screen->availableGeometry().width());
  resize(width, height());
  const int lines = StatusLines(text, width - m.left() - m.right() - others - frame);
  if (auto* last = StatusBar1->findChild<QLabel*>(QStringLiteral("panel%1").arg(kPanels - 1))) last->setWordWrap(lines > 1);
  StatusBar1->setFixedHeight(lines * fm.lineSpacing() + 6);
}

void TlagAnmDlg1::LagGridColumns() {
  model_->CheckColumns();
  for (int c = 0; c < TLagGridModel::kCols; ++c) {
    const int id = model_->IdOf(c);
    const QString heading = Q(TLagGridModel::Heading(id));
    StringGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(heading));
    StringGrid1->SetColumnWidth(c, StringGrid1->LetterColumnWidth(TLagGridModel::Width(id) + 1, heading));
  }
}

void TlagAnmDlg1::LagRecToGrid() {
  model_->RecToGrid(startRow_, startCol_);
  Refill();
}

// Creates the table items on the first run and reuses them afterwards. Column 0 gets no editable
// flag, so no editor opens there.
void TlagAnmDlg1::Refill() {
  filling_ = true;
  for (int r = 1; r <= TLagGridModel::kRows; ++r) {
    for (int c = 0; c < TLagGridModel::kCols; ++c) {
      QTableWidgetItem* item = StringGrid1->item(r - 1, c);
      if (!item) {
        item = new QTableWidgetItem;
        StringGrid1->setItem(r - 1, c, item);
      }
      item->setText(Q(model_->Cell(r, c)));
      if (c == 0) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setBackground(StringGrid1->palette().button());
      }
    }
    PaintRow(r);
  }
  filling_ = false;
}

// The "+/-" cell of a row that holds a team is red when the row is marked
// for removal, green otherwise; every cell of such a row hints its text.
void TlagAnmDlg1::PaintRow(int row) {
  // Refill calls this in the middle of its own fill, so the earlier value is put back instead of
  // false; otherwise the rest of that fill would be taken for edits.
  const bool wasFilling = filling_;
  filling_ = true;
  const laganmRec& l = Buf::LagRec.L[row];
  const bool team = !l.text.empty();
  for (int c = 1; c < TLagGridModel::kCols; ++c) {
    QTableWidgetItem* item = StringGrid1->item(row - 1, c);
    if (!item) continue;
    item->setToolTip(team ? Q(l.text.view()) : QString());
    if (model_->IdOf(c) == 1 && team) {
      // A count of 0 gives a red "-", 1 or more a green "+". The count comes straight from
      // Buf::LagRec, so the model must have applied an edit before the row is painted.
      item->setBackground(QBrush(l.count < 1 ? QColor(Qt::red) : QColor(Qt::green)));
      item->setText(l.count < 1 ? "-" : "+");
    } else if (model_->IdOf(c) == 1) {
      item->setBackground(QBrush());
    }
  }
  filling_ = wasFilling;
}

// Reached on each keystroke and again when the editor closes. The model takes the text first; then
// the other cells are compared with it, leaving out the edited column so that the text being typed
// isn't replaced.
void TlagAnmDlg1::StringGrid1SetEditText(int col, int row, const QString& text) {
  model_->SetEditText(row, col, platform::QStringToW1252(text));
  // The rule may have changed the row's other cells ("+" after a name).
  filling_ = true;
  for (int c = 1; c < TLagGridModel::kCols; ++c) {
    QTableWidgetItem* item = StringGrid1->item(row - 1, c);
    const QString shown = Q(model_->Cell(row, c));
    if (item && c != col && item->text() != shown) item->setText(shown);
  }
  filling_ = false;
  PaintRow(row);
}

// Supplies the text an editor starts with, which may differ from what the cell shows, and
// refreshes the status panels on the way, the team count among them.
QString TlagAnmDlg1::StringGrid1GetEditText(int col, int row) {
  StatusBar1->SetPanelText(4, Q(TLagGridModel::Hint(model_->IdOf(col))));
  StatusBar1->SetPanelText(1, Q(IntToStrW(model_->TeamCount(), 3)));
  StatusBar1->SetPanelText(3, Q(IntToStrW(7, 3)));
  return Q(model_->EditText(row, col));
}

void TlagAnmDlg1::CellChanged(int row, int col) {
  // Qt reports -1 when no cell is current; the caller's + 1 turns that row into 0, which is
  // dropped here.
  if (row < 1 || col < 0) return;
  StatusBar1->SetPanelText(0, Q(IntToStrW(row, 3)));
  StatusBar1->SetPanelText(2, Q(IntToStrW(col, 3)));
  StatusBar1->SetPanelText(4, Q(TLagGridModel::Hint(model_->IdOf(col))));
}

void TlagAnmDlg1::SectionMoved(int /*logical*/, int oldVisual, int newVisual) {
  // Put the section back, so that grid column c always shows map[c], and
  // let the map follow the move instead.
  QHeaderView* header = StringGrid1->horizontalHeader();
  {
    // Without the blocker, moving the section back would emit sectionMoved again and call this
    // method anew. Dragging column 2 to place 4 is thus undone with moveSection(4, 2), and the
    // model's map gets the move 2 to 4.
    const QSignalBlocker block(header);
    header->moveSection(newVisual, oldVisual);
  }
  StringGrid1ColumnMoved(oldVisual, newVisual);
}

void TlagAnmDlg1::StringGrid1ColumnMoved(int from, int to) {
  // The open editor's column number belongs to the old order, so its text must reach the model
  // before the map changes.
  StringGrid1->CommitEditor();
  model_->ColumnMoved(from, to);
  LagGridColumns();
  Refill();
}

void TlagAnmDlg1::GoToCell(int row, int col, bool edit) {
  StringGrid1->setCurrentCell(row - 1, col);
  // Leaves up to three rows visible above the target: row 10 puts row 7 at the top, while row 2
  // stops at row 1.
  StringGrid1->scrollToItem(StringGrid1->item(std::max(1, row - 3) - 1, col),
                            QAbstractItemView::PositionAtTop);
  StringGrid1->setFocus();
  if (edit && isVisible()) StringGrid1->editItem(StringGrid1->item(row - 1, col));
}

void TlagAnmDlg1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first showing places the cursor. It waits until then because GoToCell opens an editor
  // only in a visible window.
  if (started_) return;
  started_ = true;
  GoToCell(startRow_, startCol_, true);
}

bool TlagAnmDlg1::LagGridToRec() {
  int failRow = 0, failCol = 0;
  if (model_->GridToRec(failRow, failCol)) return true;
  ErrorBeep();
  GoToCell(failRow, failCol, true);
  StatusBar1->SetPanelText(4, Q(model_->RefusedText(failCol)));
  return false;
}

void TlagAnmDlg1::BitBtn1Click() {
  StringGrid1->CommitEditor();
  if (LagGridToRec()) accept();
}

void TlagAnmDlg1::BitBtn2Click() { reject(); }

void TlagAnmDlg1::reject() {
  // QDialog sends Escape here as well, so the undo belongs here and not in the button's handler.
  // The flag keeps a second call from undoing again.
  if (!cancelled_) {
    cancelled_ = true;
    model_->Cancel();
  }
  QDialog::reject();
}

std::string TlagAnmDlg1::StatusText(int panel) const {
  return platform::QStringToW1252(StatusBar1->PanelText(panel));
}

void ShowLagAnmDialog(QWidget* owner) {
  {
    TlagAnmDlg1 dlg(owner);
    // Declared after dlg and so destroyed before it: lagAnmDlg1 is null by the time the dialog
    // goes. The block ends both before the totals are summed.
    const Current current(&dlg);
    platform::ShowModal(dlg);
  }
  SumLagTotals();
}
