// A read cache of one engine file: fixed blocks of the file's bytes, kept
// exact by every write and truncate that goes through the same engine file.
//
// Reading a record is otherwise one system call per record; a sequential or
// key-ordered walk of a data file then costs far more in calls than in
// copying. The cache holds whole blocks, so one call serves many records.
//
// It is only correct while nobody else writes the file: the engine uses it
// for a data file it holds exclusively (no network sharing). Bytes that a
// failed write may have left unknown are forgotten, never guessed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

class TReadCache {
 public:
  static constexpr std::uint32_t kBlockSize = 16 * 1024;
  // At most this many blocks (4 MiB) per file. Once full, reads that miss
  // go to the file directly rather than evicting: a walk in key order over
  // a larger file would otherwise read a whole block for every record.
  static constexpr std::size_t kMaxBlocks = 256;

  static std::uint64_t BlockOf(std::uint64_t pos) { return pos / kBlockSize; }
  static std::uint64_t StartOf(std::uint64_t block) { return block * kBlockSize; }

  // Copies len bytes at pos when every one of them is cached; else copies
  // nothing.
  bool Read(std::uint64_t pos, std::size_t len, void* out) const;
  // True when the block is cached with at least `upTo` bytes from its start.
  bool Covers(std::uint64_t block, std::uint32_t upTo) const;
  bool Contains(std::uint64_t block) const { return blocks_.count(block) != 0; }
  bool Full() const { return blocks_.size() >= kMaxBlocks; }
  // Room for a block's bytes as the file holds them; the caller fills it
  // and then reports how many bytes it got with Filled (0 drops the block,
  // as after a failed read).
  std::uint8_t* Prepare(std::uint64_t block);
  void Filled(std::uint64_t block, std::uint32_t valid);

  // The file now holds these bytes at pos (a write that succeeded).
  void Wrote(std::uint64_t pos, std::size_t len, const void* bytes);
  // The bytes at pos are unknown (a write that failed or was cut short).
  void Forget(std::uint64_t pos, std::size_t len);
  // The file was cut (or extended with zeros) to size.
  void Truncated(std::uint64_t size);
  void Clear() { blocks_.clear(); }

 private:
  struct Block {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::uint32_t valid = 0;  // bytes from the block's start equal to the file's
  };
  std::unordered_map<std::uint64_t, Block> blocks_;
};
