#include "support/FaultFiles.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

FaultFiles::FaultFiles(platform::FileSystem& inner) : inner_(inner) {}

FaultFiles::~FaultFiles() { Uninstall(); }

bool FaultFiles::MixOf(const std::string& got, const std::string& a, const std::string& b) {
  if (got.size() != a.size() || got.size() != b.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i] != a[i] && got[i] != b[i]) return false;
  return true;
}

void FaultFiles::Install() {
  platform::InstallFiles(this);
  installed_ = true;
}

void FaultFiles::Uninstall() {
  // Without the check, destroying a double that was never installed would remove another one's
  // installation.
  if (installed_) platform::InstallFiles(nullptr);
  installed_ = false;
}

void FaultFiles::FailNth(Op op, int nth, int code) {
  // The fault is stored with its absolute call number: after 3 writes, FailNth with nth 2 is kept
  // as write number 5.
  faults_.push_back({op, Fault{calls_[static_cast<int>(op)] + nth, code}});
}

void FaultFiles::ShortNth(Op op, int nth) { faults_.push_back({op, Fault{calls_[static_cast<int>(op)] + nth, 0}}); }

void FaultFiles::FailAt(Op op, const std::string& path, std::uint64_t pos, int times, int code) {
  placed_.push_back({op, path, pos, times, code});
}

int FaultFiles::Placed(Op op, const std::string& path, std::uint64_t pos) {
  for (PlacedFault& f : placed_)
    if (f.op == op && f.times > 0 && f.path == path && (op == Op::Flush || f.pos == kAnyPos || f.pos == pos)) {
      --f.times;
      return f.code;
    }
  return 0;
}

void FaultFiles::ClearFaults() {
  faults_.clear();
  placed_.clear();
}

int FaultFiles::Calls(Op op) const { return calls_[static_cast<int>(op)]; }

int FaultFiles::Next(Op op) {
  // Failed calls count too, so later faults keep their numbers. A used fault can stay in the list,
  // because the counter has passed it. If two faults name the same call, the one added first wins.
  const int call = ++calls_[static_cast<int>(op)];
  for (const auto& [faultOp, fault] : faults_)
    if (faultOp == op && fault.nth == call) return fault.code == 0 ? -1 : fault.code;
  return 0;
}

void FaultFiles::Record(Event event) {
  if (recording_) events_.push_back(std::move(event));
}

std::string FaultFiles::PathOf(platform::FileHandle handle) const {
  auto it = paths_.find(handle);
  // A handle opened before this double was in place has no entry and gives an empty path.
  return it == paths_.end() ? std::string() : it->second;
}

int FaultFiles::Open(std::string_view name, bool shared, bool readOnly, platform::FileHandle& handle) {
  // Just positive codes stop the call. The -1 of a short transfer has a meaning in ReadAt and
  // WriteAt alone.
  if (int code = Next(Op::Open); code > 0) return code;
  const int rc = inner_.Open(name, shared, readOnly, handle);
  if (rc == 0) paths_[handle] = std::string(name);
  return rc;
}

int FaultFiles::Create(std::string_view name, platform::FileHandle& handle) {
  if (int code = Next(Op::Create); code > 0) return code;
  const int rc = inner_.Create(name, handle);
  if (rc == 0) {
    paths_[handle] = std::string(name);
    Record({Op::Create, std::string(name), {}, 0, {}});
  }
  return rc;
}

int FaultFiles::CreateNew(std::string_view name, platform::FileHandle& handle) {
  if (int code = Next(Op::Create); code > 0) return code;
  const int rc = inner_.CreateNew(name, handle);
  if (rc == 0) {
    paths_[handle] = std::string(name);
    Record({Op::Create, std::string(name), {}, 0, {}});
  }
  return rc;
}

int FaultFiles::Close(platform::FileHandle handle) {
  // A planned failure still closes the inner handle, so a test that fails a close does not leak
  // it. The planned code takes precedence over the inner result.
  const int code = Next(Op::Close);
  paths_.erase(handle);
  const int rc = inner_.Close(handle);  // the handle is gone either way
  return code > 0 ? code : rc;
}

