// Set-up shared by the benchmarks: the real files behind a layer a
// benchmark can count or silence the flushes of, and a new club opened in a
// private data folder.
#pragma once

#include <string>

#include "platform/Files.h"

namespace bench {

// Hands every call to the real files; a benchmark overrides the flushes.
class ForwardingFiles : public platform::FileSystem {
 public:
  platform::FileSystem& real = platform::RealFiles();
  int Open(std::string_view n, bool s, bool r, platform::FileHandle& h) override { return real.Open(n, s, r, h); }
  int Create(std::string_view n, platform::FileHandle& h) override { return real.Create(n, h); }
  int CreateNew(std::string_view n, platform::FileHandle& h) override { return real.CreateNew(n, h); }
  int Close(platform::FileHandle h) override { return real.Close(h); }
  int ReadAt(platform::FileHandle h, std::uint64_t p, void* b, std::size_t l, std::size_t& d) override {
    return real.ReadAt(h, p, b, l, d);
  }
  int WriteAt(platform::FileHandle h, std::uint64_t p, const void* b, std::size_t l, std::size_t& d) override {
    return real.WriteAt(h, p, b, l, d);
  }
  int Size(platform::FileHandle h, std::uint64_t& s) override { return real.Size(h, s); }
  int Truncate(platform::FileHandle h, std::uint64_t s) override { return real.Truncate(h, s); }
  int Flush(platform::FileHandle h) override { return real.Flush(h); }
  int Delete(std::string_view n) override { return real.Delete(n); }
  int Rename(std::string_view f, std::string_view t) override { return real.Rename(f, t); }
  bool Exists(std::string_view n) override { return real.Exists(n); }
  int SyncFolder(std::string_view n) override { return real.SyncFolder(n); }
};

// The real files without waiting for the disk, for building what is not
// measured.
class NoSyncFiles final : public ForwardingFiles {
 public:
  int Flush(platform::FileHandle) override { return 0; }
  int SyncFolder(std::string_view) override { return 0; }
};

// Points the data folder at folder, starts the data of the given year, and
// opens a new club file with the club "Benchklubben" and its empty member
// file; false when any of it failed.
bool OpenBenchClub(const std::string& folder, const char* year = "2018");

}  // namespace bench
