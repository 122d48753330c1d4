// A test fixture for the record file engine: a private folder, the engine
// started with the program's 200 page buffers, and small helpers to build
// records and keys.
#pragma once

#include "recordfiles/BTBase.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A little-endian number inside a byte string.
template <typename T>
T LoadAt(const std::string& bytes, std::size_t at) {
  T value{};
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The whole file as bytes.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A clean journal: one byte, or tag 2000 at byte 1 (a reset keeps the
// journal's length).
inline bool JournalClean(const std::string& path) {
  const std::string j = ReadBytes(path);
  return j.size() == 1 || (j.size() >= 3 && LoadAt<std::uint16_t>(j, 1) == 2000);
}

class EngineTest : public ::testing::Test {
 public:
  // A 30-character key made from a number, in ascending order of n.
  static std::string NumKey(int n, int width = 30);

 protected:
  void SetUp() override;
  void TearDown() override;

  // A file-set name (without extension) in the private folder.
  std::string SetName(const std::string& name) const;
  // A record of len bytes: DataStatus 0, then the text, then zeros.
  static std::string Record(int len, const std::string& text);
  // A key table of the given key lengths, duplicates as flagged.
  static const KeyDefTable& Keys(const std::vector<std::pair<int, bool>>& keys);
  // Status as text for assertion messages.
  static std::string Status();

  QTemporaryDir dir_;
};
