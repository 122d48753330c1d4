/*
 * Keeps the engine's start state, its table of open file sets and the status that callers test
 * after a call. Register() takes ownership of a set and gives out a slot and generation; Lookup()
 * turns that handle back into the set or fails. InitIsam() has to succeed before Enter() lets a
 * call through, and ExitIsam() closes the sets in opening order before it gives up the page cache.
 */
#include "recordfiles/BTBase.h"

#include "recordfiles/BTCache.h"
#include "recordfiles/BTFileBlock.h"
#include "recordfiles/BTNet.h"
#include "recordfiles/Filer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

bool IsamSucceeded = true;
std::int32_t IsamError = 0;
std::int32_t IsamDosError = 0;

namespace {

// A slot is free while set is null. The generation rises at each Register() and is never reset,
// which tells reuses of a slot apart.
struct Slot {
  std::unique_ptr<TFileBlockRec> set;
  std::uint32_t generation = 0;
  std::uint64_t openedAt = 0;
};

struct Engine {
  bool started = false;
  std::uint8_t netMode = 0;
  std::vector<Slot> slots{1};  // slot 0 is never used: it is the null handle
  std::uint64_t openCounter = 0;
  int bufferLimit = -1;
};

Engine engine;

}  // namespace

namespace isam {

void ClearStatus() {
  IsamSucceeded = true;
  IsamError = 0;
  IsamDosError = 0;
}

void Fail(std::int32_t code) {
  IsamSucceeded = false;
  IsamError = code;
}

void FailDos(std::int32_t code, std::int32_t dosError) {
  Fail(code);
  // Keeps the first system code: failures with 5 and then 2 leave 5 here, while IsamError holds
  // the later engine code.
  if (IsamDosError == 0) IsamDosError = dosError;
}

bool Enter() {
  ClearStatus();
  if (engine.started) return true;
  Fail(kNotStarted);
  return false;
}

TFileBlockRec* Lookup(const TFileBlockHandle& handle) {
  if (handle.slot == 0 || handle.slot >= engine.slots.size()) {
    Fail(kInvalidHandle);
    return nullptr;
  }
  Slot& slot = engine.slots[handle.slot];
  // The generation catches a handle kept past its close: {1, 1} fails once slot 1 was registered
  // again as generation 2.
  if (!slot.set || slot.generation != handle.generation || slot.set->Signature != kFileBlockSignature) {
    Fail(kInvalidHandle);
    return nullptr;
  }
  return slot.set.get();
}

// Leaves the status alone and skips the signature, so Unregister() can also remove a set that
// Lookup() would reject.
bool IsRegistered(const TFileBlockHandle& handle) {
  if (handle.slot == 0 || handle.slot >= engine.slots.size()) return false;
  const Slot& slot = engine.slots[handle.slot];
  return slot.set && slot.generation == handle.generation;
}

TFileBlockHandle Register(TFileBlockRec* set) {
  std::size_t index = 1;
  while (index < engine.slots.size() && engine.slots[index].set) ++index;
  // Growing the table may move the Slot objects, so no Slot reference may be held across
  // Register(); the sets stay put behind their pointers.
  if (index == engine.slots.size()) engine.slots.emplace_back();
  Slot& slot = engine.slots[index];
  slot.set.reset(set);
  slot.generation += 1;
  slot.openedAt = ++engine.openCounter;
  return TFileBlockHandle{static_cast<std::uint32_t>(index), slot.generation};
}

void Unregister(const TFileBlockHandle& handle) {
  if (IsRegistered(handle)) engine.slots[handle.slot].set.reset();
}

// Sorted by opening, since slots are reused: open A and B, close A, open C, and C sits in slot 1
// yet comes after B. The result is a copy, so sets can be closed while walking it.
std::vector<TFileBlockHandle> OpenHandles() {
  std::vector<std::pair<std::uint64_t, TFileBlockHandle>> open;
  for (std::size_t i = 1; i < engine.slots.size(); ++i)
    if (engine.slots[i].set)
      open.push_back({engine.slots[i].openedAt,
                      TFileBlockHandle{static_cast<std::uint32_t>(i), engine.slots[i].generation}});
  std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TFileBlockHandle> handles;
  for (const auto& entry : open) handles.push_back(entry.second);
  return handles;
}

bool CheckKeyNo(TFileBlockRec& set, int keyNo) {
  if (keyNo >= 1 && keyNo <= set.KeyCount) return true;
  Fail(kBadKeyNo);
  return false;
}

TDataHeader DataHeaderOf(const TFileBlockRec& set) {
  TDataHeader h{};
  h.FreeHead = set.Data.FreeHead;
  h.FreeCount = set.Data.FreeCount;
  h.RecCount = set.Data.RecCount;
  h.RecLen = set.Data.RecLen;
  h.KeyCount = set.KeyCount;
  h.InUse = 0;
  return h;
}

void WriteDataHeader(TFileBlockRec& set) {
  const TDataHeader h = DataHeaderOf(set);
  IsamWriteAt(set.DatFile, 0, sizeof h, &h);
  // After a failed write the flag stays set, so the header still counts as unwritten.
  if (IsamSucceeded) set.Data.HeaderChanged = false;
}

void WriteKeyHeader(TFileBlockRec& set, int keyNo) {
  TKeyDesc& key = set.Key(keyNo);
  IsamWriteAt(set.IxFile, key.ColumnOffset, sizeof key.Header, &key.Header);
  if (IsamSucceeded) key.HeaderChanged = false;
}

}  // namespace isam

