#include "recordfiles/Filer.h"

#include "recordfiles/BTCache.h"
#include "recordfiles/BTFileBlock.h"
#include "recordfiles/BTJournal.h"
#include "recordfiles/BTNet.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Larger records than this cannot be held in memory sensibly.
constexpr int kMaxRecLen = 1 << 24;

struct SetNames {
  std::string dat, ix, dia;
};

// The three file names of a set; false (9900) for a name part that is empty
// or longer than a set name may be, which is refused rather than cut so that
// two sets never share files.
bool NamesOf(std::string_view name, SetNames& names) {
  std::string dataPart, indexPart;
  IsamSplitName(name, dataPart, indexPart);
  if (dataPart.empty() || indexPart.empty() || dataPart.size() > kSetNameMax || indexPart.size() > kSetNameMax) {
    isam::FailDos(isam::kPathNotFound, platform::kPathNotFound);
    return false;
  }
  names.dat = IsamForceExtension(dataPart, "DAT");
  names.ix = IsamForceExtension(indexPart, "IX");
  names.dia = IsamForceExtension(dataPart, "DIA");
  return true;
}

// Runs fn with the status of the call kept: for clean-up after a failure.
template <typename Fn>
void Quietly(Fn fn) {
  const bool ok = IsamSucceeded;
  const std::int32_t error = IsamError, dos = IsamDosError;
  fn();
  IsamSucceeded = ok;
  IsamError = error;
  IsamDosError = dos;
}

void CloseQuietly(TEngineFile& file) {
  if (file.IsOpen()) Quietly([&] { IsamCloseFile(file); });
}

void DeleteQuietly(const std::string& name) {
  Quietly([&] {
    TEngineFile file;
    IsamSetFileName(file, name);
    IsamDeleteFile(file);
  });
}

// Writes a whole new file: zeros of the given length with the header bytes
// at its start, made durable.
void WriteNewFile(const std::string& name, std::uint32_t length, const std::vector<std::uint8_t>& head) {
  TEngineFile file;
  IsamSetFileName(file, name);
  IsamCreateFile(file);
  if (!IsamSucceeded) return;
  IsamExtendZeros(file, 0, length);
  if (IsamSucceeded && !head.empty())
    IsamWriteAt(file, 0, static_cast<std::uint32_t>(head.size()), head.data());
  if (IsamSucceeded) IsamFlushFile(file);
  if (IsamSucceeded)
    IsamCloseFile(file);
  else
    CloseQuietly(file);
}

bool KeyTableValid(int keyCount, const KeyDefTable& keys) {
  for (int k = 1; k <= keyCount; ++k)
    if (keys[k].KeyL == 0 || keys[k].KeyL > 30) return false;
  return true;
}

std::vector<std::uint8_t> IndexRowZero(int keyCount, const KeyDefTable& keys, std::uint32_t& rowLength) {
  std::vector<TKeyHeader> headers;
  rowLength = 0;
  std::vector<std::uint32_t> offsets;
  for (int k = 1; k <= keyCount; ++k) {
    TKeyHeader h{};
    h.FreeHead = -1;
    h.PageLength = 6 + kPageItems * (keys[k].KeyL + 9);
    h.DupKeys = keys[k].DupKeys ? 1 : 0;
    h.PageItems = kPageItems;
    offsets.push_back(rowLength);
    rowLength += static_cast<std::uint32_t>(h.PageLength);
    headers.push_back(h);
  }
  std::vector<std::uint8_t> row(rowLength, 0);
  for (std::size_t i = 0; i < headers.size(); ++i) std::memcpy(row.data() + offsets[i], &headers[i], sizeof(TKeyHeader));
  return row;
}

// Opens the journal; a missing or empty one is (re)written as a clean
// journal of one byte, made durable with its folder before it is used.
bool OpenJournal(TFileBlockRec& set, bool& created) {
  created = false;
  IsamOpenFile(set.DiaFile, false, false);
  if (!IsamSucceeded && IsamError == isam::kFileNotFound) {
    isam::ClearStatus();
    const std::vector<std::uint8_t> first{isam::kJournalFirstByte};
    WriteNewFile(set.DiaFile.Name, 1, first);
    if (IsamSucceeded) IsamSyncFolder(set.DiaFile);
    if (!IsamSucceeded) return false;
    created = true;
    IsamOpenFile(set.DiaFile, false, false);
  }
  return IsamSucceeded;
}

