// Selection changes of a record list in one step, and a count of its
// selected lines that is kept, not recounted.
//
// Selecting lines one by one makes the list announce every single change,
// and each announcement that counts the lines again costs the whole list:
// "Alla" on 1600 members took seconds. Here a bulk change is one selection
// change with one announcement, and the count follows the changes.
#pragma once

#include <QItemSelectionModel>
#include <QObject>
#include <QPointer>
#include <vector>

class QListWidget;

// Selects (on) or deselects the rows in one change; neighbouring rows form
// one range. Rows outside the list are left out.
void SetRowsSelected(QListWidget& list, std::vector<int> rows, bool on);
// Every row at once.
void SetAllRowsSelected(QListWidget& list, bool on);
// The selected rows in ascending order, read from the selection's ranges.
std::vector<int> SelectedListRows(const QListWidget& list);
// How many rows the selection's ranges hold.
int CountSelectedRows(const QListWidget& list);

// Keeps the number of selected rows of a list from its selection changes
// (and counts them again only when rows go or the list is emptied).
class SelectionCounter : public QObject {
  Q_OBJECT
 public:
  explicit SelectionCounter(QListWidget& list);
  int Count() const { return count_; }

 signals:
  // After every change of the count's selection (once per change).
  void Changed();

 private:
  void Apply(const QItemSelection& selected, const QItemSelection& deselected);
  void Recount();

  QPointer<QItemSelectionModel> selection_;
  int count_ = 0;
};
