#include "recordfiles/BTReadCache.h"

#include <algorithm>
#include <cstring>

namespace {

// The part of [pos, pos + len) that lies in a block, as offsets in it.
struct Span {
  std::uint32_t from, to;
};

Span SpanIn(std::uint64_t block, std::uint64_t pos, std::size_t len) {
  const std::uint64_t start = TReadCache::StartOf(block);
  const std::uint64_t from = std::max(pos, start) - start;
  const std::uint64_t to = std::min<std::uint64_t>(pos + len, start + TReadCache::kBlockSize) - start;
  return {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to)};
}

}  // namespace

bool TReadCache::Read(std::uint64_t pos, std::size_t len, void* out) const {
  if (len == 0) return false;
  const std::uint64_t first = BlockOf(pos), last = BlockOf(pos + len - 1);
  // Nothing is copied unless all of it is known.
  for (std::uint64_t b = first; b <= last; ++b)
    if (!Covers(b, SpanIn(b, pos, len).to)) return false;
  auto* dest = static_cast<std::uint8_t*>(out);
  for (std::uint64_t b = first; b <= last; ++b) {
    const Span span = SpanIn(b, pos, len);
    std::memcpy(dest, blocks_.find(b)->second.bytes.get() + span.from, span.to - span.from);
    dest += span.to - span.from;
  }
  return true;
}

bool TReadCache::Covers(std::uint64_t block, std::uint32_t upTo) const {
  const auto it = blocks_.find(block);
  return it != blocks_.end() && it->second.valid >= upTo;
}

std::uint8_t* TReadCache::Prepare(std::uint64_t block) {
  Block& entry = blocks_[block];
  if (!entry.bytes) entry.bytes.reset(new std::uint8_t[kBlockSize]);  // filled by the caller
  entry.valid = 0;  // the bytes are being replaced
  return entry.bytes.get();
}

void TReadCache::Filled(std::uint64_t block, std::uint32_t valid) {
  const auto it = blocks_.find(block);
  if (it == blocks_.end()) return;
  if (valid == 0)
    blocks_.erase(it);
  else
    it->second.valid = std::min(valid, kBlockSize);
}

void TReadCache::Wrote(std::uint64_t pos, std::size_t len, const void* bytes) {
  if (len == 0) return;
  const auto* src = static_cast<const std::uint8_t*>(bytes);
  const std::uint64_t last = BlockOf(pos + len - 1);
  for (std::uint64_t b = BlockOf(pos); b <= last; ++b) {
    const Span span = SpanIn(b, pos, len);
    auto it = blocks_.find(b);
    // A block the write fills from its start is known without reading it:
    // records appended one after another are cached as they are written,
    // so reading them back costs neither a system call nor fresh memory.
    if (it == blocks_.end() && span.from == 0 && !Full()) {
      it = blocks_.emplace(b, Block{}).first;
      it->second.bytes.reset(new std::uint8_t[kBlockSize]);
    }
    if (it != blocks_.end()) {
      Block& entry = it->second;
      // A write that starts beyond the known part leaves a gap of bytes the
      // cache never saw, so it is not taken in; none of it is cached either.
      if (span.from <= entry.valid) {
        std::memcpy(entry.bytes.get() + span.from, src, span.to - span.from);
        entry.valid = std::max(entry.valid, span.to);
      }
    }
    src += span.to - span.from;
  }
}

void TReadCache::Forget(std::uint64_t pos, std::size_t len) {
  if (len == 0) return;
  const std::uint64_t last = BlockOf(pos + len - 1);
  for (std::uint64_t b = BlockOf(pos); b <= last; ++b) blocks_.erase(b);
}

void TReadCache::Truncated(std::uint64_t size) {
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    const std::uint64_t start = StartOf(it->first);
    if (start >= size) {
      it = blocks_.erase(it);
      continue;
    }
    // Growing the file adds zeros that the cache does not claim to know.
    it->second.valid = static_cast<std::uint32_t>(std::min<std::uint64_t>(it->second.valid, size - start));
    ++it;
  }
}
