#include "recordfiles/BTCache.h"

#include "recordfiles/BTJournal.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

// Integers are copied between pages and file bytes with memcpy, without swapping.
static_assert(std::endian::native == std::endian::little, "the files are little-endian");

namespace {

std::vector<std::unique_ptr<TPageBuf>> buffers;
std::uint64_t useClock = 0;
// May point at a buffer since released or reused, so GetPage() compares owner, key and page before
// using it.
TPageBuf* lastHit = nullptr;

void Touch(TPageBuf* buf) { buf->LastUse = ++useClock; }

void Release(TPageBuf* buf) {
  buf->Owner = nullptr;
  buf->KeyNo = 0;
  buf->PageNo = 0;
  buf->Changed = false;
  buf->Journaled = false;
  buf->LastUse = 0;  // free buffers are taken first
}

bool ChildInRange(const TKeyDesc& key, std::int32_t child) {
  return child == 0 || (child >= 1 && child <= key.Header.PageCount);
}

void WriteBack(TPageBuf* buf) {
  TFileBlockRec& set = *buf->Owner;
  isam::JournalBeforeWrite(set);
  if (IsamSucceeded) isam::EnsureRows(set);
  if (!IsamSucceeded) return;
  set.IxWritten = true;
  buf->Changed = false;
  const auto bytes = isam::CompressPage(set.Key(buf->KeyNo), buf->Page);
  IsamWriteAt(set.IxFile, set.PagePos(buf->KeyNo, buf->PageNo), static_cast<std::uint32_t>(bytes.size()),
              bytes.data());
  if (!IsamSucceeded && set.InChange) {
    set.LostWrite = true;
    set.LostError = IsamError;
    set.LostDosError = IsamDosError;
  }
}

// The least recently used buffer, written back first when changed.
TPageBuf* Victim() {
  // Needs a non-empty pool, which InitIsam() ensures with its minimum of 8. The result is already
  // released, so a caller that fails afterwards leaves a free buffer behind.
  TPageBuf* victim = nullptr;
  for (auto& buf : buffers)
    if (!victim || buf->LastUse < victim->LastUse) victim = buf.get();
  if (victim->Owner && victim->Changed) {
    WriteBack(victim);
    if (!IsamSucceeded) return nullptr;
  }
  Release(victim);
  return victim;
}

// A page number for the key. A page may come from the free-page chain only
// while the change has not journaled the key header yet: the header's record
// then carries the taken page's link as its restore value, and it can carry
// only one. Further pages come from the end.
std::int32_t TakePageNumber(TFileBlockRec& set, int keyNo) {
  TKeyDesc& key = set.Key(keyNo);
  TKeyHeader& h = key.Header;
  key.LastFromChain = false;
  if (h.FreeHead != -1 && !isam::HeaderJournaled(set, keyNo)) {
    if (h.FreeHead < 1 || h.FreeHead > h.PageCount) {
      isam::Fail(isam::kFreeChainDamaged);
      return 0;
    }
    std::int32_t link = 0;
    IsamReadAt(set.IxFile, set.PagePos(keyNo, h.FreeHead), 4, &link);
    if (!IsamSucceeded) return 0;
    if (link != -1 && (link < 1 || link > h.PageCount)) {
      isam::Fail(isam::kFreeChainDamaged);
      return 0;
    }
    const std::int32_t page = h.FreeHead;
    h.FreeHead = link;
    h.FreeCount -= 1;
    key.HeaderChanged = true;
    key.LastFromChain = true;
    return page;
  }
  // The header's before-image is journaled before its page count changes;
  // the index file grows only when the page is written, after the journal
  // is live, so that a replay cuts it back.
  isam::JournalHeader(set, keyNo, &h, sizeof h, kRestoreNone);
  if (!IsamSucceeded) return 0;
  const std::int32_t page = h.PageCount + 1;
  set.WantRows = std::max(set.WantRows, static_cast<std::uint32_t>(page));
  h.PageCount = page;
  key.HeaderChanged = true;
  return page;
}

}  // namespace

