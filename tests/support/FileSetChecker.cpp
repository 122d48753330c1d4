#include "support/FileSetChecker.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

std::string ReadAll(const std::string& path, bool& exists) {
  std::ifstream in(path, std::ios::binary);
  // Lets the caller tell a missing file from an empty one, as both give an empty string.
  exists = static_cast<bool>(in);
  if (!exists) return {};
  return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename T>
T At(const std::string& s, std::uint64_t pos) {
  T v{};
  // A number that would run past the end reads as 0, so a file cut short gives odd values to
  // report and not a read outside the string.
  if (pos + sizeof v <= s.size()) std::memcpy(&v, s.data() + pos, sizeof v);
  return v;
}

// Windows-1252 to UTF-16, written out here so that the checker does not
// share the engine's table.
std::uint16_t Unit(unsigned char b) {
  static const std::uint16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                         0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Outside 0x80 to 0x9F a byte and its UTF-16 unit have the same number, so 32 entries are
  // enough.
  return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
}

struct Index {
  // A reference: the file contents must outlive the Index.
  const std::string& ix;
  std::uint64_t rowLength;
  std::uint64_t column;
  int keyLength;
  std::int32_t pageCount;
  // The file is a grid: row n holds page n of every key side by side, and column is where this
  // key's page starts in the row. With page lengths 812 and 1184 a row is 1996 bytes, so page 3 of
  // the second key starts at 3 * 1996 + 812 = 6800.
  std::uint64_t PagePos(std::int32_t page) const { return std::uint64_t(page) * rowLength + column; }
};

CheckedPage Decode(const Index& index, std::int32_t page) {
  CheckedPage p;
  const std::uint64_t pos = index.PagePos(page);
  p.count = At<std::uint16_t>(index.ix, pos);
  p.left = At<std::int32_t>(index.ix, pos + 2);
  // After the 2-byte count and the 4-byte left child, each item takes a record number (4), a child
  // page (4), a length byte and keyLength characters, hence the 9.
  const std::uint64_t size = std::uint64_t(index.keyLength) + 9;
  // The count comes from the file, so the loop stops at the 62 items a page can hold. p.count
  // keeps the stored value for CheckKey to judge.
  for (int i = 0; i < p.count && i < 62; ++i) {
    const std::uint64_t item = pos + 6 + std::uint64_t(i) * size;
    if (item + size > index.ix.size()) break;
    const std::int32_t rec = At<std::int32_t>(index.ix, item);
    const std::int32_t child = At<std::int32_t>(index.ix, item + 4);
    // A length byte above keyLength is cut, so that the key does not run into the next item.
    const int len = std::min<int>(static_cast<unsigned char>(index.ix[item + 8]), index.keyLength);
    p.items.emplace_back(index.ix.substr(item + 9, static_cast<std::size_t>(len)), rec);
    p.children.push_back(child);
  }
  return p;
}

void CheckKey(FileSetReport& r, const std::string& ix, std::uint64_t rowLength, std::uint64_t column, int k,
              CheckedKey& key, std::int32_t freeHead, std::int32_t freeCount) {
  auto problem = [&](const std::string& text) { r.problems.push_back("key " + std::to_string(k) + ": " + text); };
  const Index index{ix, rowLength, column, key.keyLength, key.pageCount};
  std::set<std::int32_t> seen;
  std::vector<int> leafDepths;
  auto less = [&](const std::pair<std::string, std::int32_t>& a, const std::pair<std::string, std::int32_t>& b) {
    const int c = CheckerCompareKeys(a.first, b.first);
    // Equal keys are in order just when duplicates are allowed and the record numbers rise: ("AB",
    // 3) before ("AB", 7) passes with dupKeys and is reported without.
    return c < 0 || (c == 0 && key.dupKeys && a.second < b.second);
  };
  // Visits the left child, then each item followed by the child to its right. This yields the
  // items in key order, so comparing each with the one before checks the whole tree.
  std::function<void(std::int32_t, int)> walk = [&](std::int32_t page, int depth) {
    if (page < 1 || page > key.pageCount) return problem("child page " + std::to_string(page) + " out of range");
    // The range check comes first, so seen holds valid page numbers alone and its size can be
    // compared with pageCount at the end. Stopping at a repeated page also ends any cycle.
    if (!seen.insert(page).second) return problem("page " + std::to_string(page) + " reached twice");
    if (depth > 8) return problem("tree deeper than 8");
    if (index.PagePos(page) + 6 > ix.size()) return problem("page " + std::to_string(page) + " beyond the file");
    const CheckedPage p = Decode(index, page);
    if (static_cast<int>(key.pagesPerLevel.size()) <= depth) key.pagesPerLevel.resize(depth + 1);
    key.pagesPerLevel[depth] += 1;
    if (p.count < 1 || p.count > 62) return problem("page " + std::to_string(page) + " count " + std::to_string(p.count));
    // The root may hold fewer than 31 items, half of 62. This finding does not stop the walk, so
    // the pages below are still checked.
    if (depth > 0 && p.count < 31) problem("page " + std::to_string(page) + " below half full");
    const bool leaf = p.left == 0;
    if (leaf) leafDepths.push_back(depth);
    if (!leaf) walk(p.left, depth + 1);
    for (std::size_t i = 0; i < p.items.size(); ++i) {
      // A page is a leaf when its left child is 0, and then every item's child must be 0 too; in
      // an inner page none may be.
      if ((p.children[i] == 0) != leaf) problem("page " + std::to_string(page) + " mixes leaf and inner links");
      if (!key.items.empty() && !less(key.items.back(), p.items[i]))
        problem("keys out of order at page " + std::to_string(page));
      if (p.items[i].second < 1) problem("record number below 1");
      key.items.push_back(p.items[i]);
      if (!leaf && p.children[i] != 0) walk(p.children[i], depth + 1);
    }
  };
  if (key.rootPage < 0 || key.rootPage > key.pageCount) problem("root out of range");
  else if (key.rootPage != 0) walk(key.rootPage, 0);
  key.height = static_cast<int>(key.pagesPerLevel.size());
  for (int d : leafDepths)
    if (d != leafDepths.front()) problem("leaves at different depths");
  if (static_cast<std::int32_t>(key.items.size()) != key.numKeys)
    problem("NumKeys " + std::to_string(key.numKeys) + " but " + std::to_string(key.items.size()) + " items");
  std::int32_t free = freeHead;
  while (free != -1 && static_cast<std::int32_t>(key.freePages.size()) <= key.pageCount) {
    if (free < 1 || free > key.pageCount) {
      problem("free page link " + std::to_string(free) + " out of range");
      break;
    }
    // Shares seen with the tree walk, so this catches a page that is both free and in use as well
    // as a loop in the chain.
    if (!seen.insert(free).second) {
      problem("free page " + std::to_string(free) + " also in use or twice on the chain");
      break;
    }
    key.freePages.push_back(free);
    // A free page keeps the number of the next one in its first four bytes; -1 ends the chain.
    free = At<std::int32_t>(ix, index.PagePos(free));
  }
  if (static_cast<std::int32_t>(key.freePages.size()) != freeCount)
    problem("FreeCount " + std::to_string(freeCount) + " but chain of " + std::to_string(key.freePages.size()));
  // Each page must be in the tree or on the free chain. With 10 pages, 7 in the tree and 2 free,
  // one is reported lost.
  if (static_cast<std::int32_t>(seen.size()) != key.pageCount)
    problem(std::to_string(key.pageCount - static_cast<std::int32_t>(seen.size())) + " pages lost");
}

void CheckIndex(FileSetReport& r, const std::string& base) {
  bool exists = false;
  const std::string ix = ReadAll(base + ".IX", exists);
  if (!exists) return r.problems.push_back("index file missing");
  // Keys count from 1, so entry 0 stays unused.
  r.keys.resize(static_cast<std::size_t>(r.keyCount) + 1);
  std::uint64_t column = 0;
  std::vector<std::uint64_t> columns(r.keys.size());
  std::vector<std::int32_t> heads(r.keys.size()), counts(r.keys.size());
  std::int32_t rows = 0;
  // Row 0 holds the key headers, each at the start of its key's column. The row length is the sum
  // of all page lengths, so this loop must finish before any page can be located.
  for (int k = 1; k <= r.keyCount; ++k) {
    CheckedKey& key = r.keys[static_cast<std::size_t>(k)];
    heads[k] = At<std::int32_t>(ix, column);
    counts[k] = At<std::int32_t>(ix, column + 4);
    key.pageCount = At<std::int32_t>(ix, column + 8);
    const std::int32_t pageLength = At<std::int32_t>(ix, column + 12);
    key.rootPage = At<std::int32_t>(ix, column + 16);
    key.dupKeys = At<std::uint8_t>(ix, column + 20) != 0;
    key.numKeys = At<std::int32_t>(ix, column + 23);
    // A stored 0 stands for 62 items.
    const int items = At<std::uint16_t>(ix, column + 27) == 0 ? 62 : At<std::uint16_t>(ix, column + 27);
    if (items != 62 || pageLength < 6 || (pageLength - 6) % 62 != 0)
      return r.problems.push_back("key " + std::to_string(k) + ": bad page layout");
    // Reverses the page layout: a page length of 1184 gives (1184 - 6) / 62 = 19, less 9 is a key
    // length of 10.
    key.keyLength = (pageLength - 6) / 62 - 9;
    if (key.keyLength < 1 || key.keyLength > 30) return r.problems.push_back("bad key length");
    columns[k] = column;
    column += static_cast<std::uint64_t>(pageLength);
    rows = std::max(rows, key.pageCount);
  }
  for (int k = 1; k <= r.keyCount; ++k)
    CheckKey(r, ix, column, columns[k], k, r.keys[static_cast<std::size_t>(k)], heads[k], counts[k]);
  // The key with the most pages sets the number of rows, and the header row adds one.
  if (ix.size() != (std::uint64_t(rows) + 1) * column)
    r.problems.push_back("index file is " + std::to_string(ix.size()) + " bytes, expected " +
                         std::to_string((std::uint64_t(rows) + 1) * column));
}

}  // namespace