bool ReadDataHeader(TFileBlockRec& set) {
  TDataHeader h{};
  IsamReadAt(set.DatFile, 0, sizeof h, &h);
  if (!IsamSucceeded) return false;
  set.KeyCount = h.KeyCount & 0xFF;
  if (set.KeyCount > kMaxKeys || h.RecLen < 21 || h.RecLen > kMaxRecLen || h.RecCount < 0 || h.FreeCount < 0 ||
      h.FreeHead < -1) {
    isam::Fail(isam::kBadDataHeader);
    return false;
  }
  set.Data.FreeHead = h.FreeHead;
  set.Data.FreeCount = h.FreeCount;
  set.Data.RecCount = h.RecCount;
  set.Data.RecLen = h.RecLen;
  set.InUseMark = h.InUse;
  return true;
}

bool ReadKeyHeaders(TFileBlockRec& set) {
  set.Keys.assign(static_cast<std::size_t>(set.KeyCount) + 1, TKeyDesc{});
  std::uint64_t offset = 0;
  std::uint32_t rows = 0;
  for (int k = 1; k <= set.KeyCount; ++k) {
    TKeyDesc& key = set.Key(k);
    IsamReadAt(set.IxFile, offset, sizeof key.Header, &key.Header);
    if (!IsamSucceeded) return false;
    const TKeyHeader& h = key.Header;
    const int items = h.PageItems == 0 ? kPageItems : h.PageItems;
    if (items != kPageItems) {
      isam::Fail(isam::kBadPageItems);
      return false;
    }
    if (h.PageLength < 6 || (h.PageLength - 6) % items != 0) {
      isam::Fail(isam::kBadPageLength);
      return false;
    }
    key.KeyLength = (h.PageLength - 6) / items - 9;
    if (key.KeyLength < 1 || key.KeyLength > 30) {
      isam::Fail(isam::kBadIndexKeyLength);
      return false;
    }
    if (h.PageCount < 0 || h.RootPage < 0 || h.RootPage > h.PageCount || h.FreeCount < 0 || h.NumKeys < 0) {
      isam::Fail(isam::kBadPageLength);
      return false;
    }
    key.ColumnOffset = static_cast<std::uint32_t>(offset);
    offset += static_cast<std::uint32_t>(h.PageLength);
    rows = std::max(rows, static_cast<std::uint32_t>(h.PageCount));
  }
  set.RowLength = static_cast<std::uint32_t>(offset);
  set.Rows = rows;
  if ((std::uint64_t(rows) + 1) * offset >= (std::uint64_t{1} << 32)) {
    isam::Fail(isam::kBadPageLength);
    return false;
  }
  return true;
}

void CloseAll(TFileBlockRec& set) {
  CloseQuietly(set.DiaFile);
  CloseQuietly(set.IxFile);
  CloseQuietly(set.DatFile);
}

// A free slot's link; false (10170) when the slot or its link lies outside
// the file.
bool ReadLink(TFileBlockRec& set, std::int32_t slot, std::int32_t& link) {
  if (slot < 1 || slot > set.Data.RecCount) {
    isam::Fail(isam::kFreeChainDamaged);
    return false;
  }
  isam::ReadSlot(set, slot, 0, 4, &link);
  if (!IsamSucceeded) return false;
  if (link != -1 && (link < 1 || link > set.Data.RecCount)) {
    isam::Fail(isam::kFreeChainDamaged);
    return false;
  }
  return true;
}

// True when the slot is on the free chain (at most FreeCount links are
// walked); a damaged chain fails the call.
bool OnFreeChain(TFileBlockRec& set, std::int32_t recNo) {
  std::int32_t slot = set.Data.FreeHead;
  for (std::int32_t i = 0; i < set.Data.FreeCount && slot != -1; ++i) {
    if (slot == recNo) return true;
    std::int32_t next = 0;
    if (!ReadLink(set, slot, next)) return false;
    slot = next;
  }
  return false;
}

