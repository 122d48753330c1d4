/*
 * Gives each test a fresh engine and builds its records and keys. SetUp ends an engine left
 * running before it starts its own, and both ends put the buffer limit back to -1, so a limit set
 * by one test does not reach the next.
 */
#include "support/EngineFixture.h"

#include <charconv>

void EngineTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  if (IsamStarted()) ExitIsam();
  IsamSetBufferLimit(-1);
  ASSERT_EQ(InitIsam(0, 200), 200);
}

void EngineTest::TearDown() {
  if (IsamStarted()) ExitIsam();
  IsamSetBufferLimit(-1);
}

std::string EngineTest::SetName(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

std::string EngineTest::Record(int len, const std::string& text) {
  std::string rec(static_cast<std::size_t>(len), '\0');
  // Replaces as many bytes as it inserts, so the length stays: with len 10, "abcdefgh" is stored
  // as "abcdef". Needs len of at least 4.
  rec.replace(4, std::min<std::size_t>(text.size(), rec.size() - 4), text.substr(0, rec.size() - 4));
  return rec;
}

const KeyDefTable& EngineTest::Keys(const std::vector<std::pair<int, bool>>& keys) {
  // Shared by all calls: the next call overwrites the table an earlier reference points to. Entry
  // 0 stays empty, as keys count from 1.
  static KeyDefTable table;
  for (auto& entry : table) entry = TKeyDef{};
  for (std::size_t i = 0; i < keys.size(); ++i)
    table[i + 1] = TKeyDef{static_cast<std::uint8_t>(keys[i].first), keys[i].second};
  return table;
}

std::string EngineTest::NumKey(int n, int width) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  std::string s(digits, end);
  // Zeros up to six digits make byte order follow number order from 0 to 999999: 42 becomes
  // 000042, then 'k' up to width.
  std::string key = std::string(static_cast<std::size_t>(std::max(0, 6 - static_cast<int>(s.size()))), '0') + s;
  key.resize(static_cast<std::size_t>(width), 'k');
  return key;
}

std::string EngineTest::Status() {
  return "IsamError " + std::to_string(IsamError) + " IsamDosError " + std::to_string(IsamDosError);
}
