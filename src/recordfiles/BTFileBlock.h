// The engine's in-memory record of an open file set, the on-disk headers
// and the expanded index page. Shared by the engine's units only.
#pragma once

#include "recordfiles/BTBase.h"
#include "recordfiles/BTFileIO.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::uint32_t kFileBlockSignature = 0x11195851;
constexpr int kPageItems = 62;           // items per index page
constexpr int kHalfPage = kPageItems / 2;  // least items of a page below the root
constexpr int kMaxDepth = 8;             // deepest tree the search path holds
constexpr std::int32_t kRestoreNone = -2;  // journal restore value: no link

#pragma pack(push, 1)
// Slot 0 of the data file.
struct TDataHeader {
  std::int32_t FreeHead;
  std::int32_t FreeCount;
  std::int32_t RecCount;
  std::int32_t RecLen;
  std::int32_t KeyCount;
  std::uint8_t InUse;
};
static_assert(sizeof(TDataHeader) == 21);
static_assert(offsetof(TDataHeader, KeyCount) == 16 && offsetof(TDataHeader, InUse) == 20);

// A key's header in row 0 of the index file.
struct TKeyHeader {
  std::int32_t FreeHead;
  std::int32_t FreeCount;
  std::int32_t PageCount;
  std::int32_t PageLength;
  std::int32_t RootPage;
  std::uint8_t DupKeys;
  std::uint8_t Reserved[2];
  std::int32_t NumKeys;
  std::uint16_t PageItems;
};
static_assert(sizeof(TKeyHeader) == 29);
static_assert(offsetof(TKeyHeader, DupKeys) == 20 && offsetof(TKeyHeader, NumKeys) == 23 &&
              offsetof(TKeyHeader, PageItems) == 27);

// An item of an expanded page.
struct TPageItem {
  std::int32_t RecNo;
  std::int32_t Child;
  IsamKeyStr Key;
};
static_assert(sizeof(TPageItem) == 39);
#pragma pack(pop)

// A page in its expanded form; Items[0] is item 1.
struct TPage {
  std::uint16_t Count = 0;
  std::int32_t Left = 0;
  TPageItem Items[kPageItems] = {};
  TPageItem& Item(int i) { return Items[i - 1]; }
  const TPageItem& Item(int i) const { return Items[i - 1]; }
  // The child at a position: 0 is Left, i is item i's child page.
  std::int32_t ChildAt(int position) const { return position == 0 ? Left : Item(position).Child; }
};

struct TPathEntry {
  std::int32_t Page = 0;
  int Index = 0;
};

// Descriptor 0: the data file.
struct TDataDesc {
  std::int32_t FreeHead = -1;
  std::int32_t FreeCount = 0;
  std::int32_t RecCount = 0;
  std::int32_t RecLen = 0;
  bool HeaderChanged = false;
  bool LastFromChain = false;
};

struct TKeyDesc {
  TKeyHeader Header{};
  int KeyLength = 0;
  std::uint32_t ColumnOffset = 0;
  bool HeaderChanged = false;
  bool LastFromChain = false;
  TPathEntry Path[kMaxDepth];
  int Depth = 0;
  bool PathValid = false;
  int PageLength() const { return 6 + kPageItems * (KeyLength + 9); }
  int ItemSize() const { return KeyLength + 9; }
};

// A page number freed during an operation whose chain link still has to be
// written into the index file (written with the final write-back, after the
// journal is durable).
struct TPendingLink {
  int KeyNo;
  std::int32_t Page;
  std::int32_t Link;
};

// A data-file write held back until the change ends: bytes at an offset
// inside a record slot.
struct TSlotWrite {
  std::int32_t RecNo;
  std::uint32_t Offset;
  std::vector<std::uint8_t> Bytes;
};