// Looks at a journal that was there: a clean one (one byte, or tag 2000 at
// byte 1) is left as it is; one with records is replayed.
bool OpenExistingJournal(TFileBlockRec& set) {
  const std::uint64_t size = IsamFileSize(set.DiaFile);
  if (!IsamSucceeded) return false;
  set.JournalSize = std::max<std::uint64_t>(size, 1);
  if (size == 0) {
    // An empty journal holds no before-images (its first byte was lost in a
    // crash after it was created): write the byte again.
    const std::uint8_t first = isam::kJournalFirstByte;
    IsamWriteAt(set.DiaFile, 0, 1, &first);
    if (IsamSucceeded) IsamFlushFile(set.DiaFile);
    return IsamSucceeded;
  }
  if (size == 1) return true;
  if (size >= 3) {
    std::uint16_t tag = 0;
    IsamReadAt(set.DiaFile, 1, 2, &tag);
    if (!IsamSucceeded) return false;
    if (tag == isam::kJournalEndTag) {
      set.TerminatorDurable = true;
      return true;
    }
  }
  return isam::ReplayJournal(set);
}

bool DataFileWhole(TFileBlockRec& set) {
  const std::uint64_t size = IsamFileSize(set.DatFile);
  if (!IsamSucceeded) return false;
  const std::uint64_t whole = std::uint64_t(static_cast<std::uint32_t>(set.Data.RecCount) + 1) *
                              static_cast<std::uint32_t>(set.Data.RecLen);
  if (size >= whole) return true;
  isam::Fail(isam::kBadDataHeader);
  return false;
}

}  // namespace

void MakeFileBlock(std::string_view name, int recLen, int keyCount, const KeyDefTable& keys) {
  if (!isam::Enter()) return;
  if (recLen < 21) return isam::Fail(isam::kRecLenTooSmall);
  if (keyCount > kMaxKeys || keyCount < 0) return isam::Fail(isam::kTooManyKeys);
  if (recLen > kMaxRecLen) return isam::Fail(isam::kNoMemorySet);
  // The key table is checked before any file is touched, so a bad table
  // leaves existing files of the name as they were.
  if (!KeyTableValid(keyCount, keys)) return isam::Fail(isam::kBadKeyLength);
  SetNames names;
  if (!NamesOf(name, names)) return;

  DeleteFileBlock(name);
  isam::ClearStatus();

  TDataHeader h{-1, 0, 0, recLen, keyCount, 0};
  std::vector<std::uint8_t> head(sizeof h);
  std::memcpy(head.data(), &h, sizeof h);
  WriteNewFile(names.dat, static_cast<std::uint32_t>(recLen), head);
  if (IsamSucceeded && keyCount > 0) {
    std::uint32_t rowLength = 0;
    const auto row = IndexRowZero(keyCount, keys, rowLength);
    WriteNewFile(names.ix, rowLength, row);
  }
  TEngineFile dat, ix;
  IsamSetFileName(dat, names.dat);
  IsamSetFileName(ix, names.ix);
  if (IsamSucceeded) IsamSyncFolder(dat);
  if (IsamSucceeded && keyCount > 0) IsamSyncFolder(ix);
  if (!IsamSucceeded) {
    // A half-made set is of no use: remove what this call created.
    DeleteQuietly(names.dat);
    if (keyCount > 0) DeleteQuietly(names.ix);
  }
}

