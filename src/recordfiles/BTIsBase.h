// The B-tree keys of a file set: key order, search and sequential reading.
//
// Each key is a B-tree of (key string, record number) items in the set's
// index file. Keys are ordered by their UTF-16 code units after conversion
// from Windows-1252 (a fixed table, never a locale), a prefix before the
// longer key; in an index with duplicates equal strings are ordered by
// record number.
//
// Every key operation keeps a search path per key, so that NextKey continues
// from the last position without searching from the root.
#pragma once

#include "recordfiles/BTBase.h"

#include <cstdint>
#include <string_view>

// Compares two keys in the engine's order: <0, 0 or >0.
int IsamCompareKeys(std::string_view a, std::string_view b);

void ClearKey(const TFileBlockHandle& handle, int keyNo);
void FindKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, const IsamKeyStr& key);
void SearchKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, IsamKeyStr& key);
// Key and recNo carry the previous result in, for re-positioning after a
// change of the index.
void NextKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, IsamKeyStr& key);

// Number of items in a key (NumKeys of its header); 0 when refused.
std::int32_t KeyCountOf(const TFileBlockHandle& handle, int keyNo);

struct TFileBlockRec;
struct TKeyDesc;
struct TPage;
struct TPageItem;
namespace isam {
// Searches one page: true when found at index; else index is the number of
// items below the search key.
bool SearchPage(const TKeyDesc& key, const TPage& page, const IsamKeyStr& k, std::int32_t recNo, int& index);
// Searches a key from its root and sets its search path; true when found.
bool SearchPath(TFileBlockRec& set, int keyNo, const IsamKeyStr& k, std::int32_t recNo);
}  // namespace isam