int FaultFiles::ReadAt(platform::FileHandle handle, std::uint64_t pos, void* buffer, std::size_t len,
                       std::size_t& done) {
  const int code = Next(Op::Read);
  if (code > 0) {
    done = 0;
    return code;
  }
  // A short read asks for half, rounded down (5 bytes become 2), and returns the inner result, so
  // the caller sees the shortfall in done.
  return inner_.ReadAt(handle, pos, buffer, code < 0 ? len / 2 : len, done);
}

int FaultFiles::WriteAt(platform::FileHandle handle, std::uint64_t pos, const void* buffer, std::size_t len,
                        std::size_t& done) {
  int code = Next(Op::Write);
  if (code == 0) code = Placed(Op::Write, PathOf(handle), pos);
  if (code > 0) {
    done = 0;
    return code;
  }
  const std::size_t want = code < 0 ? len / 2 : len;
  const int rc = inner_.WriteAt(handle, pos, buffer, want, done);
  if (rc == 0 && done > 0)
    Record({Op::Write, PathOf(handle), {}, pos, std::string(static_cast<const char*>(buffer), done)});
  return rc;
}

int FaultFiles::Size(platform::FileHandle handle, std::uint64_t& size) {
  if (int code = Next(Op::Size); code > 0) return code;
  return inner_.Size(handle, size);
}

int FaultFiles::Truncate(platform::FileHandle handle, std::uint64_t size) {
  if (int code = Next(Op::Truncate); code > 0) return code;
  const int rc = inner_.Truncate(handle, size);
  if (rc == 0) Record({Op::Truncate, PathOf(handle), {}, size, {}});
  return rc;
}

int FaultFiles::Flush(platform::FileHandle handle) {
  if (int code = Next(Op::Flush); code > 0) return code;
  if (int code = Placed(Op::Flush, PathOf(handle), 0); code > 0) return code;
  const int rc = skipSync_ ? 0 : inner_.Flush(handle);
  if (rc == 0) Record({Op::Flush, PathOf(handle), {}, 0, {}});
  return rc;
}

int FaultFiles::Delete(std::string_view name) {
  if (int code = Next(Op::Delete); code > 0) return code;
  const int rc = inner_.Delete(name);
  if (rc == 0) Record({Op::Delete, std::string(name), {}, 0, {}});
  return rc;
}

int FaultFiles::Rename(std::string_view from, std::string_view to) {
  if (int code = Next(Op::Rename); code > 0) return code;
  const int rc = inner_.Rename(from, to);
  if (rc == 0) Record({Op::Rename, std::string(from), std::string(to), 0, {}});
  return rc;
}

bool FaultFiles::Exists(std::string_view name) {
  // There is no error code to return here, so a planned fault looks like an absent file.
  if (Next(Op::Exists) > 0) return false;
  return inner_.Exists(name);
}

int FaultFiles::SyncFolder(std::string_view name) {
  if (int code = Next(Op::SyncFolder); code > 0) return code;
  return skipSync_ ? 0 : inner_.SyncFolder(name);
}

FaultFiles::Image FaultFiles::CrashImage(const Image& start, std::size_t n, bool powerLoss) const {
  return CrashImage(start, n, powerLoss, {});
}

FaultFiles::Image FaultFiles::CrashImage(const Image& start, std::size_t n, bool powerLoss,
                                         const std::vector<std::string>& keptFiles) const {
  n = std::min(n, events_.size());
  std::map<std::string, std::size_t> lastFlush;
  for (std::size_t i = 0; i < n; ++i)
    if (events_[i].op == Op::Flush) lastFlush[events_[i].path] = i + 1;
  auto kept = [&](std::size_t i) {
    if (!powerLoss) return true;
    if (std::find(keptFiles.begin(), keptFiles.end(), events_[i].path) != keptFiles.end()) return true;
    auto it = lastFlush.find(events_[i].path);
    return it != lastFlush.end() && i < it->second;
  };
  Image image = start;
  for (std::size_t i = 0; i < n; ++i) {
    const Event& e = events_[i];
    switch (e.op) {
      // Creating an existing name empties it, and the entry is made even if the writes that follow
      // are lost.
      case Op::Create: image[e.path].clear(); break;
      case Op::Write:
        if (kept(i)) {
          std::string& file = image[e.path];
          // A write past the end fills the gap with zeros: 4 bytes at position 10 of a 6-byte file
          // make it 14 bytes long, with zeros at 6 to 9.
          if (file.size() < e.pos + e.bytes.size()) file.resize(e.pos + e.bytes.size(), '\0');
          file.replace(e.pos, e.bytes.size(), e.bytes);
        }
        break;
      case Op::Truncate:
        if (kept(i)) image[e.path].resize(e.pos, '\0');
        break;
      case Op::Delete: image.erase(e.path); break;
      case Op::Rename:
        if (auto it = image.find(e.path); it != image.end()) {
          image[e.target] = it->second;
          image.erase(e.path);
        }
        break;
      default: break;
    }
  }
  return image;
}

