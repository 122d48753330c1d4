#include "sharedforms/GridForm.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/GridExport.h"
#include "sharedforms/GridPdf.h"
#include "sharedforms/GridPrint.h"
#include "sharedforms/VemoMainForm.h"

// The table shown: row 0 as the column headings, column 0 as the row
// headings (so neither scrolls away), the other cells in the body. A
// heading row shows the texts of row 0; its own cells stay as written.
class TGridModel final : public QAbstractTableModel {
 public:
  explicit TGridModel(const TGridData& data, QObject* parent) : QAbstractTableModel(parent), d_(data) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(0, d_.Rows() - 1);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(0, d_.Cols() - 1);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const int row = index.row() + 1, col = index.column() + 1;
    const bool heading = d_.IsHeadingRow(row);
    if (role == Qt::DisplayRole) return platform::W1252ToQString(d_.Cell(heading ? 0 : row, col));
    if (role == Qt::BackgroundRole && heading) return QApplication::palette().button();
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return platform::W1252ToQString(d_.Cell(0, section + 1));
    const int row = section + 1;
    return platform::W1252ToQString(d_.Cell(d_.IsHeadingRow(row) ? 0 : row, 0));
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const TGridData& d_;
};

namespace {

QPointer<Tgridform>& Newest() {
  static QPointer<Tgridform> newest;
  return newest;
}

// The builder's texts are measured in the grid font at scale 100 and then
// scaled, so widths follow the grid scale exactly.
const QFontMetrics& GridMetrics() {
  static const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), kGridFontPoints));
  return metrics;
}

const std::string kEmpty;

}  // namespace

int GridScaleOf(int formScale) {
  if (formScale <= 100) return formScale;
  return std::max(100, static_cast<int>(std::nearbyint(formScale * 8.0 / 10.0)));
}

const std::string& TGridData::Cell(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0) return kEmpty;
  const std::vector<std::string>& r = cells[static_cast<std::size_t>(row)];
  return col < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(col)] : kEmpty;
}

bool TGridData::IsHeadingRow(int row) const {
  // Entry 0 stays 0, so row 0 always counts.
  for (int i = 0; i <= headc; ++i)
    if (heads[static_cast<std::size_t>(i)] == row) return true;
  return false;
}

Tgridform::Tgridform(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("gridform"));
  setAttribute(Qt::WA_DeleteOnClose);
  BuildComponents();
  FormCreate();
  platform::RegisterModelessWindow(this);
}

Tgridform::~Tgridform() { platform::UnregisterModelessWindow(this); }

