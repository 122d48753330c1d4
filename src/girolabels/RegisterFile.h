// The small register files of label texts and giro forms: one file set in
// the data folder with fixed-size records and one key of 30 characters
// without duplicates.
//
// Each operation works on the caller's record buffer. The record and its
// key change together in one small step each (StoreNew, Rewrite, Remove),
// so that a record is never left without its key or a key without its
// record:
//   - a new record whose key the index refuses is freed again;
//   - a key is removed only when the index maps it to this record, so a
//     record can never take another record's key with it.
// Results are reported through IsamSucceeded / IsamError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "recordfiles/Efiler.h"

constexpr std::size_t kRegisterKeyLen = 30;

class TRegisterFile {
 public:
  // recLen is the record's size; keyOf builds the key of a record buffer.
  using KeyOf = std::string (*)(const void* rec);
  using AfterRead = void (*)(void* rec);
  TRegisterFile(std::size_t recLen, KeyOf keyOf, AfterRead afterRead)
      : recLen_(recLen), keyOf_(keyOf), afterRead_(afterRead) {}

  // Opens the set, creating it only when its data file is missing (a set
  // that exists but does not open is never replaced). True when open.
  bool Open(const std::string& setName);
  void Close();
  bool IsOpen() const { return open_; }
  std::int32_t UsedRecs() const;
  std::int32_t FileLen() const;

  // Positions as mode says and reads into rec (see the label file).
  void FixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& found,
                  bool& fileEnd, void* rec);
  // The record number the index holds for key (cut to 30), 0 when none.
  // Reads no record.
  std::int32_t KeyOwner(std::string_view key) const;
  // isNew: stores rec as a new record (recno receives its number, 0 when
  // nothing was stored) with its key; else rewrites record recno and adds
  // its key again.
  void Add(bool isNew, std::int32_t& recno, void* rec);
  void Put(std::int32_t recno, const void* rec);
  // FindRtn finds the record by key; other modes use recno. Reads the record
  // into rec, removes its key (when the key is its own) and, with
  // deleteRecord, the record. False (and IsamSucceeded false) when there
  // was no such record.
  bool Delete(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord, void* rec);

  std::int32_t position = 0;  // the record now in the buffer
  int marker = 0;             // 1 after open, add and delete

 private:
  // The record and key steps.
  bool StoreNew(std::int32_t& recno, const void* rec, const std::string& key);
  bool Rewrite(std::int32_t recno, const void* rec, const std::string& key);
  bool Remove(std::int32_t recno, const std::string& key, bool deleteRecord);

  std::size_t recLen_;
  KeyOf keyOf_;
  AfterRead afterRead_;
  TFileBlockHandle handle_{};
  bool open_ = false;
};

// The first n bytes of s.
inline std::string_view CutView(std::string_view s, std::size_t n) { return s.substr(0, std::min(s.size(), n)); }
