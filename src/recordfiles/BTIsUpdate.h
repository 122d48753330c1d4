// Insertion and deletion of B-tree keys.
//
// Insertion moves items into a neighbouring page before it splits a full
// page (31 items stay, one goes up, 31 move to the new page); deletion takes
// an inner item's predecessor and repairs a page that falls below half full
// by borrowing from or merging with a neighbour. Both are journaled: every
// page and the key header are journaled before their first change, and all
// changes are written at the end of the call.
#pragma once

#include "recordfiles/BTBase.h"

#include <cstdint>

// Inserts (key, recNo); the record number must be 1 or more.
void AddKey(const TFileBlockHandle& handle, int keyNo, std::int32_t recNo, const IsamKeyStr& key);
// Removes the item: by key string alone in a unique index, by string and
// record number in an index with duplicates.
void DeleteKey(const TFileBlockHandle& handle, int keyNo, std::int32_t recNo, const IsamKeyStr& key);
