#include "runtime/ememory.h"

#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/OvkTypes.h"

namespace {

// Error numbers of the block table, as the platform's last-error values.
constexpr int kErrNotEnoughMemory = 8;
constexpr int kErrInvalidHandle = 6;
constexpr int kErrNotLocked = 158;

struct Block {
  std::vector<unsigned char> bytes;
  std::uint32_t locks = 0;
};

// The live blocks by handle. Handles start well above 0 and are never
// reused, so a stale handle reads as invalid.
std::map<MemHandle, Block>& Blocks() {
  static std::map<MemHandle, Block> blocks;
  return blocks;
}
MemHandle nextHandle = 0x10000;
int lastError = 0;

Block* Find(MemHandle h) {
  auto it = Blocks().find(h);
  if (it != Blocks().end()) return &it->second;
  lastError = kErrInvalidHandle;
  return nullptr;
}

// Shows a failed call with its error number, operation and the caller's tag.
void Report(bool failed, std::string_view operation, std::string_view tag) {
  if (!failed || lastError == 0) return;
  MyMsg = IntToStrW(lastError, 4) + std::string(operation) + std::string(tag);
  ShowMsgOem(201, MyMsg.view());
}

}  // namespace

std::uint32_t MemFlags(std::string_view tag, MemHandle& handle) {
  lastError = 0;
  const Block* b = Find(handle);
  const std::uint32_t flags = b ? (b->locks & kMemLockCountMask) : kMemInvalidHandle;
  Report((flags & kMemInvalidHandle) != 0, " globalflags error ", tag);
  return flags & kMemLockCountMask;
}

MemHandle MemAlloc(std::string_view tag, std::size_t size) {
  lastError = 0;
  MemHandle h = 0;
  try {
    Block block;
    block.bytes.assign(size, 0);
    h = nextHandle++;
    Blocks().emplace(h, std::move(block));
  } catch (const std::bad_alloc&) {
    lastError = kErrNotEnoughMemory;
    h = 0;
  } catch (const std::length_error&) {
    lastError = kErrNotEnoughMemory;
    h = 0;
  }
  Report(h == 0, " globalalloc error ", tag);
  if (h != 0) MemFlags(tag, h);
  return h;
}

void* MemLock(std::string_view tag, MemHandle& handle) {
  MemFlags(tag, handle);
  lastError = 0;
  void* address = nullptr;
  if (Block* b = Find(handle)) {
    if (b->locks < kMemLockCountMask) ++b->locks;
    // A block of 0 bytes still gets an address that is not null.
    address = b->bytes.empty() ? static_cast<void*>(b) : b->bytes.data();
  }
  Report(address == nullptr, " globallock error ", tag);
  return address;
}

bool MemUnlock(std::string_view tag, MemHandle& handle) {
  MemFlags(tag, handle);
  lastError = 0;
  bool stillLocked = false;
  if (Block* b = Find(handle)) {
    if (b->locks == 0) {
      lastError = kErrNotLocked;
    } else {
      --b->locks;
      stillLocked = b->locks > 0;
    }
  }
  Report(!stillLocked, " globalunlock error ", tag);
  return stillLocked;
}

std::size_t MemSize(std::string_view tag, MemHandle& handle) {
  lastError = 0;
  const Block* b = Find(handle);
  const std::size_t size = b ? b->bytes.size() : 0;
  Report(size == 0, " globalsize error ", tag);
  return size;
}

MemHandle MemFree(std::string_view tag, MemHandle& handle) {
  // Only a locked block is released; the printer set-up unlocks its blocks
  // before it frees them, so those stay allocated for the printer.
  if (MemFlags(tag, handle) == 0) return handle;
  lastError = 0;
  MemHandle result = handle;
  if (Find(handle)) {
    Blocks().erase(handle);
    result = 0;
  }
  Report(lastError != 0, " globalfree error ", tag);
  handle = result;
  return handle;
}
