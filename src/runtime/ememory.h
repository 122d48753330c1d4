// Handle-based global memory blocks with a lock count, as the printer
// set-up exchanges device settings in them. Every failure is shown to the
// user as a notice with the calling routine's tag; the caller continues
// with the returned value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

using MemHandle = std::uint64_t;

// Lock-count bits and the invalid-handle flag of MemFlags.
constexpr std::uint32_t kMemLockCountMask = 0xFF;
constexpr std::uint32_t kMemInvalidHandle = 0x8000;

// A fixed block of size bytes (zeroed); 0 on failure.
MemHandle MemAlloc(std::string_view tag, std::size_t size);
// Locks the block and returns its memory; nullptr on failure.
void* MemLock(std::string_view tag, MemHandle& handle);
// Unlocks once; true while the block stays locked.
bool MemUnlock(std::string_view tag, MemHandle& handle);
std::size_t MemSize(std::string_view tag, MemHandle& handle);
// The lock count.
std::uint32_t MemFlags(std::string_view tag, MemHandle& handle);
// Releases the block only when it is locked; the handle becomes 0 then.
// An unlocked block stays allocated and the handle is kept.
MemHandle MemFree(std::string_view tag, MemHandle& handle);
