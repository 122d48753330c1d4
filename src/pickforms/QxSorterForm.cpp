#include "pickforms/QxSorterForm.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "clubdata/QXBuffers.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FormScaling.h"

namespace sorter {

namespace {
const char* const kFields[10] = {"efternamn", "förnamn",    "adress",     "postnummer", "födelseår",
                                 "utdelnkod", "avg.kateg.", "funktionär", "tävl.klass", "anm.nummer"};
const char* const kChoices[3] = {"-- ingen sortering   ", "aö alfabetisk ordning", "öa omvänd ordning    "};
}  // namespace

std::string FieldText(int field) {
  return field >= 1 && field <= 10 ? PadRight(W(kFields[field - 1]), 10) : std::string();
}

std::string ChoiceText(int choice) { return choice >= 0 && choice <= 2 ? W(kChoices[choice]) : std::string(); }

Rows RowsOf(const SortOrder& order) {
  Rows rows{};
  std::array<int, 10> priority{};
  for (int i = 1; i <= 10; ++i) {
    const int v = order[i];
    rows[static_cast<std::size_t>(i - 1)] = Row{i, v == 0 ? 0 : (v > 0 ? 1 : 2)};
    priority[static_cast<std::size_t>(i - 1)] = v == 0 ? 100 + i : std::abs(v);
  }
  // Exchange sort: the upper row gives way unless its priority is below.
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (priority[i] >= priority[j]) {
        std::swap(priority[i], priority[j]);
        std::swap(rows[i], rows[j]);
      }
  return rows;
}

void StoreRows(const Rows& rows, SortOrder& order) {
  for (int r = 1; r <= 10; ++r) {
    const Row& row = rows[static_cast<std::size_t>(r - 1)];
    if (row.field < 1 || row.field > 10) continue;
    order[row.field] = static_cast<std::int8_t>(row.choice == 1 ? r : row.choice == 2 ? -r : 0);
  }
}

void MoveRow(Rows& rows, int from, int to) {
  const int n = static_cast<int>(rows.size());
  if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
  const Row moved = rows[static_cast<std::size_t>(from)];
  if (from > to)
    for (int i = from; i > to; --i) rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i - 1)];
  else
    for (int i = from; i < to; ++i) rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i + 1)];
  rows[static_cast<std::size_t>(to)] = moved;
}

}  // namespace sorter

TsorterDlg::TsorterDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("sorterDlg"));
  setWindowTitle(QStringLiteral("sorteringsordn"));
  BuildComponents();
  FormCreate();
}