// For example 10210 gives 1, 10003 gives 3, and a code not listed, such as 10010, gives 4.
int IsamErrorClassOf(std::int32_t code) {
  if (code == 0) return 0;
  if (code == 9903 || (code >= 10200 && code <= 10299) || code == 10410) return 1;
  switch (code) {
    case 9900: case 10065: case 10110: case 10306: case 10330: case 10332: case 10335:
    case 10355: case 10360: case 10390: case 10397: case 10399:
      return 2;
    default: break;
  }
  if (code >= 10001 && code <= 10009) return 3;
  return 4;
}

int IsamErrorClass() { return IsamErrorClassOf(IsamError); }

bool IsamStarted() { return engine.started; }
std::uint8_t IsamNetMode() { return engine.netMode; }
void IsamSetBufferLimit(int limit) { engine.bufferLimit = limit; }

int InitIsam(std::uint8_t netMode, int pageBuffers) {
  isam::ClearStatus();
  if (engine.started) {
    isam::Fail(isam::kAlreadyStarted);
    return 0;
  }
  if (pageBuffers < 8) {
    isam::Fail(isam::kTooFewBuffers);
    return 0;
  }
  // The list of open sets is emptied, but every slot keeps its generation,
  // so a handle kept from an earlier start stays invalid.
  for (Slot& slot : engine.slots) slot.set.reset();
  if (!isam::SelectNetMode(netMode)) {
    isam::Fail(isam::kBadNetMode);
    return 0;
  }
  const int allocated = isam::AllocateCache(pageBuffers, engine.bufferLimit);
  // Fewer buffers than asked for are accepted down to 8: 64 with a limit of 20 returns 20, while a
  // limit of 5 fails and frees the five.
  if (allocated < 8) {
    isam::FreeCache();
    isam::Fail(isam::kNoPageBuffers);
    return 0;
  }
  engine.netMode = netMode;
  engine.started = true;
  return allocated;
}

void ExitIsam() {
  isam::ClearStatus();
  if (!engine.started) {
    isam::Fail(isam::kNotStarted);
    return;
  }
  std::int32_t firstError = 0, firstDos = 0;
  for (TFileBlockHandle handle : isam::OpenHandles()) {
    CloseFileBlock(handle);
    // The next close resets the status, so the first error is set aside while the remaining sets
    // are still closed.
    if (!IsamSucceeded && firstError == 0) {
      firstError = IsamError;
      firstDos = IsamDosError;
    }
  }
  isam::ClearStatus();
  if (firstError != 0) {
    IsamSucceeded = false;
    IsamError = firstError;
    IsamDosError = firstDos;
    return;
  }
  isam::ExitNetMode();
  isam::FreeCache();
  engine.started = false;
}
