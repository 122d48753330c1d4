#include "runtime/Esort.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

namespace {

struct Level {
  bool hasTable = false;           // the element table exists
  std::int32_t capacity = 0;
  std::vector<TSortElem> elems;    // slot 0 unused: the sort runs over 1..n
  std::int32_t toRead = 0;
  std::int32_t readPos = 0;
};

// The open levels. A SortInit refused because five levels are open still
// counts as a level, so that the SortDone its caller owes pops nothing of
// another caller's.
std::vector<Level> levels;
int refusedLevels = 0;

Level* Current() { return refusedLevels > 0 || levels.empty() ? nullptr : &levels.back(); }

// A refusal is a notice box with its text (message 201).
void Refuse(const std::string& text) {
  MyMsg = text;
  ErrorMsg(201);
}

bool Less(const TSortElem& a, const TSortElem& b) {
  return a.Key.view() < b.Key.view();  // char_traits<char> compares as unsigned
}

// Keeps the windows painted during a long sort; user input waits.
void ProcessPending() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Quick(std::vector<TSortElem>& a, std::int32_t l, std::int32_t r) {
  std::int32_t i = l, j = r;
  const TSortElem pivot = a[static_cast<std::size_t>((l + r) / 2)];
  do {
    while (Less(a[static_cast<std::size_t>(i)], pivot)) ++i;
    while (Less(pivot, a[static_cast<std::size_t>(j)])) --j;
    if (i <= j) {
      std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
    if (i % 10 == 0) ProcessPending();
  } while (i <= j);
  if (l < j) Quick(a, l, j);
  if (i < r) Quick(a, i, r);
}

}  // namespace

bool SortInit(std::int32_t n) {
  if (static_cast<int>(levels.size()) >= kSortMaxLevels || refusedLevels > 0) {
    ++refusedLevels;
    Refuse("F\xF6r m\xE5nga olika sorteringar p\xE5g\xE5" "ende under samma tid. Max:" +
           IntToStrW(kSortMaxLevels, 2));
    return false;
  }
  levels.emplace_back();
  Level& level = levels.back();
  level.capacity = n < 0 ? 0 : n;
  if (n > kSortMaxElems) {
    Refuse("Antal element f\xF6r stort! Max:" + IntToStrW(kSortMaxElems, 5));
    return false;
  }
  const std::int64_t bytes = static_cast<std::int64_t>(level.capacity) * sizeof(TSortElem);
  if (!MemAvailFor(64 * 1024) || !MemAvailFor(bytes)) {
    Refuse(" Minnet r\xE4" "cker inte f\xF6r sortering");
    return false;
  }
  level.elems.reserve(static_cast<std::size_t>(level.capacity) + 1);
  level.elems.emplace_back();  // slot 0
  level.hasTable = true;
  return true;
}

void SortAdd(const TSortElem& elem) {
  Level* level = Current();
  if (level == nullptr || !level->hasTable) return;
  if (static_cast<std::int32_t>(level->elems.size()) - 1 >= level->capacity) return;
  level->elems.push_back(elem);
}

void SortRun() {
  Level* level = Current();
  if (level == nullptr || !level->hasTable) return;
  level->toRead = static_cast<std::int32_t>(level->elems.size()) - 1;
  if (level->toRead > 1) Quick(level->elems, 1, level->toRead);
  level->readPos = 0;
}

void SortGet(TSortElem& elem) {
  Level* level = Current();
  if (level != nullptr && level->readPos < level->toRead) {
    ++level->readPos;
    elem = level->elems[static_cast<std::size_t>(level->readPos)];
    return;
  }
  elem.RecNo = 0;
  elem.Key.clear();
}

void SortDone() {
  if (refusedLevels > 0) {
    --refusedLevels;
    return;
  }
  if (!levels.empty()) levels.pop_back();
}

int SortDepth() { return static_cast<int>(levels.size()) + refusedLevels; }