void TsorterDlg::BuildComponents() {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(platform::W1252ToQString(W("sorteringsordning")), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  auto* row = new QHBoxLayout(group);
  ValueListEditor1 = new QTableWidget(10, 2, group);
  ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
  ValueListEditor1->horizontalHeader()->hide();  // no title row
  ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
  ValueListEditor1->verticalHeader()->setSectionsMovable(true);  // rows can be dragged
  ValueListEditor1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ValueListEditor1->setSelectionMode(QAbstractItemView::SingleSelection);
  ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ValueListEditor1->viewport()->installEventFilter(this);
  row->addWidget(ValueListEditor1);
  auto* arrows = new QVBoxLayout;
  btnup = new QPushButton(QStringLiteral("\u25B2"), group);
  btnup->setObjectName(QStringLiteral("btnup"));
  btndn = new QPushButton(QStringLiteral("\u25BC"), group);
  btndn->setObjectName(QStringLiteral("btndn"));
  arrows->addWidget(btnup);
  arrows->addWidget(btndn);
  arrows->addStretch();
  row->addLayout(arrows);
  layout->addWidget(group);

  AddOkCancelRow(layout, this, BitBtn1, BitBtn2);

  connect(BitBtn1, &QPushButton::clicked, this, &TsorterDlg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TsorterDlg::BitBtn2Click);
  connect(btnup, &QPushButton::clicked, this, [this] { EUpDown1Click(true); });
  connect(btndn, &QPushButton::clicked, this, [this] { EUpDown1Click(false); });
  connect(ValueListEditor1->verticalHeader(), &QHeaderView::sectionMoved, this, &TsorterDlg::RowDragged);
}

void TsorterDlg::FormCreate() {
  saved_ = Buf::InfoRec.SortOrdn;
  rows_ = sorter::RowsOf(saved_);
  FillRows();
  ValueListEditor1->verticalHeader()->setDefaultSectionSize(Scaled(22));
  ScaleForm(*this);
  FitTable();
}

// The table shows all ten rows and every key and value whole, without
// scrolling: its columns take their texts' widths and the table its rows'.
void TsorterDlg::FitTable() {
  QTableWidget& t = *ValueListEditor1;
  t.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t.resizeColumnToContents(0);
  int valueWidth = 0;
  for (int r = 0; r < 10; ++r)
    if (auto* combo = qobject_cast<QComboBox*>(t.cellWidget(r, 1)))
      valueWidth = std::max(valueWidth, combo->sizeHint().width());
  t.horizontalHeader()->setStretchLastSection(false);
  t.setColumnWidth(1, valueWidth);
  int rowsHeight = 0;
  for (int r = 0; r < 10; ++r) {
    if (auto* combo = t.cellWidget(r, 1)) t.setRowHeight(r, std::max(t.rowHeight(r), combo->sizeHint().height()));
    rowsHeight += t.rowHeight(r);
  }
  const int frame = 2 * t.frameWidth();
  t.setFixedSize((!t.verticalHeader()->isHidden() ? t.verticalHeader()->sizeHint().width() : 0) + t.columnWidth(0) + t.columnWidth(1) + frame, rowsHeight + frame);
}

void TsorterDlg::FillRows() {
  QTableWidget& t = *ValueListEditor1;
  for (int r = 0; r < 10; ++r) {
    const sorter::Row& row = rows_[static_cast<std::size_t>(r)];
    auto* key = t.item(r, 0);
    if (!key) {
      key = new QTableWidgetItem;
      key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      t.setItem(r, 0, key);
    }
    key->setText(platform::W1252ToQString(sorter::FieldText(row.field)));
    // The value is chosen from its pick list only (read-only). The combo
    // of a row stays; only its choice follows the row's field.
    auto* combo = qobject_cast<QComboBox*>(t.cellWidget(r, 1));
    if (!combo) {
      combo = new QComboBox(&t);
      combo->setObjectName(QStringLiteral("value%1").arg(r + 1));
      combo->setEditable(false);
      for (int c = 0; c < 3; ++c) combo->addItem(platform::W1252ToQString(sorter::ChoiceText(c)));
      connect(combo, &QComboBox::currentIndexChanged, this, [this, r](int c) { ChoiceChanged(r, c); });
      t.setCellWidget(r, 1, combo);
    }
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(row.choice);
  }
}

void TsorterDlg::ChoiceChanged(int row, int choice) {
  if (row >= 0 && row < 10 && choice >= 0 && choice <= 2) rows_[static_cast<std::size_t>(row)].choice = choice;
}

void TsorterDlg::EUpDown1Click(bool up) {
  const int r = ValueListEditor1->currentRow();
  if (r < 0) return;
  const int to = up ? r - 1 : r + 1;
  if (to < 0 || to >= 10) return;
  std::swap(rows_[static_cast<std::size_t>(r)], rows_[static_cast<std::size_t>(to)]);
  FillRows();
  ValueListEditor1->setCurrentCell(to, 0);
}

void TsorterDlg::RowDragged(int logical, int oldVisual, int newVisual) {
  // The header only changed the visual order: move the row in the model,
  // put the section back and show the rows again, so that row r on screen
  // is always rows_[r].
  QHeaderView* header = ValueListEditor1->verticalHeader();
  {
    const QSignalBlocker block(header);
    header->moveSection(newVisual, oldVisual);
  }
  (void)logical;
  sorter::MoveRow(rows_, oldVisual, newVisual);
  FillRows();
  ValueListEditor1->setCurrentCell(newVisual, 0);
}

bool TsorterDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ValueListEditor1->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (ValueListEditor1->columnAt(mouse->position().toPoint().x()) == 0)
        ValueListEditor1->viewport()->setCursor(Qt::PointingHandCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      ValueListEditor1->viewport()->unsetCursor();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TsorterDlg::BitBtn1Click() {
  sorter::StoreRows(rows_, Buf::InfoRec.SortOrdn);
  accept();
}

void TsorterDlg::BitBtn2Click() { reject(); }

void TsorterDlg::reject() {
  Buf::InfoRec.SortOrdn = saved_;
  QDialog::reject();
}

bool ExecSorterDlg(QWidget* owner) {
  TsorterDlg dlg(owner);
  return platform::ShowModal(dlg) == QDialog::Accepted;
}
