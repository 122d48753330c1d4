// A data folder as the earlier version of the program wrote it, built with
// the engine from the old record layouts (written here by byte offset, so
// the conversion is checked against an independent writer).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oldfolder {

// Six bytes of the old real format for v (exact for the values used).
std::string Real6(double v);

// An old record being filled by byte offset.
class Bytes {
 public:
  explicit Bytes(std::size_t size) : b_(size, '\0') {}
  Bytes& I16(std::size_t off, std::int16_t v);
  Bytes& I32(std::size_t off, std::int32_t v);
  Bytes& U8(std::size_t off, std::uint8_t v);
  Bytes& Real(std::size_t off, double v);
  // A string[cap] with text (Windows-1252 bytes).
  Bytes& Str(std::size_t off, std::size_t cap, const std::string& text);
  const std::string& str() const { return b_; }

 private:
  std::string b_;
};

// One slot of an old set: its bytes, its key ("" for none), and whether it
// is deleted (freed after it was written).
struct Slot {
  std::string bytes;
  std::string key;
  bool deleted = false;
};

// Writes the set stem (path without extension) with the record length and
// one key of keyLength (0: no index).
void WriteSet(const std::string& stem, int recLen, int keyLength, const std::vector<Slot>& slots);

// The fixture folder: MedlVemo (clubs 1 and 2 live, slot 3 deleted), Medl01
// (four members, one freed slot, OEM letters in a key), Medl02 (374
// members), Anm0101 and Anm1001, Lag0101. The engine must be started.
void WriteFixture(const std::string& folder);

// What the fixture holds, for the checks.
constexpr int kMedl01Slots = 4;
constexpr int kMedl02Slots = 374;
constexpr int kAnm0101Slots = 3;  // 2 is deleted
constexpr int kLag0101Slots = 1;

}  // namespace oldfolder