struct TFileBlockRec {
  std::uint32_t Signature = 0;
  TEngineFile DatFile, IxFile, DiaFile;
  int KeyCount = 0;
  std::uint32_t RowLength = 0;
  std::uint32_t Rows = 0;  // pages per column in the index file (largest PageCount)
  TDataDesc Data;
  std::vector<TKeyDesc> Keys;  // Keys[1..KeyCount]
  std::uint8_t InUseMark = 0;  // as read at open
  bool ReadOnly = false;
  bool JournalMode = true;

  // The journal. Committed records lie from byte 1 up to JournalEnd, where
  // a tag 2000 ends them; a batch of new records is written behind a tag
  // 2000 in place of its first tag, which is put in only when the batch and
  // its own terminator are durable.
  std::uint64_t JournalEnd = 1;      // where the terminator is and the next batch goes
  std::uint64_t JournalSize = 1;     // the journal file's length
  bool TerminatorDurable = false;    // the tag 2000 at JournalEnd is on disk
  bool JournalLive = false;          // committed records on disk: an undo replays them
  bool ResetTried = false;           // the reset ran: the first tag may be gone
  std::vector<std::uint8_t> Pending;      // records of the change not yet written
  std::vector<std::uint8_t> JournalCopy;  // the committed records, to write them again
  std::vector<std::uint8_t> DataHeaderRecord;  // the change's record of the data header
  // (key, page) journaled in the change; a header as page -2, the first
  // bytes of a data slot as (0, slot).
  std::vector<std::pair<int, std::int32_t>> Journaled;
  std::vector<TPendingLink> PendingLinks;

  // The change in progress: one call, or a bracket of several calls.
  int Brackets = 0;             // open EBeginChange brackets
  bool InChange = false;
  bool ChangeFailed = false;    // a call in the bracket failed: the set is as before it
  std::int32_t ChangeError = 0, ChangeDosError = 0;
  std::int32_t RestoredCode = 0;  // what a failed end reports after the replay
  TDataDesc StartData;
  std::vector<TKeyHeader> StartKeys;  // by key number
  std::uint32_t StartRows = 0;
  std::uint32_t WantRows = 0;   // rows the index file needs before a page is written
  std::vector<TSlotWrite> DataWrites;  // data-file writes held until the end
  bool DatWritten = false, IxWritten = false;
  // A changed page of the change that failed to reach the index file when
  // its buffer was taken, perhaps by a call on another set: the change
  // cannot be finished and is undone at its next call or end.
  bool LostWrite = false;
  std::int32_t LostError = 0, LostDosError = 0;

  TKeyDesc& Key(int k) { return Keys[static_cast<std::size_t>(k)]; }
  std::uint64_t PagePos(int k, std::int32_t page) {
    return std::uint64_t(static_cast<std::uint32_t>(page)) * RowLength + Key(k).ColumnOffset;
  }
  std::uint64_t SlotPos(std::int32_t recNo) const {
    return std::uint64_t(static_cast<std::uint32_t>(recNo)) * static_cast<std::uint32_t>(Data.RecLen);
  }
};

namespace isam {
// The open file set of a handle, or null after failing the call with 10445.
TFileBlockRec* Lookup(const TFileBlockHandle& handle);
// Registers a new file set and returns its handle.
TFileBlockHandle Register(TFileBlockRec* set);
// Removes a file set from the table (the handle becomes invalid).
void Unregister(const TFileBlockHandle& handle);
// True when the handle names an open file set (no status change).
bool IsRegistered(const TFileBlockHandle& handle);
// The open file sets in the order they were opened.
std::vector<TFileBlockHandle> OpenHandles();
// The handle's key check: 1..KeyCount, else 10164.
bool CheckKeyNo(TFileBlockRec& set, int keyNo);
// The data header as stored.
TDataHeader DataHeaderOf(const TFileBlockRec& set);
void WriteDataHeader(TFileBlockRec& set);
void WriteKeyHeader(TFileBlockRec& set, int keyNo);
// Before any write to the data or index file: make the journal durable when
// it holds records not yet flushed (write-ahead).
void JournalBeforeWrite(TFileBlockRec& set);
}  // namespace isam
