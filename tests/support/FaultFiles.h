// A double of the file layer that passes every call to the real files and
// can fail chosen calls, and records every change so that a test can rebuild
// the files as they would be after a crash at any point.
//
// A process crash keeps every write made so far; a power loss keeps a file's
// writes up to that file's last flush, and of the later (unflushed) ones
// none, all, or any subset of their 512-byte sectors, each sector on its
// own: a disk may persist the sectors of one write in any order, and a
// sector beyond the old end that did not persist reads as zeros. Creates,
// deletes and renames are kept in every case, so a file created just before
// a power loss exists but may be empty.
#pragma once

#include "platform/Files.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FaultFiles final : public platform::FileSystem {
 public:
  enum class Op { Open, Create, Close, Read, Write, Size, Truncate, Flush, Delete, Rename, Exists, SyncFolder };
  static constexpr int kOpCount = 12;

  struct Event {
    Op op;
    std::string path;
    std::string target;  // rename only
    std::uint64_t pos = 0;  // write position, or the size of a truncate
    std::string bytes;      // written bytes
  };
  // File name -> contents; an absent name is no file.
  using Image = std::map<std::string, std::string>;

  explicit FaultFiles(platform::FileSystem& inner = platform::RealFiles());
  ~FaultFiles() override;
  FaultFiles(const FaultFiles&) = delete;
  FaultFiles& operator=(const FaultFiles&) = delete;

  // Installs this double as the program's file layer (until destroyed).
  void Install();
  void Uninstall();

  // The nth call of op from now (1 = the next one) fails with code without
  // being carried out.
  void FailNth(Op op, int nth, int code);
  // The nth read or write from now transfers only half of its bytes.
  void ShortNth(Op op, int nth);
  // The next `times` writes to path at position pos (any position with
  // kAnyPos; flushes of path ignore pos) fail with code.
  static constexpr std::uint64_t kAnyPos = ~std::uint64_t{0};
  void FailAt(Op op, const std::string& path, std::uint64_t pos, int times, int code);
  void ClearFaults();
  // Calls of op so far (failed ones included).
  int Calls(Op op) const;
  // Flushes succeed without making anything durable (fast bulk tests).
  void SetSkipSync(bool skip) { skipSync_ = skip; }

  void StartRecording() { recording_ = true; }
  void StopRecording() { recording_ = false; }
  const std::vector<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

  // The files after a crash right after the first n recorded events.
  Image CrashImage(const Image& start, std::size_t n, bool powerLoss) const;
  // The same, where the system had written back the unflushed writes of the
  // files named in kept on its own before the power loss.
  Image CrashImage(const Image& start, std::size_t n, bool powerLoss, const std::vector<std::string>& kept) const;

  // What a power loss leaves of the writes after each file's last flush.
  enum class Unflushed { None, All, Sectors };
  // The files after a power loss right after the first n recorded events;
  // with Sectors each unflushed sector persists or not as the seed decides.
  Image PowerLossImage(const Image& start, std::size_t n, Unflushed unflushed, std::uint32_t seed = 0,
                       std::size_t sector = 512) const;

  // True when got and the two records have one length and each byte of got
  // comes from a or from b: a record torn by a power loss between them.
  static bool MixOf(const std::string& got, const std::string& a, const std::string& b);

  struct FlushCount {
    int flushes = 0;
    int growing = 0;  // flushes of a file that grew since its flush before
  };
  // The flushes among the recorded events [from, to).
  FlushCount CountFlushes(const Image& start, std::size_t from, std::size_t to) const;

  // Reads the named files that exist.
  static Image Snapshot(const std::vector<std::string>& names);
  // Makes the named files what the image says (absent ones are deleted).
  static void Restore(const Image& image, const std::vector<std::string>& names);

  int Open(std::string_view name, bool shared, bool readOnly, platform::FileHandle& handle) override;
  int Create(std::string_view name, platform::FileHandle& handle) override;
  // Counted, failed and recorded as a Create.
  int CreateNew(std::string_view name, platform::FileHandle& handle) override;
  int Close(platform::FileHandle handle) override;
  int ReadAt(platform::FileHandle handle, std::uint64_t pos, void* buffer, std::size_t len,
             std::size_t& done) override;
  int WriteAt(platform::FileHandle handle, std::uint64_t pos, const void* buffer, std::size_t len,
              std::size_t& done) override;
  int Size(platform::FileHandle handle, std::uint64_t& size) override;
  int Truncate(platform::FileHandle handle, std::uint64_t size) override;
  int Flush(platform::FileHandle handle) override;
  int Delete(std::string_view name) override;
  int Rename(std::string_view from, std::string_view to) override;
  bool Exists(std::string_view name) override;
  int SyncFolder(std::string_view name) override;

 private:
  struct Fault {
    int nth;
    int code;  // 0: a short transfer
  };
  struct PlacedFault {
    Op op;
    std::string path;
    std::uint64_t pos;
    int times;
    int code;
  };
  // The code a placed fault fails this call with, 0 for none.
  int Placed(Op op, const std::string& path, std::uint64_t pos);
  // Counts the call; the code it must fail with, 0 to go ahead, -1 for short.
  int Next(Op op);
  void Record(Event event);
  std::string PathOf(platform::FileHandle handle) const;

  platform::FileSystem& inner_;
  bool installed_ = false;
  bool recording_ = false;
  bool skipSync_ = false;
  int calls_[kOpCount] = {};
  std::vector<std::pair<Op, Fault>> faults_;
  std::vector<PlacedFault> placed_;
  std::map<platform::FileHandle, std::string> paths_;
  std::vector<Event> events_;
};
