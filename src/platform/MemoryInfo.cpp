/*
 * Takes kB figures out of the kernel's text files under /proc and turns them into bytes. Both
 * memory queries go through ProcKbValue and handle its -1 themselves, as nothing available or
 * nothing used, so neither returns a negative number.
 */
#include "platform/MemoryInfo.h"

#include <sys/resource.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

constexpr std::int64_t kUserSpace47 = std::int64_t{1} << 47;

std::string ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::int64_t ProcKbValue(std::string_view text, std::string_view key) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // The size test comes first so that line[key.size()] exists. The colon must follow the key
    // directly, so the key "Mem" does not match a "MemAvailable:" line.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
      continue;
    std::size_t digits = line.find_first_of("0123456789", key.size() + 1);
    if (digits == std::string_view::npos) return -1;
    std::int64_t kb = 0;
    auto [ptr, ec] = std::from_chars(line.data() + digits, line.data() + line.size(), kb);
    if (ec != std::errc()) return -1;
    (void)ptr;
    // 123 kB gives 125952 bytes; a count whose product would overflow is capped at INT64_MAX.
    return kb > INT64_MAX / 1024 ? INT64_MAX : kb * 1024;
  }
  return -1;
}

std::int64_t AvailablePhysicalMemory() {
  const std::int64_t avail = ProcKbValue(ReadWhole("/proc/meminfo"), "MemAvailable");
  return avail < 0 ? 0 : avail;
}

std::int64_t AvailableVirtualMemory() {
  std::int64_t limit = kUserSpace47;
  rlimit rl{};
  if (getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY &&
      rl.rlim_cur < static_cast<rlim_t>(kUserSpace47))
    limit = static_cast<std::int64_t>(rl.rlim_cur);
  std::int64_t used = ProcKbValue(ReadWhole("/proc/self/status"), "VmSize");
  if (used < 0) used = 0;
  // Usage can exceed a limit that was lowered later, so that case gives 0 instead of a negative
  // difference.
  return used >= limit ? 0 : limit - used;
}

}  // namespace platform
