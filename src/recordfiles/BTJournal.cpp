#include "recordfiles/BTJournal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A journal larger than this cannot come from one change.
constexpr std::uint64_t kMaxJournal = 64u << 20;
// The journal grows in steps of this size, so that most batches overwrite
// it in place (cheaper to flush than a write that makes the file longer).
constexpr std::uint64_t kJournalStep = 4096;

// Set by a replay that refused the journal before applying any of it.
bool g_refusedWhole = false;

// Headers are listed with kRestoreNone in place of a page number. A second before-image would hold
// changed bytes, and the forward replay would end with it.
bool OnList(const TFileBlockRec& set, int keyNo, std::int32_t page) {
  return std::find(set.Journaled.begin(), set.Journaled.end(), std::make_pair(keyNo, page)) != set.Journaled.end();
}

void Append(TFileBlockRec& set, const std::vector<std::uint8_t>& record) {
  set.Pending.insert(set.Pending.end(), record.begin(), record.end());
}

template <typename T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

// Copies instead of casting the pointer, since records are not aligned: after one 37-byte header
// record the next starts at an odd offset.
template <typename T>
T Get(const std::uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

void WriteTag(TFileBlockRec& set, std::uint64_t position, std::uint16_t tag) {
  IsamWriteAt(set.DiaFile, position, 2, &tag);
  if (IsamSucceeded) set.JournalSize = std::max(set.JournalSize, position + 2);
}

// After a reset that may have reached the disk: write the change's records
// back so that the replay can undo it.
void RestoreRecords(TFileBlockRec& set) {
  if (set.JournalCopy.empty()) return;
  isam::ClearStatus();
  IsamWriteAt(set.DiaFile, 1, static_cast<std::uint32_t>(set.JournalCopy.size()), set.JournalCopy.data());
}

// A free-chain link is -1 at the end of the chain, else a number from 1 to highest; 0 is refused.
bool InChain(std::int32_t link, std::int32_t highest) { return link == -1 || (link >= 1 && link <= highest); }

bool CarriesSlot(const std::uint8_t* image) { return Get<std::uint32_t>(image + 21) == isam::kSlotImageMark; }

bool DataHeaderFits(const TFileBlockRec& set, const std::uint8_t* image, std::int32_t restore) {
  TDataHeader h;
  std::memcpy(&h, image, sizeof h);
  const bool fields = h.RecLen == set.Data.RecLen && (h.KeyCount & 0xFF) == set.KeyCount && h.RecCount >= 0 &&
                      h.FreeCount >= 0 && h.FreeCount <= h.RecCount && InChain(h.FreeHead, h.RecCount);
  if (!fields) return false;
  if (CarriesSlot(image)) return h.FreeHead >= 1;
  return restore == kRestoreNone || (InChain(restore, h.RecCount) && h.FreeHead >= 1);
}

bool KeyHeaderFits(const TFileBlockRec& set, int keyNo, const std::uint8_t* image, std::int32_t restore) {
  TKeyHeader h;
  std::memcpy(&h, image, sizeof h);
  const TKeyDesc& key = set.Keys[static_cast<std::size_t>(keyNo)];
  return h.PageLength == key.PageLength() && h.PageCount >= 0 && static_cast<std::uint32_t>(h.PageCount) <= set.Rows &&
         InChain(h.FreeHead, h.PageCount) && h.FreeCount >= 0 && h.FreeCount <= h.PageCount && h.RootPage >= 0 &&
         h.RootPage <= h.PageCount && h.NumKeys >= 0 && (h.PageItems == 0 || h.PageItems == kPageItems) &&
         (restore == kRestoreNone || (InChain(restore, h.PageCount) && h.FreeHead >= 1));
}

// A data-header record: a slot record puts the slot's first 4 bytes back
// (also when they are -2, which the restore value cannot say); otherwise a
// restore value pushes the image's free head again. Then the header takes
// the image.
bool ApplyDataHeader(TFileBlockRec& set, const std::uint8_t* image, std::int32_t restore) {
  TDataHeader h;
  std::memcpy(&h, image, sizeof h);
  if (CarriesSlot(image))
    IsamWriteAt(set.DatFile, set.SlotPos(h.FreeHead), 4, image + 25);
  else if (restore != kRestoreNone)
    IsamWriteAt(set.DatFile, set.SlotPos(h.FreeHead), 4, &restore);
  if (!IsamSucceeded) return false;
  set.Data.FreeHead = h.FreeHead;
  set.Data.FreeCount = h.FreeCount;
  set.Data.RecCount = h.RecCount;
  isam::WriteDataHeader(set);
  set.Data.HeaderChanged = false;
  return IsamSucceeded;
}

bool ApplyKeyHeader(TFileBlockRec& set, int keyNo, const std::uint8_t* image, std::int32_t restore) {
  TKeyHeader h;
  std::memcpy(&h, image, sizeof h);
  if (restore != kRestoreNone) {
    IsamWriteAt(set.IxFile, set.PagePos(keyNo, h.FreeHead), 4, &restore);
    if (!IsamSucceeded) return false;
  }
  TKeyDesc& key = set.Key(keyNo);
  key.Header = h;
  isam::WriteKeyHeader(set, keyNo);
  key.HeaderChanged = false;
  return IsamSucceeded;
}

bool ApplyPage(TFileBlockRec& set, int keyNo, int count, const std::uint8_t* record) {
  TKeyDesc& key = set.Key(keyNo);
  const std::size_t items = std::size_t(count) * key.ItemSize();
  const auto page = Get<std::int32_t>(record + 6 + items);
  const auto left = Get<std::int32_t>(record + 10 + items);
  std::vector<std::uint8_t> used(6 + items);
  const auto count16 = static_cast<std::uint16_t>(count);
  std::memcpy(used.data(), &count16, 2);
  std::memcpy(used.data() + 2, &left, 4);
  std::memcpy(used.data() + 6, record + 6, items);
  IsamWriteAt(set.IxFile, set.PagePos(keyNo, page), static_cast<std::uint32_t>(used.size()), used.data());
  return IsamSucceeded;
}

// A first tag written over a terminator (or a reset's tag 2000 written over
// a first tag) may persist by halves when the write is torn: one byte of a
// record's tag and one of the tag 2000. Either way the records behind it are
// not live (nothing of them reached the data or index file yet, or all of
// the change already did), so such a tag reads as the end. No other write
// can leave these values, since records are written whole and flushed
// before their first tag.
bool TornTerminator(std::uint16_t tag) {
  const unsigned lo = tag & 0xFF, hi = tag >> 8;
  const unsigned endLo = isam::kJournalEndTag & 0xFF, endHi = isam::kJournalEndTag >> 8;
  const unsigned headerLo = isam::kJournalHeaderTag & 0xFF, headerHi = isam::kJournalHeaderTag >> 8;
  if (lo == endLo) return hi == headerHi || hi == 0;
  if (hi == endHi) return lo == headerLo || (lo >= 1 && lo <= kPageItems);
  return false;
}

struct Parsed {
  std::size_t pos;
  std::uint16_t tag;
  std::uint16_t keyNo;
};

// Reads every record up to the end (tag 2000, or the end of the file, also
// inside a record) and checks that it fits the set; false when one does
// not, so that nothing is applied in part.
bool ParseRecords(const TFileBlockRec& set, const std::vector<std::uint8_t>& j, std::vector<Parsed>& out) {
  std::size_t pos = 0;
  while (pos + 2 <= j.size()) {
    const auto tag = Get<std::uint16_t>(&j[pos]);
    if (tag == isam::kJournalEndTag || TornTerminator(tag)) return true;
    if (tag != isam::kJournalHeaderTag && (tag < 1 || tag > kPageItems)) return false;
    if (pos + 4 > j.size()) return true;
    const auto keyNo = Get<std::uint16_t>(&j[pos + 2]);
    if (tag == isam::kJournalHeaderTag) {
      if (pos + 37 > j.size()) return true;
      if (keyNo > set.KeyCount) return false;
      const auto restore = Get<std::int32_t>(&j[pos + 33]);
      const bool fits = keyNo == 0 ? DataHeaderFits(set, &j[pos + 4], restore)
                                   : KeyHeaderFits(set, keyNo, &j[pos + 4], restore);
      if (!fits) return false;
      out.push_back({pos, tag, keyNo});
      pos += 37;
      continue;
    }
    if (keyNo < 1 || keyNo > set.KeyCount) return false;
    const std::size_t items = std::size_t(tag) * set.Keys[keyNo].ItemSize();
    const std::size_t length = 14 + items;
    if (pos + length > j.size()) return true;
    const auto page = Get<std::int32_t>(&j[pos + 6 + items]);
    if (page < 1 || static_cast<std::uint32_t>(page) > set.Rows) return false;
    out.push_back({pos, tag, keyNo});
    pos += length;
  }
  return true;
}

bool ApplyRecords(TFileBlockRec& set, const std::vector<std::uint8_t>& j, const std::vector<Parsed>& records) {
  for (const Parsed& r : records) {
    const std::uint8_t* p = &j[r.pos];
    bool ok = false;
    if (r.tag == isam::kJournalHeaderTag) {
      const auto restore = Get<std::int32_t>(p + 33);
      ok = r.keyNo == 0 ? ApplyDataHeader(set, p + 4, restore) : ApplyKeyHeader(set, r.keyNo, p + 4, restore);
    } else {
      ok = ApplyPage(set, r.keyNo, r.tag, p);
    }
    if (!ok) return false;
  }
  return true;
}

// Makes the restored files durable and cuts what the interrupted change
// appended beyond the restored counters.
void FinishReplay(TFileBlockRec& set) {
  const std::uint64_t dataSize = std::uint64_t(static_cast<std::uint32_t>(set.Data.RecCount) + 1) *
                                 static_cast<std::uint32_t>(set.Data.RecLen);
  if (IsamFileSize(set.DatFile) > dataSize && IsamSucceeded) IsamTruncate(set.DatFile, dataSize);
  if (IsamSucceeded) IsamFlushFile(set.DatFile);
  if (set.KeyCount == 0 || !IsamSucceeded) return;
  std::uint32_t rows = 0;
  for (int k = 1; k <= set.KeyCount; ++k)
    rows = std::max(rows, static_cast<std::uint32_t>(set.Key(k).Header.PageCount));
  set.Rows = rows;
  set.WantRows = rows;
  const std::uint64_t ixSize = std::uint64_t(rows + 1) * set.RowLength;
  if (IsamFileSize(set.IxFile) > ixSize && IsamSucceeded) IsamTruncate(set.IxFile, ixSize);
  if (IsamSucceeded) IsamFlushFile(set.IxFile);
}

void ClearChangeLists(TFileBlockRec& set) {
  set.Pending.clear();
  set.Journaled.clear();
  set.DataHeaderRecord.clear();
  set.DataWrites.clear();
}

void StartChange(TFileBlockRec& set) {
  set.InChange = true;
  set.ChangeFailed = false;
  set.ChangeError = set.ChangeDosError = 0;
  set.RestoredCode = 0;
  set.StartData = set.Data;
  set.StartKeys.assign(set.Keys.size(), TKeyHeader{});
  for (int k = 1; k <= set.KeyCount; ++k) set.StartKeys[static_cast<std::size_t>(k)] = set.Key(k).Header;
  set.StartRows = set.Rows;
  set.WantRows = set.Rows;
  set.PendingLinks.clear();
  set.DatWritten = set.IxWritten = false;
  set.LostWrite = false;
  set.JournalCopy.clear();
  set.ResetTried = false;
  ClearChangeLists(set);
}

// Puts the set in memory back as it was when the change started.
void RestoreMemory(TFileBlockRec& set) {
  set.LostWrite = false;
  set.Data = set.StartData;
  set.Data.HeaderChanged = false;
  for (int k = 1; k <= set.KeyCount; ++k) {
    TKeyDesc& key = set.Key(k);
    key.Header = set.StartKeys[static_cast<std::size_t>(k)];
    key.HeaderChanged = false;
    key.PathValid = false;
  }
  set.Rows = set.StartRows;
  set.WantRows = set.StartRows;
  isam::DropSet(set);
  ClearChangeLists(set);
}

void EndChangeState(TFileBlockRec& set) {
  if (set.Brackets > 0) {
    set.ChangeFailed = true;
    set.ChangeError = IsamError;
    set.ChangeDosError = IsamDosError;
    return;
  }
  set.InChange = false;
  set.ChangeFailed = false;
}

// Undoes the whole change after a failure; see EndOperation for the code.
void Undo(TFileBlockRec& set, std::int32_t restoredCode, bool keepCode) {
  const std::int32_t error = IsamError, dos = IsamDosError;
  const bool touched = set.JournalLive || !set.Pending.empty();
  RestoreMemory(set);
  bool replayed = true;
  if (set.JournalLive) {
    if (set.ResetTried) RestoreRecords(set);
    replayed = isam::ReplayJournal(set);
  }
  if (replayed) {
    IsamSucceeded = false;
    IsamError = keepCode || !touched ? error : restoredCode;
    IsamDosError = dos;
  }
  EndChangeState(set);
}

// A change whose page was lost by a failed write-back is undone with that
// write's error; false then.
bool UndoLostWrite(TFileBlockRec& set) {
  if (!set.LostWrite || set.ChangeFailed) return true;
  IsamSucceeded = false;
  IsamError = set.LostError;
  IsamDosError = set.LostDosError;
  Undo(set, set.RestoredCode, false);
  return false;
}

// Writes what the change holds: journal, data file, index file, reset.
void FinishChange(TFileBlockRec& set) {
  if (!UndoLostWrite(set)) return;
  isam::CommitJournal(set);
  for (const TSlotWrite& w : set.DataWrites) {
    if (!IsamSucceeded) break;
    IsamWriteAt(set.DatFile, set.SlotPos(w.RecNo) + w.Offset, static_cast<std::uint32_t>(w.Bytes.size()),
                w.Bytes.data());
    set.DatWritten = true;
  }
  if (IsamSucceeded && set.Data.HeaderChanged) {
    isam::WriteDataHeader(set);
    set.DatWritten = true;
  }
  if (IsamSucceeded && set.DatWritten) IsamFlushFile(set.DatFile);
  if (IsamSucceeded) isam::WriteBackSet(set, false);
  for (int k = 1; k <= set.KeyCount && IsamSucceeded; ++k) {
    if (!set.Key(k).HeaderChanged) continue;
    isam::EnsureRows(set);
    if (IsamSucceeded) isam::WriteKeyHeader(set, k);
    set.IxWritten = true;
  }
  if (IsamSucceeded && set.IxWritten) IsamFlushFile(set.IxFile);
  if (IsamSucceeded && set.JournalLive) isam::ResetJournal(set);
  if (!IsamSucceeded) return Undo(set, set.RestoredCode, false);
  set.DataWrites.clear();
  set.InChange = false;
}

}  // namespace