namespace isam {

int AllocateCache(int count, int limit) {
  buffers.clear();
  lastHit = nullptr;
  const int n = limit >= 0 ? std::min(count, limit) : count;
  for (int i = 0; i < n; ++i) buffers.push_back(std::make_unique<TPageBuf>());
  useClock = 0;
  return n;
}

void FreeCache() {
  buffers.clear();
  lastHit = nullptr;
}

// Layout: 2 bytes count, 4 bytes left child, then per item 4 bytes record number, 4 bytes child, a
// length byte and KeyLength key bytes. Unused items are left out, so WriteBack() does not
// overwrite their old bytes in the file.
std::vector<std::uint8_t> CompressPage(const TKeyDesc& key, const TPage& page) {
  const int size = key.ItemSize();
  std::vector<std::uint8_t> out(6 + std::size_t(page.Count) * size, 0);
  std::memcpy(out.data(), &page.Count, 2);
  std::memcpy(out.data() + 2, &page.Left, 4);
  for (int i = 1; i <= page.Count; ++i) {
    std::uint8_t* p = out.data() + 6 + std::size_t(i - 1) * size;
    const TPageItem& item = page.Item(i);
    std::memcpy(p, &item.RecNo, 4);
    std::memcpy(p + 4, &item.Child, 4);
    p[8] = static_cast<std::uint8_t>(std::min<int>(item.Key.len, key.KeyLength));
    std::memcpy(p + 9, item.Key.data, static_cast<std::size_t>(key.KeyLength));
  }
  return out;
}

bool ExpandPage(const TKeyDesc& key, const std::uint8_t* bytes, TPage& page) {
  std::uint16_t count;
  std::memcpy(&count, bytes, 2);
  std::memcpy(&page.Left, bytes + 2, 4);
  // The count is checked before the loop, which could otherwise run past the page's items.
  if (count > kPageItems || !ChildInRange(key, page.Left)) {
    Fail(kBadPageLength);
    return false;
  }
  page.Count = count;
  const int size = key.ItemSize();
  for (int i = 1; i <= count; ++i) {
    const std::uint8_t* p = bytes + 6 + std::size_t(i - 1) * size;
    TPageItem& item = page.Item(i);
    std::memcpy(&item.RecNo, p, 4);
    std::memcpy(&item.Child, p + 4, 4);
    if (!ChildInRange(key, item.Child)) {
      Fail(kBadPageLength);
      return false;
    }
    // CompressPage() copies KeyLength bytes whatever the key's length, so leftovers of the
    // buffer's previous page would reach the file without this.
    std::memset(item.Key.data, 0, sizeof item.Key.data);
    item.Key.len = std::min<std::uint8_t>(p[8], static_cast<std::uint8_t>(key.KeyLength));
    std::memcpy(item.Key.data, p + 9, item.Key.len);
  }
  return true;
}

TPageBuf* GetPage(TFileBlockRec& set, int keyNo, std::int32_t pageNo) {
  TKeyDesc& key = set.Key(keyNo);
  if (pageNo < 1 || pageNo > key.Header.PageCount) {
    Fail(kBadPageLength);
    return nullptr;
  }
  // Sequential reading asks for the same page again and again.
  if (lastHit && lastHit->Owner == &set && lastHit->KeyNo == keyNo && lastHit->PageNo == pageNo) {
    Touch(lastHit);
    return lastHit;
  }
  for (auto& buf : buffers)
    if (buf->Owner == &set && buf->KeyNo == keyNo && buf->PageNo == pageNo) {
      Touch(buf.get());
      lastHit = buf.get();
      return buf.get();
    }
  TPageBuf* buf = Victim();
  if (!buf) return nullptr;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(key.PageLength()));
  IsamReadAt(set.IxFile, set.PagePos(keyNo, pageNo), static_cast<std::uint32_t>(bytes.size()), bytes.data());
  if (!IsamSucceeded || !ExpandPage(key, bytes.data(), buf->Page)) return nullptr;  // the buffer stays free
  buf->Owner = &set;
  buf->KeyNo = keyNo;
  buf->PageNo = pageNo;
  buf->Changed = false;
  Touch(buf);
  return buf;
}

// The buffer is secured before the page number, so a failed eviction leaves this key's header
// unchanged. The page starts empty and unmarked: the caller must call MarkChanged() after filling
// it, or it is not written.
TPageBuf* NewPage(TFileBlockRec& set, int keyNo, std::int32_t& pageNo) {
  TPageBuf* buf = Victim();
  if (!buf) return nullptr;
  pageNo = TakePageNumber(set, keyNo);
  if (!IsamSucceeded) return nullptr;
  buf->Owner = &set;
  buf->KeyNo = keyNo;
  buf->PageNo = pageNo;
  buf->Changed = false;
  buf->Page = TPage{};
  Touch(buf);
  return buf;
}

void MarkChanged(TPageBuf* buf) { buf->Changed = true; }

// Freeing page 9 while the head is 4 queues the link from 9 to 4 and makes 9 the head. The
// contents are dropped unwritten, and the caller must not use buf afterwards.
void FreePage(TFileBlockRec& set, TPageBuf* buf) {
  TKeyDesc& key = set.Key(buf->KeyNo);
  set.PendingLinks.push_back({buf->KeyNo, buf->PageNo, key.Header.FreeHead});
  key.Header.FreeHead = buf->PageNo;
  key.Header.FreeCount += 1;
  key.HeaderChanged = true;
  Release(buf);
}

void WriteBackSet(TFileBlockRec& set, bool release) {
  for (auto& buf : buffers) {
    if (buf->Owner != &set) continue;
    if (buf->Changed) {
      WriteBack(buf.get());
      if (!IsamSucceeded) return;
    }
    if (release) Release(buf.get());
  }
  if (!set.PendingLinks.empty()) {
    JournalBeforeWrite(set);
    set.IxWritten = true;
    for (const TPendingLink& link : set.PendingLinks) {
      if (!IsamSucceeded) return;
      IsamWriteAt(set.IxFile, set.PagePos(link.KeyNo, link.Page), 4, &link.Link);
    }
    set.PendingLinks.clear();
  }
}

void EnsureRows(TFileBlockRec& set) {
  if (set.WantRows <= set.Rows) return;
  const std::uint64_t from = std::uint64_t(set.Rows + 1) * set.RowLength;
  IsamExtendZeros(set.IxFile, from, (set.WantRows - set.Rows) * set.RowLength);
  if (IsamSucceeded) set.Rows = set.WantRows;
}

// Discards changes without writing. Buffers hold a raw Owner pointer, so they must be released
// before the set is destroyed.
void DropSet(TFileBlockRec& set) {
  for (auto& buf : buffers)
    if (buf->Owner == &set) Release(buf.get());
  set.PendingLinks.clear();
}

// Covers the buffers of all sets, not of one.
void ClearJournaledFlags() {
  for (auto& buf : buffers) buf->Journaled = false;
}

}  // namespace isam
