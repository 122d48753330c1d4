/*
 * Appends before-images to the journal, makes them durable, and puts them back when an operation
 * fails. BeginOperation comes first, JournalPage and JournalHeader precede each change,
 * FlushJournal must succeed before data or index bytes are written, and EndOperation closes the
 * call. ReplayJournal applies the records in order, trims the files and only then resets the
 * journal. JournalEnd, JournalTouched and JournalCopy track how far the journal reaches, whether a
 * write was tried and what was written; EndOperation relies on them to choose between reset,
 * discard and replay.
 */
#include "recordfiles/BTJournal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A journal larger than this cannot come from one operation.
constexpr std::uint64_t kMaxJournal = 64u << 20;

// Headers are listed with kRestoreNone in place of a page number. A second before-image would hold
// changed bytes, and the forward replay would end with it.
bool OnList(const TFileBlockRec& set, int keyNo, std::int32_t page) {
  return std::find(set.Journaled.begin(), set.Journaled.end(), std::make_pair(keyNo, page)) != set.Journaled.end();
}

// JournalTouched is set before the write because even a failed write may leave bytes in the file.
// JournalEnd moves on success alone.
void Append(TFileBlockRec& set, const std::vector<std::uint8_t>& record) {
  set.JournalTouched = true;
  IsamWriteAt(set.DiaFile, set.JournalEnd, static_cast<std::uint32_t>(record.size()), record.data());
  if (!IsamSucceeded) return;
  set.JournalEnd += record.size();
  set.JournalDirty = true;
  set.JournalCopy.insert(set.JournalCopy.end(), record.begin(), record.end());
}