namespace {

// One file after a power loss: what was flushed, and of each later-written
// sector either the flushed or the latest bytes.
std::string MergeSectors(const std::string& flushed, const std::string& latest, std::mt19937& random,
                         std::size_t sector) {
  std::string out = flushed;
  const bool cut = latest.size() < flushed.size() && (random() & 1) != 0;
  for (std::size_t at = 0; at < latest.size(); at += sector) {
    const std::size_t len = std::min(sector, latest.size() - at);
    if (at + len <= flushed.size() && flushed.compare(at, len, latest, at, len) == 0) continue;
    if ((random() & 1) == 0) continue;
    if (out.size() < at + len) out.resize(at + len, '\0');
    out.replace(at, len, latest, at, len);
  }
  if (cut) out.resize(latest.size());
  return out;
}

}  // namespace

FaultFiles::Image FaultFiles::PowerLossImage(const Image& start, std::size_t n, Unflushed unflushed,
                                             std::uint32_t seed, std::size_t sector) const {
  const Image flushed = CrashImage(start, n, true);
  if (unflushed == Unflushed::None) return flushed;
  const Image latest = CrashImage(start, n, false);
  if (unflushed == Unflushed::All) return latest;
  std::mt19937 random(seed);
  Image out = latest;
  for (auto& [name, bytes] : out) {
    auto it = flushed.find(name);
    if (it != flushed.end() && it->second != bytes) bytes = MergeSectors(it->second, bytes, random, sector);
  }
  return out;
}

FaultFiles::FlushCount FaultFiles::CountFlushes(const Image& start, std::size_t from, std::size_t to) const {
  std::map<std::string, std::uint64_t> size, flushedSize;
  for (const auto& [name, bytes] : start) size[name] = flushedSize[name] = bytes.size();
  FlushCount count;
  to = std::min(to, events_.size());
  for (std::size_t i = 0; i < to; ++i) {
    const Event& e = events_[i];
    switch (e.op) {
      case Op::Create: size[e.path] = 0; break;
      case Op::Write: size[e.path] = std::max<std::uint64_t>(size[e.path], e.pos + e.bytes.size()); break;
      case Op::Truncate: size[e.path] = e.pos; break;
      case Op::Flush:
        if (i >= from) {
          ++count.flushes;
          if (size[e.path] > flushedSize[e.path]) ++count.growing;
        }
        flushedSize[e.path] = size[e.path];
        break;
      default: break;
    }
  }
  return count;
}

FaultFiles::Image FaultFiles::Snapshot(const std::vector<std::string>& names) {
  Image image;
  for (const std::string& name : names) {
    // Names are Windows-1252 and are converted for the disk, while the image keeps the unconverted
    // name as its key, matching the recorded events.
    std::ifstream in(platform::W1252ToUtf8(name), std::ios::binary);
    if (!in) continue;
    image[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return image;
}

void FaultFiles::Restore(const Image& image, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string path = platform::W1252ToUtf8(name);
    auto it = image.find(name);
    if (it == image.end()) {
      std::remove(path.c_str());
      continue;
    }
    // Rewritten in place and then cut, not emptied first: emptying a file
    // makes some file systems flush it at close, which would slow the crash
    // tests down a hundredfold.
    {
      // This mode keeps the old contents but fails when the file is absent. The second open then
      // creates it.
      std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
      if (!out) out.open(path, std::ios::binary | std::ios::out);
      out.write(it->second.data(), static_cast<std::streamsize>(it->second.size()));
    }
    std::error_code error;
    // Cuts off the tail of a longer old file. The block above has closed the stream by now, so its
    // buffered bytes are written before the size is set.
    std::filesystem::resize_file(path, it->second.size(), error);
  }
}
