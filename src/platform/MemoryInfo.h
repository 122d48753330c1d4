// How much memory the system and this process still have free.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Available physical memory in bytes: MemAvailable of /proc/meminfo (free
// memory plus what the page cache can give back).
std::int64_t AvailablePhysicalMemory();
// Available address space in bytes: the address-space limit (RLIMIT_AS, or
// the 47-bit user space when unlimited) minus the process's VmSize.
std::int64_t AvailableVirtualMemory();

// The value in bytes of a "Key:   123 kB" line of a /proc status text;
// -1 when the key is missing. Public for the tests.
std::int64_t ProcKbValue(std::string_view text, std::string_view key);

}  // namespace platform