int CheckerCompareKeys(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compares units, not bytes: 0x80 becomes 0x20AC and so sorts after 0xE5, although its byte is
    // smaller.
    const auto ua = Unit(static_cast<unsigned char>(a[i])), ub = Unit(static_cast<unsigned char>(b[i]));
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  // When one key is the start of the other, the shorter comes first: "AB" before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string FileSetReport::Text() const {
  std::string text;
  for (const std::string& p : problems) text += p + "\n";
  return text;
}

FileSetReport CheckFileSet(const std::string& base) {
  FileSetReport r;
  bool exists = false;
  const std::string dat = ReadAll(base + ".DAT", exists);
  if (!exists || dat.size() < 21) {
    r.problems.push_back("data file missing or shorter than its header");
    return r;
  }
  const std::int32_t freeHead = At<std::int32_t>(dat, 0);
  const std::int32_t freeCount = At<std::int32_t>(dat, 4);
  r.recCount = At<std::int32_t>(dat, 8);
  r.recLen = At<std::int32_t>(dat, 12);
  r.keyCount = At<std::int32_t>(dat, 16) & 0xFF;
  if (At<std::uint8_t>(dat, 20) != 0) r.problems.push_back("in-use mark set");
  if (r.recLen < 21 || r.recCount < 0 || freeCount < 0 || r.keyCount > 100) {
    r.problems.push_back("bad data header");
    return r;
  }
  const std::uint64_t length = (std::uint64_t(r.recCount) + 1) * std::uint64_t(r.recLen);
  if (dat.size() != length)
    r.problems.push_back("data file is " + std::to_string(dat.size()) + " bytes, expected " + std::to_string(length));
  std::set<std::int32_t> free;
  for (std::int32_t slot = freeHead; slot != -1;) {
    if (slot < 1 || slot > r.recCount) {
      r.problems.push_back("free chain link " + std::to_string(slot) + " out of range");
      break;
    }
    if (!free.insert(slot).second) {
      r.problems.push_back("free chain loops");
      break;
    }
    r.freeChain.push_back(slot);
    slot = At<std::int32_t>(dat, std::uint64_t(slot) * r.recLen);
  }
  if (static_cast<std::int32_t>(r.freeChain.size()) != freeCount) r.problems.push_back("FreeCount differs from chain");
  for (std::int32_t n = 1; n <= r.recCount; ++n)
    if (!free.count(n) && (std::uint64_t(n) + 1) * r.recLen <= dat.size())
      r.records[n] = dat.substr(std::uint64_t(n) * r.recLen, static_cast<std::size_t>(r.recLen));
  if (r.keyCount > 0) CheckIndex(r, base);
  const std::string dia = ReadAll(base + ".DIA", exists);
  r.journalSize = dia.size();
  // Clean: one byte, or tag 2000 at byte 1 (a reset keeps the length).
  const bool clean = dia.size() == 1 || (dia.size() >= 3 && At<std::uint16_t>(dia, 1) == 2000);
  if (exists && !clean) r.problems.push_back("journal of " + std::to_string(dia.size()) + " bytes is not clean");
  return r;
}

// Decodes one page without checking the file set. It has to pass over every key, even after
// finding keyNo, because the row length needs all page lengths.
CheckedPage ReadCheckedPage(const std::string& base, int keyNo, std::int32_t page) {
  bool exists = false;
  const std::string ix = ReadAll(base + ".IX", exists);
  std::uint64_t column = 0, rowLength = 0, mine = 0;
  int keyLength = 0;
  bool dat = false;
  const std::string data = ReadAll(base + ".DAT", dat);
  const int keyCount = At<std::int32_t>(data, 16) & 0xFF;
  for (int k = 1; k <= keyCount; ++k) {
    const std::int32_t pageLength = At<std::int32_t>(ix, column + 12);
    if (k == keyNo) {
      mine = column;
      keyLength = (pageLength - 6) / 62 - 9;
    }
    column += static_cast<std::uint64_t>(pageLength);
  }
  rowLength = column;
  // The page count is given as 0 because Decode does not use it.
  return Decode(Index{ix, rowLength, mine, keyLength, 0}, page);
}
