#include "clubforms/EntryGrid.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "sharedforms/FormScaling.h"

// The view of the fixed columns; only the grid opens its editors.
class TFixedColumnsView : public QTableView {
 public:
  using QTableView::QTableView;
  bool EditCell(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    return QTableView::edit(index, trigger, event);
  }
};

TEntryGrid::TEntryGrid(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent), designFont_(font()) {
  // Low enough for one-letter columns; the width rule decides the rest.
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setTextElideMode(Qt::ElideNone);
  setTextElideMode(Qt::ElideNone);
}

void TEntryGrid::SetFixedColumns(int n, QAbstractItemDelegate* delegate) {
  fixedCount_ = std::clamp(n, 0, columnCount());
  if (fixedCount_ == 0) return;
  fixed_ = new TFixedColumnsView(this);
  fixed_->setObjectName(QStringLiteral("fixedColumns"));
  fixed_->setModel(model());
  fixed_->setSelectionModel(selectionModel());
  fixed_->setItemDelegate(delegate);
  fixed_->setFocusPolicy(Qt::NoFocus);
  fixed_->verticalHeader()->hide();
  fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fixed_->horizontalHeader()->setMinimumSectionSize(1);
  fixed_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
  fixed_->setTextElideMode(Qt::ElideNone);
  fixed_->setSelectionMode(selectionMode());
  fixed_->setEditTriggers(editTriggers());
  fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed_->setFrameShape(QFrame::NoFrame);
  fixed_->setVerticalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  setHorizontalScrollMode(ScrollPerPixel);
  for (int c = 0; c < columnCount(); ++c) {
    fixed_->setColumnHidden(c, c >= fixedCount_);
    if (c < fixedCount_) fixed_->setColumnWidth(c, columnWidth(c));
  }
  fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  viewport()->stackUnder(fixed_);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column < fixedCount_) {
      fixed_->setColumnWidth(column, size);
      PlaceFixedView();
    }
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int size) { fixed_->setRowHeight(row, size); });
  connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(), &QScrollBar::setValue);
  PlaceFixedView();
  fixed_->show();
}

QTableView* TEntryGrid::FixedView() const { return fixed_; }

int TEntryGrid::LetterColumnWidth(int letters, const QString& heading) const {
  const QFontMetrics fm(designFont_);
  const int width =
      static_cast<int>(std::nearbyint(fm.horizontalAdvance(QString(std::max(0, letters), QLatin1Char('X'))) *
                                      static_cast<double>(FormScale) / 100.0));
  const QHeaderView* header = horizontalHeader();
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  return std::max(width, header->fontMetrics().horizontalAdvance(heading) + 2 * margin);
}

int TEntryGrid::ScaledLetterHeight() const {
  const QFontMetrics fm(designFont_);
  return static_cast<int>(
      std::nearbyint(fm.height() * static_cast<double>(FormScale) / 100.0));
}

void TEntryGrid::SetColumnWidth(int column, int width) {
  setColumnWidth(column, width);
  if (fixed_ && column < fixedCount_) fixed_->setColumnWidth(column, width);
  PlaceFixedView();
}

void TEntryGrid::SetRowHeight(int height) {
  verticalHeader()->setDefaultSectionSize(height);
  if (fixed_) fixed_->verticalHeader()->setDefaultSectionSize(height);
}

int TEntryGrid::FullWidth() const {
  int width = 2 * frameWidth();
  for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
  if (verticalHeader()->isVisible()) width += verticalHeader()->width();
  return width + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int TEntryGrid::FixedWidth() const {
  int width = 0;
  for (int c = 0; c < fixedCount_; ++c) width += columnWidth(c);
  return width;
}

bool TEntryGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (fixed_ && index.isValid() && index.column() < fixedCount_) {
    // The cell lies under the fixed view: its editor opens there, where it
    // can be seen.
    return fixed_->EditCell(index, trigger, event);
  }
  return QTableWidget::edit(index, trigger, event);
}

void TEntryGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!fixed_ || !index.isValid()) {
    QTableWidget::scrollTo(index, hint);
    return;
  }
  if (index.column() < fixedCount_) {
    // A fixed cell is always in view sideways: scroll only up or down.
    const int sideways = horizontalScrollBar()->value();
    QTableWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
    return;
  }
  QTableWidget::scrollTo(index, hint);
  // A cell that came to lie under the fixed columns is moved out of them.
  const int hidden = FixedWidth() - visualRect(index).left();
  if (hidden > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

void TEntryGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  PlaceFixedView();
}

void TEntryGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  PlaceFixedView();
}

void TEntryGrid::PlaceFixedView() {
  if (!fixed_) return;
  const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
  fixed_->setGeometry(left, frameWidth(), FixedWidth(), viewport()->height() + horizontalHeader()->height());
}

int StatusLines(int textWidth, int available) {
  if (textWidth <= available) return 1;
  if (available <= 0) return 4;
  const double usable = available * 0.85;
  return std::clamp(static_cast<int>(std::ceil(textWidth / usable)), 2, 4);
}
