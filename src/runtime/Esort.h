// In-memory sorting of small records by a text key.
//
// A caller opens a sort level for n elements, adds them, runs the sort and
// reads them back in key order, then closes the level. Levels nest up to
// five deep. Keys are ordered byte by byte as unsigned Windows-1252 codes,
// a prefix before the longer key; the record number plays no part, and
// equal keys come out in the order this program's own quicksort leaves
// them (it is not stable, and it differs from std::sort).
#pragma once

#include <cstdint>

#include "runtime/OvkTypes.h"

#pragma pack(push, 1)
struct TSortElem {
  std::int32_t RecNo;   // the record the element stands for
  ShortStr<43> Key;     // the sort key
};
#pragma pack(pop)
static_assert(sizeof(TSortElem) == 48);

constexpr int kSortMaxLevels = 5;
constexpr int kSortMaxElems = 8192;

// Opens a level for n elements. False (after a notice) when n is above
// 8192 or memory is short; the caller then calls SortDone at once.
bool SortInit(std::int32_t n);
// Appends a copy of elem; ignored when the level is full or refused.
void SortAdd(const TSortElem& elem);
// Sorts the current level and prepares reading.
void SortRun();
// The next element in key order; record number 0 and an empty key after
// the last one.
void SortGet(TSortElem& elem);
// Releases the current level.
void SortDone();
// Levels open, refused ones included (tests).
int SortDepth();
