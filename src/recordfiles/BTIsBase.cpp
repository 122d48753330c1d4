/*
 * Finds keys in the B-tree pages and reads them in order. A search walks from the root and records
 * in the key's Path the page and item index at each level; reading on continues from that path. A
 * valid path of depth 0 stands before the first key. An invalid path makes the next sequential
 * read search again from the key and record number the caller passes in.
 */
#include "recordfiles/BTIsBase.h"

#include "platform/CodePage.h"
#include "recordfiles/BTCache.h"
#include "recordfiles/BTFileBlock.h"

#include <array>

namespace {

// The UTF-16 code unit of every Windows-1252 byte (all lie in the BMP).
const std::array<std::uint16_t, 256>& CodeUnits() {
  // Built once, on first use. The byte order and the key order differ: byte 0x80 is U+20AC and so
  // sorts after byte 0xFF, which is U+00FF.
  static const std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(platform::W1252ToUnicode(static_cast<unsigned char>(b)));
    return t;
  }();
  return table;
}

int CompareItem(const TKeyDesc& key, const IsamKeyStr& k, std::int32_t recNo, const TPageItem& item) {
  const int c = IsamCompareKeys(k.view(), item.Key.view());
  // Without duplicates the record number plays no part, so an equal string is a match whatever
  // recNo says.
  if (c != 0 || key.Header.DupKeys == 0) return c;
  return recNo < item.RecNo ? -1 : (recNo > item.RecNo ? 1 : 0);
}

TFileBlockRec* KeyCall(const TFileBlockHandle& handle, int keyNo) {
  if (!isam::Enter()) return nullptr;
  TFileBlockRec* set = isam::Lookup(handle);
  if (!set || !isam::CheckKeyNo(*set, keyNo)) return nullptr;
  return set;
}

// The key after the current position of the path (re-positioned from the
// caller's previous result when the index has changed since).
void Next(TFileBlockRec& set, int keyNo, std::int32_t& recNo, IsamKeyStr& k) {
  TKeyDesc& key = set.Key(keyNo);
  // If the caller's item is still there, the search lands on it; if it was deleted, the search
  // lands on the item before it. Either way the step below yields the item that follows.
  if (!key.PathValid) {
    isam::SearchPath(set, keyNo, k, recNo);
    if (!IsamSucceeded) return;
  }
  std::int32_t page = key.Header.RootPage;
  if (key.Depth > 0) {
    const TPathEntry& last = key.Path[key.Depth - 1];
    TPageBuf* buf = isam::GetPage(set, keyNo, last.Page);
    if (!buf) return;
    page = buf->Page.ChildAt(last.Index);
  }
  while (page != 0) {
    // Keeps Path within its array, and ends the descent if damaged child links form a loop.
    if (key.Depth == kMaxDepth) return isam::Fail(isam::kBadPageLength);
    TPageBuf* buf = isam::GetPage(set, keyNo, page);
    if (!buf) return;
    key.Path[key.Depth++] = {page, 0};
    page = buf->Page.Left;
  }
  while (key.Depth >= 1) {
    TPathEntry& last = key.Path[key.Depth - 1];
    TPageBuf* buf = isam::GetPage(set, keyNo, last.Page);
    if (!buf) return;
    // A used-up page is left for its parent, whose Index is the child just finished, so the
    // parent's next item follows. With Index 1 in a parent holding 10 and 20, the step returns 20.
    if (key.Depth >= 2 && last.Index >= buf->Page.Count) {
      --key.Depth;
      continue;
    }
    if (last.Index < buf->Page.Count) {
      last.Index += 1;
      const TPageItem& item = buf->Page.Item(last.Index);
      k = item.Key;
      recNo = item.RecNo;
      key.PathValid = true;
      return;
    }
    break;
  }
  // The path is back before the first key, so a further NextKey starts over with the first item.
  key.Depth = 0;
  key.PathValid = true;
  isam::Fail(isam::kNoNextKey);
}

}  // namespace