// After a failed reset the journal may already be cut: write the
// operation's records back so that the replay can undo it.
void RestoreRecords(TFileBlockRec& set) {
  if (set.JournalCopy.empty()) return;
  isam::ClearStatus();
  IsamWriteAt(set.DiaFile, 1, static_cast<std::uint32_t>(set.JournalCopy.size()), set.JournalCopy.data());
  set.JournalEnd = 1 + set.JournalCopy.size();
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

// A free-chain link is -1 at the end of the chain, else a number from 1 to highest; 0 is refused.
bool InChain(std::int32_t link, std::int32_t highest) { return link == -1 || (link >= 1 && link <= highest); }

// Checks and applies a data-header record; false when it does not fit the set.
bool ApplyDataHeader(TFileBlockRec& set, const std::uint8_t* image, std::int32_t restore) {
  TDataHeader h;
  std::memcpy(&h, image, sizeof h);
  // All checks come before the first write, so a record that does not fit changes nothing. A
  // restore value needs a real free head, the slot it is written into.
  const bool valid = h.RecLen == set.Data.RecLen && (h.KeyCount & 0xFF) == set.KeyCount && h.RecCount >= 0 &&
                     h.FreeCount >= 0 && h.FreeCount <= h.RecCount && InChain(h.FreeHead, h.RecCount) &&
                     (restore == kRestoreNone || (InChain(restore, h.RecCount) && h.FreeHead >= 1));
  if (!valid) return false;
  if (restore != kRestoreNone) {
    // Puts the old chain link back: with FreeHead 5 and restore 3, slot 5 links to 3 again.
    IsamWriteAt(set.DatFile, set.SlotPos(h.FreeHead), 4, &restore);
    if (!IsamSucceeded) return false;
  }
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
  TKeyDesc& key = set.Key(keyNo);
  // Root page 0 passes. set.Rows still has its value from before the replay here; FinishReplay
  // lowers it after the last record.
  const bool valid = h.PageLength == key.PageLength() && h.PageCount >= 0 &&
                     static_cast<std::uint32_t>(h.PageCount) <= set.Rows && InChain(h.FreeHead, h.PageCount) &&
                     h.FreeCount >= 0 && h.FreeCount <= h.PageCount && h.RootPage >= 0 &&
                     h.RootPage <= h.PageCount && h.NumKeys >= 0 && (h.PageItems == 0 || h.PageItems == kPageItems) &&
                     (restore == kRestoreNone || (InChain(restore, h.PageCount) && h.FreeHead >= 1));
  if (!valid) return false;
  if (restore != kRestoreNone) {
    IsamWriteAt(set.IxFile, set.PagePos(keyNo, h.FreeHead), 4, &restore);
    if (!IsamSucceeded) return false;
  }
  key.Header = h;
  isam::WriteKeyHeader(set, keyNo);
  key.HeaderChanged = false;
  return IsamSucceeded;
}

bool ApplyPage(TFileBlockRec& set, int keyNo, int count, const std::uint8_t* record) {
  TKeyDesc& key = set.Key(keyNo);
  // The page number and left link follow the items: with 3 items of 20 bytes they are at offsets
  // 66 and 70 of a 74-byte record.
  const std::size_t items = std::size_t(count) * key.ItemSize();
  const auto page = Get<std::int32_t>(record + 6 + items);
  const auto left = Get<std::int32_t>(record + 10 + items);
  if (page < 1 || static_cast<std::uint32_t>(page) > set.Rows) return false;
  std::vector<std::uint8_t> used(6 + items);
  const auto count16 = static_cast<std::uint16_t>(count);
  std::memcpy(used.data(), &count16, 2);
  std::memcpy(used.data() + 2, &left, 4);
  std::memcpy(used.data() + 6, record + 6, items);
  IsamWriteAt(set.IxFile, set.PagePos(keyNo, page), static_cast<std::uint32_t>(used.size()), used.data());
  return IsamSucceeded;
}

// Applies the records; false on a record that does not fit or a write error.
// The end of the file, also inside a record, is the normal end.
bool ApplyRecords(TFileBlockRec& set, const std::vector<std::uint8_t>& j) {
  std::size_t pos = 0;
  while (pos + 2 <= j.size()) {
    const auto tag = Get<std::uint16_t>(&j[pos]);
    if (tag == isam::kJournalEndTag) return true;
    if (tag != isam::kJournalHeaderTag && (tag < 1 || tag > kPageItems)) return false;
    if (pos + 4 > j.size()) return true;
    const auto keyNo = Get<std::uint16_t>(&j[pos + 2]);
    if (tag == isam::kJournalHeaderTag) {
      if (pos + 37 > j.size()) return true;
      if (keyNo > set.KeyCount) return false;
      const auto restore = Get<std::int32_t>(&j[pos + 33]);
      const bool ok = keyNo == 0 ? ApplyDataHeader(set, &j[pos + 4], restore)
                                 : ApplyKeyHeader(set, keyNo, &j[pos + 4], restore);
      if (!ok) return false;
      pos += 37;
      continue;
    }
    if (keyNo < 1 || keyNo > set.KeyCount) return false;
    // The tag is the item count, which gives the length. The key number must be checked first,
    // because the item size comes from that key.
    const std::size_t length = 14 + std::size_t(tag) * set.Key(keyNo).ItemSize();
    if (pos + length > j.size()) return true;
    if (!ApplyPage(set, keyNo, tag, &j[pos])) return false;
    pos += length;
  }
  return true;
}

// Makes the restored files durable and cuts what the interrupted operation
// appended beyond the restored counters.
void FinishReplay(TFileBlockRec& set) {
  // One slot more than RecCount is kept: 10 records of 100 bytes give 1100 bytes. The 64-bit
  // product keeps large files from wrapping.
  const std::uint64_t dataSize = std::uint64_t(static_cast<std::uint32_t>(set.Data.RecCount) + 1) *
                                 static_cast<std::uint32_t>(set.Data.RecLen);
  if (IsamFileSize(set.DatFile) > dataSize && IsamSucceeded) IsamTruncate(set.DatFile, dataSize);
  if (IsamSucceeded) IsamFlushFile(set.DatFile);
  if (set.KeyCount == 0 || !IsamSucceeded) return;
  std::uint32_t rows = 0;
  // The keys share rows, so the highest page count sets the file length: counts of 4 and 7 keep 8
  // rows.
  for (int k = 1; k <= set.KeyCount; ++k)
    rows = std::max(rows, static_cast<std::uint32_t>(set.Key(k).Header.PageCount));
  set.Rows = rows;
  const std::uint64_t ixSize = std::uint64_t(rows + 1) * set.RowLength;
  if (IsamFileSize(set.IxFile) > ixSize && IsamSucceeded) IsamTruncate(set.IxFile, ixSize);
  if (IsamSucceeded) IsamFlushFile(set.IxFile);
}

}  // namespace

namespace isam {

void JournalPage(TFileBlockRec& set, TPageBuf* buf) {
  if (!IsamSucceeded || OnList(set, buf->KeyNo, buf->PageNo)) return;
  const TPage& page = buf->Page;
  // The count doubles as the record's tag, so it must stay in this range for the replay to tell a
  // page from a header.
  if (page.Count < 1 || page.Count > kPageItems) {
    Fail(kBadPageLength);  // a page the journal cannot describe
    return;
  }
  const auto used = CompressPage(set.Key(buf->KeyNo), page);
  std::vector<std::uint8_t> record;
  record.reserve(used.size() + 8);
  Put(record, page.Count);
  Put(record, static_cast<std::uint16_t>(buf->KeyNo));
  // Fills the gap before the items with the upper half of Left. The replay ignores it and takes
  // the full link from the record's end.
  Put(record, static_cast<std::uint16_t>(static_cast<std::uint32_t>(page.Left) >> 16));
  record.insert(record.end(), used.begin() + 6, used.end());
  Put(record, buf->PageNo);
  Put(record, page.Left);
  Append(set, record);
  if (!IsamSucceeded) return;
  set.Journaled.emplace_back(buf->KeyNo, buf->PageNo);
  buf->Journaled = true;
}

// A shorter image is padded with zeros, so a header record has 2 + 2 + 29 + 4 = 37 bytes. The
// first call's restore value stands, as later calls return early.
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
  if (IsamSucceeded) set.Journaled.emplace_back(keyNo, kRestoreNone);
}

