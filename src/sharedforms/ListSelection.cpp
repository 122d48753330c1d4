#include "sharedforms/ListSelection.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <algorithm>

namespace {

int Rows(const QItemSelection& selection) {
  int n = 0;
  for (const QItemSelectionRange& r : selection) n += r.height();
  return n;
}

}  // namespace

void SetRowsSelected(QListWidget& list, std::vector<int> rows, bool on) {
  QAbstractItemModel* model = list.model();
  const int count = model->rowCount();
  std::sort(rows.begin(), rows.end());
  QItemSelection selection;
  std::size_t i = 0;
  while (i < rows.size()) {
    if (rows[i] < 0 || rows[i] >= count) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1 && rows[j + 1] < count) ++j;
    selection.select(model->index(rows[i], 0), model->index(rows[j], 0));
    i = j + 1;
  }
  if (selection.isEmpty()) return;
  list.selectionModel()->select(selection, on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void SetAllRowsSelected(QListWidget& list, bool on) {
  const int count = list.count();
  if (count == 0) return;
  QAbstractItemModel* model = list.model();
  const QItemSelection all(model->index(0, 0), model->index(count - 1, 0));
  list.selectionModel()->select(all, on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

std::vector<int> SelectedListRows(const QListWidget& list) {
  std::vector<int> rows;
  for (const QItemSelectionRange& r : list.selectionModel()->selection())
    for (int row = r.top(); row <= r.bottom(); ++row) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

int CountSelectedRows(const QListWidget& list) { return Rows(list.selectionModel()->selection()); }

SelectionCounter::SelectionCounter(QListWidget& list) : QObject(&list), selection_(list.selectionModel()) {
  connect(selection_, &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& s, const QItemSelection& d) { Apply(s, d); });
  QAbstractItemModel* model = list.model();
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { Recount(); });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { Recount(); });
  count_ = CountSelectedRows(list);
}

void SelectionCounter::Apply(const QItemSelection& selected, const QItemSelection& deselected) {
  // The announced ranges are exactly what changed.
  count_ += Rows(selected) - Rows(deselected);
  emit Changed();
}

// Only through the selection model: the list may be in its destructor
// when its rows go.
void SelectionCounter::Recount() {
  const int now = selection_ ? Rows(selection_->selection()) : 0;
  if (now == count_) return;
  count_ = now;
  emit Changed();
}