int IsamCompareKeys(std::string_view a, std::string_view b) {
  const auto& units = CodeUnits();
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint16_t ua = units[static_cast<unsigned char>(a[i])];
    const std::uint16_t ub = units[static_cast<unsigned char>(b[i])];
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace isam {

bool SearchPage(const TKeyDesc& key, const TPage& page, const IsamKeyStr& k, std::int32_t recNo, int& index) {
  int l = 1, r = page.Count, m = 0;
  while (l <= r) {
    m = (l + r) / 2;
    const int c = CompareItem(key, k, recNo, page.Item(m));
    if (c <= 0) r = m - 1;
    if (c >= 0) l = m + 1;
  }
  // A match moves both bounds past m, leaving l two above r; a miss leaves l one above r, with r
  // items below the key. Searching D in A, C, E ends with l = 3 and r = 2, so index is 2, which is
  // also the child to descend into.
  if (l == r + 2) {
    index = m;
    return true;
  }
  index = r;
  return false;
}

bool SearchPath(TFileBlockRec& set, int keyNo, const IsamKeyStr& k, std::int32_t recNo) {
  TKeyDesc& key = set.Key(keyNo);
  key.Depth = 0;
  // Cleared first, so that a page that cannot be read does not leave a half-built path marked
  // valid.
  key.PathValid = false;
  std::int32_t page = key.Header.RootPage;
  bool found = false;
  while (page != 0) {
    if (key.Depth == kMaxDepth) {
      Fail(kBadPageLength);
      return false;
    }
    TPageBuf* buf = GetPage(set, keyNo, page);
    if (!buf) return false;
    int index = 0;
    found = SearchPage(key, buf->Page, k, recNo, index);
    key.Path[key.Depth++] = {page, index};
    if (found) break;
    page = buf->Page.ChildAt(index);
  }
  // Levels with Index 0 have no item below the key. Dropping them leaves the path on the nearest
  // smaller item, or empty when there is none.
  if (!found)
    while (key.Depth > 0 && key.Path[key.Depth - 1].Index == 0) --key.Depth;
  key.PathValid = true;
  return found;
}

}  // namespace isam

void ClearKey(const TFileBlockHandle& handle, int keyNo) {
  TFileBlockRec* set = KeyCall(handle, keyNo);
  if (!set) return;
  set->Key(keyNo).Depth = 0;
  set->Key(keyNo).PathValid = true;
}

void FindKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, const IsamKeyStr& key) {
  TFileBlockRec* set = KeyCall(handle, keyNo);
  if (!set) return;
  TKeyDesc& desc = set->Key(keyNo);
  // Stored record numbers start at 1, so with duplicates 0 sorts before the equal strings: for
  // ("A",5) and ("A",9) the search stops before 5 and Next returns 5.
  const bool found = isam::SearchPath(*set, keyNo, key, 0);
  if (!IsamSucceeded) return;
  if (found) {
    const TPathEntry& last = desc.Path[desc.Depth - 1];
    TPageBuf* buf = isam::GetPage(*set, keyNo, last.Page);
    if (buf) recNo = buf->Page.Item(last.Index).RecNo;
    return;
  }
  if (desc.Header.DupKeys != 0) {
    // Equal strings sort after record number 0: the first of them follows.
    IsamKeyStr next = key;
    std::int32_t nextRec = 0;
    Next(*set, keyNo, nextRec, next);
    if (IsamSucceeded && next.view() == key.view()) {
      recNo = nextRec;
      return;
    }
    if (!IsamSucceeded && IsamError != isam::kNoNextKey) return;
  }
  isam::ClearStatus();
  isam::Fail(isam::kKeyNotFound);
}

void SearchKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, IsamKeyStr& key) {
  TFileBlockRec* set = KeyCall(handle, keyNo);
  if (!set) return;
  TKeyDesc& desc = set->Key(keyNo);
  const bool found = isam::SearchPath(*set, keyNo, key, 0);
  if (!IsamSucceeded) return;
  if (found) {
    const TPathEntry& last = desc.Path[desc.Depth - 1];
    TPageBuf* buf = isam::GetPage(*set, keyNo, last.Page);
    if (!buf) return;
    recNo = buf->Page.Item(last.Index).RecNo;
    key = buf->Page.Item(last.Index).Key;
    return;
  }
  // Works on copies, so the caller's key and recNo change only when an item is found.
  IsamKeyStr next = key;
  std::int32_t nextRec = 0;
  Next(*set, keyNo, nextRec, next);
  if (IsamSucceeded) {
    recNo = nextRec;
    key = next;
  } else if (IsamError == isam::kNoNextKey) {
    isam::Fail(isam::kNoKeyAtOrAfter);
  }
}

void NextKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, IsamKeyStr& key) {
  TFileBlockRec* set = KeyCall(handle, keyNo);
  if (!set) return;
  Next(*set, keyNo, recNo, key);
}

std::int32_t KeyCountOf(const TFileBlockHandle& handle, int keyNo) {
  TFileBlockRec* set = KeyCall(handle, keyNo);
  return set ? set->Key(keyNo).Header.NumKeys : 0;
}
