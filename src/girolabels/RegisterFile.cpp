#include "girolabels/RegisterFile.h"

#include <cstring>

#include "clubdata/QXDataBas.h"

namespace {

const KeyDefTable& UniqueKey30() {
  static KeyDefTable table{};
  table[1] = TKeyDef{static_cast<std::uint8_t>(kRegisterKeyLen), false};
  return table;
}

void SetStatus(void* rec, std::int32_t status) { std::memcpy(rec, &status, sizeof status); }
std::int32_t Status(const void* rec) {
  std::int32_t status = 0;
  std::memcpy(&status, rec, sizeof status);
  return status;
}

}  // namespace

bool TRegisterFile::Open(const std::string& setName) {
  Close();
  if (!FileSetExists(setName)) {
    ECreateFileBlock(setName, static_cast<int>(recLen_), 1, UniqueKey30());
    if (!IsamSucceeded) return false;
  }
  open_ = OpenClubSet(handle_, setName, recLen_, true);
  marker = 1;
  position = 0;
  return open_;
}

void TRegisterFile::Close() {
  if (!open_) return;
  ECloseFileBlock(handle_);
  open_ = false;
}

std::int32_t TRegisterFile::UsedRecs() const { return open_ ? EUsedRecs(handle_) : 0; }
std::int32_t TRegisterFile::FileLen() const { return open_ ? EFileLen(handle_) : 0; }

void TRegisterFile::FixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& found,
                               bool& fileEnd, void* rec) {
  found = false;
  fileEnd = true;
  if (!open_) {
    IsamSucceeded = false;
    return;
  }
  IsamKeyStr k{std::string(CutView(key, kRegisterKeyLen))};
  fileEnd = false;
  const std::int32_t last = EFileLen(handle_) - 1;
  IsamSucceeded = true;
  switch (mode) {
    case FindRtn: EFindKey(handle_, 1, recno, k.view()); break;
    case NextRtn:
      ENextKey(handle_, 1, recno, k);
      fileEnd = !IsamSucceeded;
      break;
    case SearchRtn: ESearchKey(handle_, 1, recno, k); break;
    case ClearRtn:
      EClearKey(handle_, 1);
      recno = 0;
      position = 0;
      break;
    default: break;
  }
  fileEnd = fileEnd || recno > last;
  found = IsamSucceeded && !fileEnd && recno > 0;
  fileEnd = !found;
  if (!found) return;
  EGetRecBytes(handle_, recno, rec, recLen_);
  found = IsamSucceeded && Status(rec) == 0;
  if (!found) return;
  if (afterRead_) afterRead_(rec);
  position = recno;
}

std::int32_t TRegisterFile::KeyOwner(std::string_view key) const {
  if (!open_) return 0;
  std::int32_t recno = 0;
  EFindKey(handle_, 1, recno, CutView(key, kRegisterKeyLen));
  const bool found = IsamSucceeded;
  IsamSucceeded = true;
  return found ? recno : 0;
}

// Each change of a record and its key is one journaled step: a failure
// anywhere leaves both as they were, so no record is ever stored that the
// index does not list.
bool TRegisterFile::StoreNew(std::int32_t& recno, const void* rec, const std::string& key) {
  EBeginChange(handle_);
  EAddRecBytes(handle_, recno, rec, recLen_);
  if (IsamSucceeded) EAddKey(handle_, 1, recno, key);
  EEndChange(handle_);
  return IsamSucceeded;
}

bool TRegisterFile::Rewrite(std::int32_t recno, const void* rec, const std::string& key) {
  EBeginChange(handle_);
  EPutRecBytes(handle_, recno, rec, recLen_);
  if (IsamSucceeded) EAddKey(handle_, 1, recno, key);
  EEndChange(handle_);
  return IsamSucceeded;
}

bool TRegisterFile::Remove(std::int32_t recno, const std::string& key, bool deleteRecord) {
  EBeginChange(handle_);
  // A key that names another record is that record's; leave it.
  if (KeyOwner(key) == recno) EDeleteKey(handle_, 1, recno, key);
  if (IsamSucceeded && deleteRecord) EDeleteRec(handle_, recno);
  EEndChange(handle_);
  return IsamSucceeded;
}

void TRegisterFile::Add(bool isNew, std::int32_t& recno, void* rec) {
  if (!open_) {
    IsamSucceeded = false;
    return;
  }
  const std::string key(CutView(keyOf_(rec), kRegisterKeyLen));
  if (isNew) {
    SetStatus(rec, 0);
    std::int32_t fresh = 0;
    if (!StoreNew(fresh, rec, key)) {
      recno = 0;
      return;
    }
    recno = fresh;
    position = recno;
    marker = 1;
    return;
  }
  if (recno < 1 || recno >= EFileLen(handle_)) {
    IsamSucceeded = false;
    return;
  }
  Rewrite(recno, rec, key);
}

void TRegisterFile::Put(std::int32_t recno, const void* rec) {
  if (!open_ || recno < 1 || recno >= EFileLen(handle_)) {
    IsamSucceeded = false;
    return;
  }
  EPutRecBytes(handle_, recno, rec, recLen_);
}

bool TRegisterFile::Delete(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord,
                           void* rec) {
  if (!open_) {
    IsamSucceeded = false;
    return false;
  }
  if (mode == FindRtn) recno = KeyOwner(key);
  if (recno < 1 || recno >= EFileLen(handle_)) {
    IsamSucceeded = false;
    return false;
  }
  EGetRecBytes(handle_, recno, rec, recLen_);
  if (!IsamSucceeded) return false;
  if (Status(rec) != 0) {  // a free record has nothing to delete
    IsamSucceeded = false;
    return false;
  }
  if (afterRead_) afterRead_(rec);
  if (!Remove(recno, std::string(CutView(keyOf_(rec), kRegisterKeyLen)), deleteRecord)) return false;
  if (deleteRecord) {
    position = 0;
    marker = 1;
  }
  return true;
}