namespace isam {

void JournalPage(TFileBlockRec& set, TPageBuf* buf) {
  if (!IsamSucceeded || OnList(set, buf->KeyNo, buf->PageNo)) return;
  const TPage& page = buf->Page;
  if (page.Count < 1 || page.Count > kPageItems) {
    Fail(kBadPageLength);  // a page the journal cannot describe
    return;
  }
  const auto used = CompressPage(set.Key(buf->KeyNo), page);
  std::vector<std::uint8_t> record;
  record.reserve(used.size() + 8);
  Put(record, page.Count);
  Put(record, static_cast<std::uint16_t>(buf->KeyNo));
  Put(record, static_cast<std::uint16_t>(static_cast<std::uint32_t>(page.Left) >> 16));
  record.insert(record.end(), used.begin() + 6, used.end());
  Put(record, buf->PageNo);
  Put(record, page.Left);
  Append(set, record);
  set.Journaled.emplace_back(buf->KeyNo, buf->PageNo);
  buf->Journaled = true;
}

void JournalHeader(TFileBlockRec& set, int keyNo, const void* image, std::size_t length, std::int32_t restore) {
  if (!IsamSucceeded || HeaderJournaled(set, keyNo)) return;
  std::vector<std::uint8_t> record;
  record.reserve(37);
  Put(record, kJournalHeaderTag);
  Put(record, static_cast<std::uint16_t>(keyNo));
  std::uint8_t slot[29] = {};
  std::memcpy(slot, image, std::min<std::size_t>(length, sizeof slot));
  record.insert(record.end(), slot, slot + sizeof slot);
  Put(record, restore);
  Append(set, record);
  if (keyNo == 0) set.DataHeaderRecord = record;
  set.Journaled.emplace_back(keyNo, kRestoreNone);
}

bool HeaderJournaled(const TFileBlockRec& set, int keyNo) { return OnList(set, keyNo, kRestoreNone); }

void JournalSlot(TFileBlockRec& set, std::int32_t recNo, std::int32_t oldBytes) {
  if (!IsamSucceeded || recNo > set.StartData.RecCount || OnList(set, 0, recNo)) return;
  // A data-header record naming the slot as free head: the replay's push
  // writes the restore value into the slot. The bytes also go into the
  // image's last 8 bytes, for the one value (-2) the restore value cannot
  // carry.
  TDataHeader fake = DataHeaderOf(set);
  fake.FreeHead = recNo;
  std::uint8_t image[29] = {};
  std::memcpy(image, &fake, sizeof fake);
  std::memcpy(image + 21, &kSlotImageMark, 4);
  std::memcpy(image + 25, &oldBytes, 4);
  std::vector<std::uint8_t> record;
  record.reserve(37);
  Put(record, kJournalHeaderTag);
  Put(record, std::uint16_t{0});
  record.insert(record.end(), image, image + sizeof image);
  Put(record, oldBytes);
  Append(set, record);
  set.Journaled.emplace_back(0, recNo);
  // The header's true image must be applied after the slot record.
  if (!set.DataHeaderRecord.empty()) Append(set, set.DataHeaderRecord);
}

void CommitJournal(TFileBlockRec& set) {
  if (!IsamSucceeded || set.Pending.empty()) return;
  if (!set.TerminatorDurable) {
    WriteTag(set, set.JournalEnd, kJournalEndTag);
    if (IsamSucceeded) IsamFlushFile(set.DiaFile);
    if (!IsamSucceeded) return;
    set.TerminatorDurable = true;
  }
  std::vector<std::uint8_t> batch = set.Pending;
  std::uint16_t first = 0;
  std::memcpy(&first, batch.data(), 2);
  std::memcpy(batch.data(), &kJournalEndTag, 2);
  Put(batch, kJournalEndTag);
  // A batch that makes the journal longer takes it to the next step; what
  // follows the terminator is never read.
  const std::uint64_t end = set.JournalEnd + batch.size();
  if (end > set.JournalSize) batch.resize(batch.size() + (kJournalStep - end % kJournalStep) % kJournalStep, 0);
  IsamWriteAt(set.DiaFile, set.JournalEnd, static_cast<std::uint32_t>(batch.size()), batch.data());
  if (IsamSucceeded) set.JournalSize = std::max(set.JournalSize, set.JournalEnd + batch.size());
  if (IsamSucceeded) IsamFlushFile(set.DiaFile);
  if (!IsamSucceeded) return;
  set.JournalLive = true;  // from the first tag's write on the records may count
  WriteTag(set, set.JournalEnd, first);
  if (IsamSucceeded) IsamFlushFile(set.DiaFile);
  if (!IsamSucceeded) return;
  set.JournalCopy.insert(set.JournalCopy.end(), set.Pending.begin(), set.Pending.end());
  set.JournalEnd += set.Pending.size();
  set.Pending.clear();
  ClearJournaledFlags();
}

void JournalBeforeWrite(TFileBlockRec& set) { CommitJournal(set); }

void ResetJournal(TFileBlockRec& set) {
  set.ResetTried = true;
  WriteTag(set, 1, kJournalEndTag);
  if (IsamSucceeded) IsamFlushFile(set.DiaFile);
  if (!IsamSucceeded) return;
  set.JournalEnd = 1;
  set.TerminatorDurable = true;
  set.JournalLive = false;
  set.ResetTried = false;
  set.JournalCopy.clear();
  set.Pending.clear();
  set.Journaled.clear();
  set.DataHeaderRecord.clear();
  ClearJournaledFlags();
}

bool BeginOperation(TFileBlockRec& set) {
  if (set.InChange) {
    if (!set.ChangeFailed && UndoLostWrite(set)) return true;
    IsamSucceeded = false;
    IsamError = set.ChangeError;
    IsamDosError = set.ChangeDosError;
    return false;
  }
  if (set.JournalLive && !ReplayJournal(set)) return false;
  StartChange(set);
  return true;
}

void EndOperation(TFileBlockRec& set, std::int32_t restoredCode, std::int32_t noChangeCode) {
  set.RestoredCode = restoredCode;
  if (IsamSucceeded && noChangeCode != 0) {
    Fail(noChangeCode);
    return Undo(set, restoredCode, true);
  }
  if (!IsamSucceeded) return Undo(set, restoredCode, false);
  if (set.Brackets > 0) return;
  FinishChange(set);
}

void RefuseCall(TFileBlockRec& set, std::int32_t code) {
  Fail(code);
  if (set.Brackets > 0 && set.InChange && !set.ChangeFailed) Undo(set, code, true);
}

void BeginChange(TFileBlockRec& set) {
  if (set.Brackets == 0 && !set.InChange) {
    const bool replayed = !set.JournalLive || ReplayJournal(set);
    StartChange(set);
    if (!replayed) {
      set.ChangeFailed = true;
      set.ChangeError = IsamError;
      set.ChangeDosError = IsamDosError;
    }
  }
  ++set.Brackets;
  if (set.ChangeFailed) {
    IsamSucceeded = false;
    IsamError = set.ChangeError;
    IsamDosError = set.ChangeDosError;
  }
}

void EndChange(TFileBlockRec& set) {
  if (set.Brackets == 0) return;
  --set.Brackets;
  if (set.ChangeFailed) {
    IsamSucceeded = false;
    IsamError = set.ChangeError;
    IsamDosError = set.ChangeDosError;
    if (set.Brackets == 0) {
      set.InChange = false;
      set.ChangeFailed = false;
    }
    return;
  }
  if (set.Brackets == 0 && set.InChange) FinishChange(set);
}

void AbandonChange(TFileBlockRec& set) {
  const bool ok = IsamSucceeded;
  const std::int32_t error = IsamError, dos = IsamDosError;
  set.Brackets = 0;
  if (set.InChange) {
    ClearStatus();
    Undo(set, 0, true);
  }
  set.InChange = false;
  set.ChangeFailed = false;
  IsamSucceeded = ok;
  IsamError = error;
  IsamDosError = dos;
}

bool ReplayJournal(TFileBlockRec& set) {
  g_refusedWhole = false;
  const std::int32_t dosError = IsamDosError;
  IsamSucceeded = true;
  IsamError = 0;
  DropSet(set);
  for (int k = 1; k <= set.KeyCount; ++k) set.Key(k).PathValid = false;

  bool ok = true;
  // The first byte is written again (with the value it holds), which also
  // proves the journal writable before anything is applied.
  std::uint8_t first = kJournalFirstByte;
  IsamReadAt(set.DiaFile, 0, 1, &first);
  if (IsamSucceeded) IsamWriteAt(set.DiaFile, 0, 1, &first);
  const std::uint64_t size = IsamSucceeded ? IsamFileSize(set.DiaFile) : 0;
  if (!IsamSucceeded || size > kMaxJournal) ok = false;
  if (ok) set.JournalSize = size;
  std::vector<std::uint8_t> records(ok && size > 1 ? size - 1 : 0);
  if (ok && !records.empty()) IsamReadAt(set.DiaFile, 1, static_cast<std::uint32_t>(records.size()), records.data());
  std::vector<Parsed> parsed;
  if (ok && IsamSucceeded && !ParseRecords(set, records, parsed)) {
    ok = false;
    g_refusedWhole = true;
  }
  if (ok && IsamSucceeded) ok = ApplyRecords(set, records, parsed) && IsamSucceeded;
  if (ok) FinishReplay(set);
  if (ok && IsamSucceeded) ResetJournal(set);
  if (ok && IsamSucceeded) {
    IsamDosError = dosError;
    return true;
  }
  // The journal keeps its records, so the next call or open tries again.
  set.JournalLive = true;
  IsamSucceeded = false;
  IsamError = kReplayFailed;
  if (IsamDosError == 0) IsamDosError = dosError;
  return false;
}

bool JournalRefusedWhole() { return g_refusedWhole; }
void ForgetJournalRefusal() { g_refusedWhole = false; }

void ReadSlot(TFileBlockRec& set, std::int32_t recNo, std::uint32_t offset, std::uint32_t length, void* dest) {
  const auto recLen = static_cast<std::size_t>(set.Data.RecLen);
  std::size_t from = set.DataWrites.size();
  for (std::size_t i = 0; i < set.DataWrites.size(); ++i) {
    const TSlotWrite& w = set.DataWrites[i];
    if (w.RecNo == recNo && w.Offset == 0 && w.Bytes.size() == recLen) from = i;
  }
  auto* out = static_cast<std::uint8_t*>(dest);
  std::size_t next = 0;
  if (from < set.DataWrites.size()) {
    std::memcpy(out, set.DataWrites[from].Bytes.data() + offset, length);
    next = from + 1;
  } else {
    IsamReadAt(set.DatFile, set.SlotPos(recNo) + offset, length, dest);
    if (!IsamSucceeded) return;
  }
  for (std::size_t i = next; i < set.DataWrites.size(); ++i) {
    const TSlotWrite& w = set.DataWrites[i];
    if (w.RecNo != recNo) continue;
    const std::size_t lo = std::max<std::size_t>(w.Offset, offset);
    const std::size_t hi = std::min<std::size_t>(w.Offset + w.Bytes.size(), std::size_t(offset) + length);
    if (lo < hi) std::memcpy(out + (lo - offset), w.Bytes.data() + (lo - w.Offset), hi - lo);
  }
}

void HoldSlotWrite(TFileBlockRec& set, std::int32_t recNo, std::uint32_t offset, const void* bytes,
                   std::uint32_t length) {
  // A whole record supersedes what the change wrote into the slot before.
  if (offset == 0 && length == static_cast<std::uint32_t>(set.Data.RecLen))
    std::erase_if(set.DataWrites, [&](const TSlotWrite& w) { return w.RecNo == recNo; });
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  set.DataWrites.push_back({recNo, offset, std::vector<std::uint8_t>(p, p + length)});
}

}  // namespace isam