void OpenFileBlock(TFileBlockHandle& handle, std::string_view name) {
  if (!isam::Enter()) return;
  isam::ForgetJournalRefusal();
  SetNames names;
  if (!NamesOf(name, names)) return;
  std::unique_ptr<TFileBlockRec> set(new (std::nothrow) TFileBlockRec);
  if (!set) return isam::Fail(isam::kNoMemoryOpen);
  IsamSetFileName(set->DatFile, names.dat);
  IsamSetFileName(set->IxFile, names.ix);
  IsamSetFileName(set->DiaFile, names.dia);

  bool journalCreated = false;
  auto fail = [&] {
    CloseAll(*set);
    if (journalCreated) DeleteQuietly(names.dia);
  };
  if (!OpenJournal(*set, journalCreated)) return fail();
  IsamOpenFile(set->DatFile, false, false);
  // Records are read through a cache of the data file: the set is held
  // exclusively, so every write to it passes the cache. In network mode the
  // files are read afresh every time.
  if (IsamSucceeded && IsamNetMode() == isam::kNetNone) IsamUseReadCache(set->DatFile);
  if (!IsamSucceeded || !ReadDataHeader(*set)) return fail();
  if (set->KeyCount > 0) {
    IsamOpenFile(set->IxFile, false, false);
    if (!IsamSucceeded) {
      if (IsamError != isam::kTooManyFiles) IsamError = isam::kCannotOpen;
      return fail();
    }
    if (!ReadKeyHeaders(*set)) return fail();
  } else {
    set->Keys.assign(1, TKeyDesc{});
  }
  if (set->InUseMark != 0) {
    isam::Fail(isam::kCannotOpen);
    return fail();
  }

  if (!journalCreated && !OpenExistingJournal(*set)) {
    isam::DropSet(*set);
    return fail();
  }
  // A data file shorter than its header says has lost records: refused
  // before anything is written to it, rather than filled up with empty ones.
  if (!DataFileWhole(*set)) return fail();
  set->JournalEnd = 1;
  set->Signature = kFileBlockSignature;
  handle = isam::Register(set.release());
}

void CloseFileBlock(TFileBlockHandle& handle) {
  if (!isam::Enter()) return;
  if (handle.IsNull()) return isam::Fail(isam::kInvalidHandle);
  if (!isam::IsRegistered(handle)) return isam::Fail(isam::kNotOpen);
  TFileBlockRec* set = isam::Lookup(handle);
  if (!set) return;
  // A bracket that was not ended is undone.
  isam::AbandonChange(*set);
  bool failed = false;
  for (TEngineFile* file : {&set->DiaFile, &set->IxFile, &set->DatFile}) {
    if (!file->IsOpen()) continue;
    IsamCloseFile(*file);
    if (!IsamSucceeded) failed = true;
    IsamSucceeded = true;
  }
  isam::DropSet(*set);
  set->Signature = 0;
  isam::Unregister(handle);
  handle = TFileBlockHandle{};
  if (failed) isam::Fail(isam::kCloseFailed);
}

void DeleteFileBlock(std::string_view name) {
  if (!isam::Enter()) return;
  SetNames names;
  if (!NamesOf(name, names)) return;
  TEngineFile file;
  IsamSetFileName(file, names.ix);
  IsamDeleteFile(file);
  IsamSetFileName(file, names.dia);
  isam::ClearStatus();
  IsamDeleteFile(file);
  isam::ClearStatus();
  IsamSetFileName(file, names.dat);
  IsamDeleteFile(file);
  if (IsamSucceeded) Quietly([&] { IsamSyncFolder(file); });
}

void GetRec(const TFileBlockHandle& handle, std::int32_t recNo, void* dest, std::size_t size) {
  if (!isam::Enter()) return;
  TFileBlockRec* set = isam::Lookup(handle);
  if (!set) return;
  if (size != static_cast<std::size_t>(set->Data.RecLen) || recNo < 0 || recNo > set->Data.RecCount)
    return isam::Fail(isam::kShortRead);
  isam::ReadSlot(*set, recNo, 0, static_cast<std::uint32_t>(size), dest);
}

void PutRec(const TFileBlockHandle& handle, std::int32_t recNo, const void* source, std::size_t size) {
  if (!isam::Enter()) return;
  TFileBlockRec* set = isam::Lookup(handle);
  if (!set) return;
  if (size != static_cast<std::size_t>(set->Data.RecLen)) return isam::RefuseCall(*set, isam::kShortWrite);
  // Only a live slot may be rewritten: 0 is the header, and a number beyond
  // the file would leave a hole that the header does not count.
  if (recNo < 1 || recNo > set->Data.RecCount) return isam::RefuseCall(*set, isam::kBadRecNo);
  if (set->Brackets > 0) {
    // Inside a bracket the rewrite goes with the change's data-file write;
    // it is not journaled, so a crash during that write may tear it.
    if (isam::BeginOperation(*set))
      isam::HoldSlotWrite(*set, recNo, 0, source, static_cast<std::uint32_t>(size));
    return;
  }
  IsamWriteAt(set->DatFile, set->SlotPos(recNo), static_cast<std::uint32_t>(size), source);
  if (IsamSucceeded) IsamFlushFile(set->DatFile);
}