bool HeaderJournaled(const TFileBlockRec& set, int keyNo) { return OnList(set, keyNo, kRestoreNone); }

// When the flush fails, JournalDirty and the page flags stay set, so the records are not taken for
// durable.
void FlushJournal(TFileBlockRec& set) {
  if (!IsamSucceeded || !set.JournalDirty) return;
  IsamFlushFile(set.DiaFile);
  if (!IsamSucceeded) return;
  set.JournalDirty = false;
  ClearJournaledFlags();
}

void JournalBeforeWrite(TFileBlockRec& set) { FlushJournal(set); }

// The bookkeeping is cleared only after the cut is durable, because EndOperation needs it when the
// reset fails.
void ResetJournal(TFileBlockRec& set) {
  IsamTruncate(set.DiaFile, 1);
  if (IsamSucceeded) IsamFlushFile(set.DiaFile);
  if (!IsamSucceeded) return;
  set.JournalEnd = 1;
  set.JournalDirty = false;
  set.JournalTouched = false;
  set.JournalCopy.clear();
  set.Journaled.clear();
  ClearJournaledFlags();
}

bool BeginOperation(TFileBlockRec& set) {
  set.Journaled.clear();
  set.PendingLinks.clear();
  set.NewPageTaken = false;
  set.JournalTouched = false;
  set.JournalCopy.clear();
  if (set.JournalEnd > 1 && !ReplayJournal(set)) return false;
  return true;
}

void EndOperation(TFileBlockRec& set, std::int32_t restoredCode) {
  if (IsamSucceeded) {
    if (set.JournalEnd > 1 || set.JournalTouched) ResetJournal(set);
    if (IsamSucceeded) return;
    // The changes are written but the reset is not durable: undo them, so
    // that a failed call never leaves its change behind.
    const std::int32_t error = IsamError, dos = IsamDosError;
    bool rewritten = true;
    if (!set.JournalCopy.empty()) {
      RestoreRecords(set);
      rewritten = IsamSucceeded;
    }
    // RestoreRecords cleared the status, so the codes of the failed reset are put back before the
    // replay.
    IsamSucceeded = false;
    IsamError = error;
    IsamDosError = dos;
    if (!rewritten) {
      IsamError = kReplayFailed;
      return;
    }
  }
  set.NewPageTaken = false;
  if (!set.JournalTouched && set.JournalEnd <= 1) {
    DropSet(set);  // no file was changed: forget the half-changed pages
    return;
  }
  // A failed replay has set its own code, which restoredCode must not hide.
  if (ReplayJournal(set)) {
    IsamSucceeded = false;
    IsamError = restoredCode;
  }
}

bool ReplayJournal(TFileBlockRec& set) {
  const std::int32_t dosError = IsamDosError;
  // The failed operation's status would otherwise stop the replay at its first success test.
  IsamSucceeded = true;
  IsamError = 0;
  // Cached pages may still hold the changes being undone, so they must not outlive the replay.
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
  // The first byte is not a record: a journal of 38 bytes gives one 37-byte header record.
  std::vector<std::uint8_t> records(ok && size > 1 ? size - 1 : 0);
  if (ok && !records.empty()) IsamReadAt(set.DiaFile, 1, static_cast<std::uint32_t>(records.size()), records.data());
  if (ok && IsamSucceeded) ok = ApplyRecords(set, records) && IsamSucceeded;
  if (ok) FinishReplay(set);
  // The restored files are flushed by now. With an earlier reset, an interruption could lose the
  // only way back.
  if (ok && IsamSucceeded) ResetJournal(set);
  if (ok && IsamSucceeded) {
    IsamDosError = dosError;
    return true;
  }
  // The journal keeps its records, so the next open tries again.
  set.JournalEnd = std::max<std::uint64_t>(size, 2);
  IsamSucceeded = false;
  IsamError = kReplayFailed;
  if (IsamDosError == 0) IsamDosError = dosError;
  return false;
}

}  // namespace isam
