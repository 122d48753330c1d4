// The index rebuild of the current club's member file and competition files:
// deleted records are dropped, the records renumbered and the keys built anew.
//
// Each set is rebuilt from a copy of itself: its files are renamed to the
// temporary set "filetmp", a new set is built under the set's own name from
// the live records, and the temporary set is deleted only once the new one
// has reopened with every live record and key. Otherwise the new set is
// deleted and the temporary one renamed back, so the set is as it was. A
// set that does not open is left as it is, and the rebuild goes on with the
// others; a notice names what was left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// The command "indexbygg". The member file goes first; the entries of every
// competition then name their members by the new record numbers. The team
// files are kept as they are.
void RebuildIndexes(QWidget* owner);

// Maps old member record numbers to the new ones; a number it does not know
// (a member that was not carried, a number outside the old file) stays.
class TMedlMap {
 public:
  explicit TMedlMap(std::int32_t oldCount = 0) : map_(static_cast<std::size_t>(oldCount) + 1, 0) {}
  void Set(std::int32_t oldNo, std::int32_t newNo) {
    if (oldNo >= 1 && static_cast<std::size_t>(oldNo) < map_.size()) map_[static_cast<std::size_t>(oldNo)] = newNo;
  }
  std::int32_t operator()(std::int32_t oldNo) const {
    if (oldNo < 1 || static_cast<std::size_t>(oldNo) >= map_.size()) return oldNo;
    const std::int32_t n = map_[static_cast<std::size_t>(oldNo)];
    return n ? n : oldNo;
  }

 private:
  std::vector<std::int32_t> map_;
};