void AddRec(const TFileBlockHandle& handle, std::int32_t& recNo, const void* source, std::size_t size) {
  recNo = 0;
  if (!isam::Enter()) return;
  TFileBlockRec* set = isam::Lookup(handle);
  if (!set) return;
  if (size != static_cast<std::size_t>(set->Data.RecLen)) return isam::RefuseCall(*set, isam::kShortWrite);
  if (!isam::BeginOperation(*set)) return;

  const TDataHeader image = isam::DataHeaderOf(*set);
  std::int32_t number = 0;
  TDataDesc& d = set->Data;
  // A freed slot is reused only while the change has not journaled the data
  // header: its record carries the slot's link as the restore value. Later
  // records of a bracket go to the end.
  if (d.FreeHead == -1 || isam::HeaderJournaled(*set, 0)) {
    d.RecCount += 1;
    number = d.RecCount;
    d.LastFromChain = false;
  } else {
    std::int32_t link = 0;
    if (ReadLink(*set, d.FreeHead, link)) {
      number = d.FreeHead;
      d.FreeHead = link;
      d.FreeCount -= 1;
      d.LastFromChain = true;
    }
  }
  if (IsamSucceeded) {
    isam::JournalHeader(*set, 0, &image, sizeof image, d.LastFromChain ? d.FreeHead : kRestoreNone);
    isam::HoldSlotWrite(*set, number, 0, source, static_cast<std::uint32_t>(size));
    d.HeaderChanged = true;
  }
  isam::EndOperation(*set, isam::kAddRecRestored);
  if (IsamSucceeded) recNo = number;
}

void DeleteRec(const TFileBlockHandle& handle, std::int32_t recNo) {
  if (!isam::Enter()) return;
  TFileBlockRec* set = isam::Lookup(handle);
  if (!set) return;
  if (recNo < 1 || recNo > set->Data.RecCount) return isam::RefuseCall(*set, isam::kDeleteRecRange);
  if (!isam::BeginOperation(*set)) return;
  // A slot already on the free chain would make a loop in it.
  if (OnFreeChain(*set, recNo)) isam::Fail(isam::kDeleteRecRange);
  if (!IsamSucceeded) return isam::EndOperation(*set, isam::kDeleteRecRestored);

  // The slot's first 4 bytes become the free link: the journal keeps them
  // (before the header's own record), so a replay puts them back.
  const TDataHeader image = isam::DataHeaderOf(*set);
  std::int32_t oldBytes = 0;
  isam::ReadSlot(*set, recNo, 0, 4, &oldBytes);
  if (IsamSucceeded) {
    isam::JournalSlot(*set, recNo, oldBytes);
    isam::JournalHeader(*set, 0, &image, sizeof image, kRestoreNone);
  }
  if (IsamSucceeded) {
    isam::HoldSlotWrite(*set, recNo, 0, &set->Data.FreeHead, 4);
    set->Data.FreeHead = recNo;
    set->Data.FreeCount += 1;
    set->Data.HeaderChanged = true;
  }
  isam::EndOperation(*set, isam::kDeleteRecRestored);
}

std::int32_t UsedRecs(const TFileBlockHandle& handle) {
  if (!isam::Enter()) return 0;
  TFileBlockRec* set = isam::Lookup(handle);
  return set ? set->Data.RecCount - set->Data.FreeCount : 0;
}

std::int32_t FileLen(const TFileBlockHandle& handle) {
  if (!isam::Enter()) return 0;
  TFileBlockRec* set = isam::Lookup(handle);
  return set ? set->Data.RecCount + 1 : 0;
}

std::int32_t RecordLength(const TFileBlockHandle& handle) {
  if (!isam::Enter()) return 0;
  TFileBlockRec* set = isam::Lookup(handle);
  return set ? set->Data.RecLen : 0;
}

void BeginChange(const TFileBlockHandle& handle) {
  if (!isam::Enter()) return;
  if (TFileBlockRec* set = isam::Lookup(handle)) isam::BeginChange(*set);
}

void EndChange(const TFileBlockHandle& handle) {
  if (!isam::Enter()) return;
  if (TFileBlockRec* set = isam::Lookup(handle)) isam::EndChange(*set);
}

bool JournalRefused() { return isam::JournalRefusedWhole(); }
