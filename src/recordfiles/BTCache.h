// The page cache: one program-wide ring of page buffers shared by every open
// file set and key. Index pages are read and written only through it; the
// least recently used buffer is the next victim, free buffers first.
//
// No changed page reaches the index file while the journal of its file set
// holds records that are not yet durable.
#pragma once

#include "recordfiles/BTFileBlock.h"

#include <cstdint>
#include <vector>

struct TPageBuf {
  TFileBlockRec* Owner = nullptr;  // none when free
  int KeyNo = 0;
  std::int32_t PageNo = 0;
  bool Changed = false;
  bool Journaled = false;
  std::uint64_t LastUse = 0;
  TPage Page;
};

namespace isam {
// Allocates up to count buffers (fewer when the buffer limit seam says so);
// returns how many.
int AllocateCache(int count, int limit);
void FreeCache();

// A page of a key: cached, or read from the index file. Null on failure.
TPageBuf* GetPage(TFileBlockRec& set, int keyNo, std::int32_t pageNo);
// A fresh page for a key, not read from the file: the operation's first new
// page may come from the key's free-page chain, later ones come from the end.
TPageBuf* NewPage(TFileBlockRec& set, int keyNo, std::int32_t& pageNo);
void MarkChanged(TPageBuf* buf);
// Gives the page back to its key's free-page chain and releases the buffer.
void FreePage(TFileBlockRec& set, TPageBuf* buf);
// Writes every changed page of the set and the pending chain links.
void WriteBackSet(TFileBlockRec& set, bool release);
// Grows the index file to the rows the change's new pages need (after the
// journal is live).
void EnsureRows(TFileBlockRec& set);
// Forgets every buffer of the set, without writing.
void DropSet(TFileBlockRec& set);
void ClearJournaledFlags();

// The used part of a page as stored: 6 + count * (KeyLength + 9) bytes.
std::vector<std::uint8_t> CompressPage(const TKeyDesc& key, const TPage& page);
// Expands stored page bytes (the whole page area), checking the count and
// the child links; a key length byte above the key length is clamped.
bool ExpandPage(const TKeyDesc& key, const std::uint8_t* bytes, TPage& page);
}  // namespace isam
