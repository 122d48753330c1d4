// An independent reader of a record file set (.DAT, .IX, .DIA) that checks
// its invariants and returns its logical contents, so that tests can compare
// file sets without going through the engine.
//
// Checked: the data header and the file length, the free-record chain (in
// range, no loop, as long as its count); for every key the header, the tree
// (counts, child links, every page once, all leaves at one depth, half-full
// pages below the root, strictly increasing keys, the item count), the
// free-page chain, that every page is in the tree or on the chain, and the
// index file length; and that the journal is clean (one byte, or tag 2000
// at byte 1).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct CheckedKey {
  int keyLength = 0;
  bool dupKeys = false;
  std::int32_t rootPage = 0;
  std::int32_t pageCount = 0;
  std::int32_t numKeys = 0;
  int height = 0;
  std::vector<std::int32_t> freePages;  // in chain order
  std::vector<int> pagesPerLevel;       // from the root down
  std::vector<std::pair<std::string, std::int32_t>> items;  // in key order
};

struct CheckedPage {
  int count = 0;
  std::int32_t left = 0;
  std::vector<std::pair<std::string, std::int32_t>> items;  // key, record number
  std::vector<std::int32_t> children;                       // item children
};

struct FileSetReport {
  std::vector<std::string> problems;
  std::int32_t recLen = 0;
  std::int32_t recCount = 0;
  std::int32_t keyCount = 0;
  std::vector<std::int32_t> freeChain;            // in chain order
  std::map<std::int32_t, std::string> records;    // live records by number
  std::vector<CheckedKey> keys;                   // keys[1..keyCount]
  std::uint64_t journalSize = 0;
  bool ok() const { return problems.empty(); }
  std::string Text() const;
};

// Checks the file set named base (a path without extension, UTF-8).
FileSetReport CheckFileSet(const std::string& base);
// One index page as stored.
CheckedPage ReadCheckedPage(const std::string& base, int keyNo, std::int32_t page);
// The engine's key order, computed independently: Windows-1252 to UTF-16.
int CheckerCompareKeys(const std::string& a, const std::string& b);