void Tgridform::BuildComponents() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xE0, 0xFF, 0xFF));
  setPalette(pal);
  setAutoFillBackground(true);

  estringgrid = new QTableView(this);
  estringgrid->setObjectName(QStringLiteral("estringgrid"));
  model_ = new TGridModel(data_, this);
  estringgrid->setModel(model_);
  estringgrid->setFont(QFont(QStringLiteral("Liberation Sans"), kGridFontPoints));
  estringgrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  estringgrid->setWordWrap(false);
  estringgrid->setTextElideMode(Qt::ElideNone);
  estringgrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  estringgrid->horizontalHeader()->setDefaultSectionSize(kGridDefaultColWidth);
  estringgrid->horizontalHeader()->setMinimumSectionSize(4);
  estringgrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  estringgrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  estringgrid->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(estringgrid->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int newSize) { ColumnResized(section, newSize); });
  // The corner shows the heading of column 0.
  if (auto* corner = estringgrid->findChild<QAbstractButton*>()) corner->installEventFilter(this);

  BitBtn1 = new QPushButton(QStringLiteral("stäng"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &Tgridform::BitBtn1Click);

  GroupBox1 = new QGroupBox(QStringLiteral("export"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* exports = new QHBoxLayout(GroupBox1);
  auto button = [this, exports](QPushButton*& b, const char* name, const QString& text, const QString& hint,
                                void (Tgridform::*slot)()) {
    b = new QPushButton(text, GroupBox1);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    exports->addWidget(b);
    connect(b, &QPushButton::clicked, this, slot);
  };
  button(printBtn, "printBtn", QStringLiteral("skriv"), QStringLiteral("utskrift med windows utskriftsrutiner"),
         &Tgridform::printBtnClick);
  button(bnHtm, "bnHtm", QStringLiteral("htm"), QStringLiteral("exportera till htm-fil för publicering på weben"),
         &Tgridform::webdokumenthtm1Click);
  button(bnXml, "bnXml", QStringLiteral("xml/xslt"),
         QStringLiteral("exportera till xml/xsl filer för publicering på weben och/eller för att hantera i "
                        "xml applikationer"),
         &Tgridform::extendedmarkuplanguagexml1Click);
  button(bnPdf, "bnPdf", QStringLiteral("pdf"),
         QStringLiteral("exportera till acrobat reader pdf filer för publicering på weben"), &Tgridform::bnPdfClick);
  button(bnJpg, "bnJpg", QStringLiteral("jpg"), QString(), &Tgridform::bnJpgClick);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  statusLabel = new QLabel(StatusBar1);
  statusLabel->setObjectName(QStringLiteral("statusLabel"));
  statusLabel->setTextFormat(Qt::PlainText);
  StatusBar1->addPermanentWidget(statusLabel, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BitBtn1, 0, Qt::AlignBottom);
  bottom->addWidget(GroupBox1);
  bottom->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 0);
  layout->addWidget(estringgrid, 1);
  layout->addLayout(bottom);
  layout->addWidget(StatusBar1);
}

void Tgridform::FormCreate() {
  data_.xx = data_.yy = 0;
  data_.maxx = data_.maxy = 1;
  data_.heads.fill(0);
  data_.headc = 0;
  data_.cells.assign(2, std::vector<std::string>(2));
  data_.widths.assign(2, kGridDefaultColWidth);
  gridScale_ = GridScaleOf(FormScale);
  setMinimumSize(625, 526);
  resize(625, 526);
  ScaleForm(*this, gridScale_);
  data_.fontPoints = std::max(1, static_cast<int>(std::nearbyint(estringgrid->font().pointSizeF())));
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

void Tgridform::SetCaption(std::string_view w1252) {
  data_.caption = std::string(w1252.substr(0, std::min<std::size_t>(w1252.size(), 255)));
  setWindowTitle(platform::W1252ToQString(data_.caption));
}

void Tgridform::SetStatus(std::string_view w1252) { statusLabel->setText(platform::W1252ToQString(w1252)); }

std::string Tgridform::StatusText() const { return platform::QStringToW1252(statusLabel->text()); }

void Tgridform::Refresh() {
  model_->Reset();
  QHeaderView* header = estringgrid->horizontalHeader();
  const QSignalBlocker block(header);
  for (int c = 1; c < data_.Cols(); ++c) header->resizeSection(c - 1, data_.widths[static_cast<std::size_t>(c)]);
  estringgrid->verticalHeader()->setFixedWidth(data_.widths.empty() ? kGridDefaultColWidth : data_.widths[0]);
  const int rowHeight = QFontMetrics(estringgrid->font()).height() + 4;
  estringgrid->verticalHeader()->setDefaultSectionSize(rowHeight);
}

void Tgridform::ColumnResized(int section, int newSize) {
  const std::size_t c = static_cast<std::size_t>(section) + 1;
  if (c < data_.widths.size()) data_.widths[c] = newSize;
}

bool Tgridform::eventFilter(QObject* watched, QEvent* event) {
  auto* corner = qobject_cast<QAbstractButton*>(watched);
  if (corner == nullptr || event->type() != QEvent::Paint) return QWidget::eventFilter(watched, event);
  // Let the button paint itself first, then write the heading over it.
  corner->removeEventFilter(this);
  QApplication::sendEvent(corner, event);
  corner->installEventFilter(this);
  QPainter painter(corner);
  painter.setFont(estringgrid->font());
  painter.drawText(corner->rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   platform::W1252ToQString(data_.Cell(0, 0)));
  return true;
}

void Tgridform::BitBtn1Click() { close(); }
void Tgridform::printBtnClick() { GridPrint(*this); }
void Tgridform::webdokumenthtm1Click() { GridExportHtml(*this); }
void Tgridform::extendedmarkuplanguagexml1Click() { GridExportXml(*this); }
void Tgridform::bnPdfClick() { GridExportPdf(*this); }
void Tgridform::bnJpgClick() { SetStatus(NotBuiltText()); }

// ---- builder

bool GridCreate(QWidget* owner, std::string_view caption) {
  auto* form = new Tgridform(owner);
  Newest() = form;
  TGridData& d = form->Data();
  form->SetCaption(caption);
  d.xx = d.yy = 0;
  GridSetCol(2);
  GridSetRow(3);
  form->estringgrid->setCursor(Qt::WaitCursor);
  GridSetCol(0);
  GridSetRow(0);
  return true;
}

Tgridform* NewestGrid() { return Newest().data(); }

GridPos GridPosition() {
  const Tgridform* form = NewestGrid();
  if (form == nullptr) return {0, 0, 0, 0};
  const TGridData& d = form->Data();
  return {d.xx, d.yy, d.maxx, d.maxy};
}

void GridSetCol(int col) {
  Tgridform* form = NewestGrid();
  if (form == nullptr || col < 0) return;
  TGridData& d = form->Data();
  d.xx = col;
  if (col <= d.maxx) return;
  d.maxx = col;
  d.widths.resize(static_cast<std::size_t>(col) + 1, kGridDefaultColWidth);
  for (std::vector<std::string>& row : d.cells) row.resize(static_cast<std::size_t>(col) + 1);
}

void GridSetRow(int row) {
  Tgridform* form = NewestGrid();
  if (form == nullptr || row < 0) return;
  TGridData& d = form->Data();
  d.yy = row;
  if (row <= d.maxy) return;
  d.maxy = row;
  d.cells.resize(static_cast<std::size_t>(row) + 1, std::vector<std::string>(static_cast<std::size_t>(d.maxx) + 1));
}

void GridAddCell(std::string_view text) {
  Tgridform* form = NewestGrid();
  if (form == nullptr) return;
  TGridData& d = form->Data();
  std::string cell = "  ";
  cell.append(text);
  cell.append("    ");
  if (cell.size() > 255) cell.resize(255);
  const int measured = GridMetrics().horizontalAdvance(platform::W1252ToQString(cell));
  const int w = static_cast<int>(std::nearbyint(measured * form->GridScale() / 100.0));
  const std::size_t x = static_cast<std::size_t>(d.xx);
  if (w > d.widths[x]) d.widths[x] = w;
  d.cells[static_cast<std::size_t>(d.yy)][x] = std::move(cell);
  GridSetCol(d.xx + 1);
}

void GridNewLine(std::string_view text) {
  Tgridform* form = NewestGrid();
  if (form == nullptr) return;
  if (!text.empty()) GridAddCell(text);
  GridSetRow(form->Data().yy + 1);
  GridSetCol(0);
}

void GridMarkHeadingRow() {
  Tgridform* form = NewestGrid();
  if (form == nullptr) return;
  TGridData& d = form->Data();
  if (d.headc < kGridMaxHeads) d.headc += 1;
  d.heads[static_cast<std::size_t>(d.headc)] = d.yy;
}

void GridStatus(std::string_view text) {
  if (Tgridform* form = NewestGrid()) form->SetStatus(text);
}

void GridShow() {
  Tgridform* form = NewestGrid();
  if (form == nullptr) return;
  form->estringgrid->unsetCursor();
  form->Refresh();
  form->show();
}
