// A file layer that hands every call to another one (the real files by
// default): the base of doubles that change only a few calls, such as
// flushes that are counted or skipped.
#pragma once

#include "platform/Files.h"

namespace testsupport {

class ForwardingFiles : public platform::FileSystem {
 public:
  explicit ForwardingFiles(platform::FileSystem& inner = platform::RealFiles()) : real(inner) {}
  platform::FileSystem& real;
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

}  // namespace testsupport
