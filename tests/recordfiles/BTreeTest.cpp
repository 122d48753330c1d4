// B-tree keys: order, layout, search and traversal, and the exact page
// contents that insertion (rotate before split) and deletion (borrow and
// merge) produce.
#include "recordfiles/BTIsBase.h"
#include "recordfiles/BTIsUpdate.h"
#include "recordfiles/Filer.h"
#include "support/EngineFixture.h"
#include "support/FaultFiles.h"
#include "support/FileSetChecker.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

namespace {

class BTreeTest : public EngineTest {
 protected:
  // Each pair is a key's length and whether it allows duplicates. An ASSERT here ends only the
  // helper, not the test that called it.
  void OpenNew(std::vector<std::pair<int, bool>> keys) {
    MakeFileBlock(SetName("b"), 30, static_cast<int>(keys.size()), Keys(keys));
    ASSERT_TRUE(IsamSucceeded) << Status();
    OpenFileBlock(h_, SetName("b"));
    ASSERT_TRUE(IsamSucceeded) << Status();
  }
  // The helpers take the key before the record number, the other way round from AddKey and
  // DeleteKey. They are for calls that must succeed; refusals are tested by calling the engine
  // directly.
  void Add(int keyNo, const std::string& key, std::int32_t rec) {
    AddKey(h_, keyNo, rec, IsamKeyStr(key));
    ASSERT_TRUE(IsamSucceeded) << key << " " << Status();
  }
  void Del(int keyNo, const std::string& key, std::int32_t rec) {
    DeleteKey(h_, keyNo, rec, IsamKeyStr(key));
    ASSERT_TRUE(IsamSucceeded) << key << " " << Status();
  }
  // Every item of a key in order, through ClearKey and NextKey.
  std::vector<std::pair<std::string, std::int32_t>> Walk(int keyNo) {
    std::vector<std::pair<std::string, std::int32_t>> items;
    // Clearing the key puts the position before the first item, so the first NextKey gives the
    // lowest one.
    ClearKey(h_, keyNo);
    IsamKeyStr key;
    std::int32_t rec = 0;
    for (;;) {
      NextKey(h_, keyNo, rec, key);
      if (!IsamSucceeded) break;
      items.emplace_back(key.str(), rec);
    }
    // The loop stops at any failure, so this tells a proper end of the index from an error in the
    // middle.
    EXPECT_EQ(IsamError, isam::kNoNextKey);
    return items;
  }
  // The set is closed before the checker reads its files and opened again afterwards, so that the
  // caller can carry on with h_.
  FileSetReport Check() {
    CloseFileBlock(h_);
    FileSetReport report = CheckFileSet(SetName("b"));
    EXPECT_TRUE(report.ok()) << report.Text();
    OpenFileBlock(h_, SetName("b"));
    EXPECT_TRUE(IsamSucceeded) << Status();
    return report;
  }
  // The keys of one page of key 1, read from the files and not through h_. The tests call Check
  // first, so that the pages they read are those of a closed set.
  std::vector<std::string> PageKeys(std::int32_t page) {
    std::vector<std::string> keys;
    for (const auto& item : ReadCheckedPage(SetName("b"), 1, page).items) keys.push_back(item.first);
    return keys;
  }
  TFileBlockHandle h_;
};

TEST(KeyOrderTest, CodeUnitsAfterWindows1252NoLocale) {
  // Each key is below the next one.
  const std::vector<std::string> ascending = {
      "",   "A",    "AB",   "Z",    "a",    "z",    "\x81", "\x8D", "\x9D",
      "\xA0", "\xC4", "\xE4", "\xFF", "\x8C" /* U+0152 */, "\x8A" /* U+0160 */, "\x83" /* U+0192 */,
      "\x96" /* U+2013 */, "\x80" /* euro U+20AC */, "\x99" /* U+2122 */};
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(IsamCompareKeys(ascending[i], ascending[i + 1]), 0) << i;
    EXPECT_GT(IsamCompareKeys(ascending[i + 1], ascending[i]), 0) << i;
    // The checker's comparison is held to the same order, as its verdict on the order of keys in a
    // page rests on it.
    EXPECT_EQ(CheckerCompareKeys(ascending[i], ascending[i + 1]), -1) << i;
  }
  EXPECT_EQ(IsamCompareKeys("\xC4x", "\xC4x"), 0);
  EXPECT_LT(IsamCompareKeys("abc", "abd"), 0);
}

TEST_F(BTreeTest, IndexLayoutOfTwoKeys) {
  MakeFileBlock(SetName("lay"), 30, 2, Keys({{30, false}, {18, true}}));
  ASSERT_TRUE(IsamSucceeded);
  const std::string ix = ReadBytes(SetName("lay") + ".IX");
  ASSERT_EQ(ix.size(), 4104u);
  // Reads a 32-bit number at a byte offset, so the layout is checked against the raw file and not
  // through the engine's own types.
  auto i32 = [&](std::size_t at) { return LoadAt<std::int32_t>(ix, at); };
  EXPECT_EQ(i32(0), -1);
  // The two numbers at offset 12 add up to the file size: 2424 for the first key plus 1680 for the
  // second gives 4104. The second key's part begins at 2424. They differ by 744, which is 62 items
  // times the 12 characters between key lengths 30 and 18.
  EXPECT_EQ(i32(12), 2424);
  EXPECT_EQ(i32(2424 + 12), 1680);
  EXPECT_EQ(ix[2424 + 20], 1) << "duplicates flag of key 2";
  EXPECT_EQ(static_cast<unsigned char>(ix[27]), 62);
  TFileBlockHandle h;
  OpenFileBlock(h, SetName("lay"));
  ASSERT_TRUE(IsamSucceeded);
  // Each refused call breaks one rule: 19 characters for a key of 18, record number 0, and key 3
  // in a set with two keys.
  AddKey(h, 2, 1, IsamKeyStr(std::string(19, 'x')));
  EXPECT_EQ(IsamError, isam::kKeyTooLong);
  AddKey(h, 1, 0, IsamKeyStr("x"));
  EXPECT_EQ(IsamError, isam::kBadRecNo);
  AddKey(h, 3, 1, IsamKeyStr("x"));
  EXPECT_EQ(IsamError, isam::kBadKeyNo);
  CloseFileBlock(h);
  // The file is compared after closing, when anything still held back would have been written.
  EXPECT_EQ(ReadBytes(SetName("lay") + ".IX"), ix) << "refused calls change nothing";
}

TEST_F(BTreeTest, EmptyIndexSearchErrors) {
  // Each operation has its own error for finding nothing, so callers can tell them apart.
  OpenNew({{10, false}});
  std::int32_t rec = 0;
  IsamKeyStr key("A");
  FindKey(h_, 1, rec, key);
  EXPECT_EQ(IsamError, isam::kKeyNotFound);
  SearchKey(h_, 1, rec, key);
  EXPECT_EQ(IsamError, isam::kNoKeyAtOrAfter);
  ClearKey(h_, 1);
  NextKey(h_, 1, rec, key);
  EXPECT_EQ(IsamError, isam::kNoNextKey);
  DeleteKey(h_, 1, 1, key);
  EXPECT_EQ(IsamError, isam::kDeleteKeyNotFound);
}

TEST_F(BTreeTest, DuplicatesFindSearchAndNext) {
  OpenNew({{10, true}});
  // Record 7 is added before 3, yet FindKey gives 3: equal keys are ordered by record number, not
  // by the order of insertion.
  Add(1, "B", 7);
  Add(1, "B", 3);
  Add(1, "C", 1);
  std::int32_t rec = 0;
  FindKey(h_, 1, rec, IsamKeyStr("B"));
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(rec, 3);
  IsamKeyStr key("B");
  // The walk goes on from the item FindKey reached, B with 3, so the next ones are B with 7 and
  // then C.
  const std::pair<std::string, std::int32_t> expected[] = {{"B", 7}, {"C", 1}};
  for (const auto& [k, r] : expected) {
    NextKey(h_, 1, rec, key);
    ASSERT_TRUE(IsamSucceeded);
    EXPECT_EQ(key.str(), k);
    EXPECT_EQ(rec, r);
  }
  NextKey(h_, 1, rec, key);
  EXPECT_EQ(IsamError, isam::kNoNextKey);
  NextKey(h_, 1, rec, key);
  EXPECT_EQ(key.str(), "B") << "after the end NextKey starts again";
  EXPECT_EQ(rec, 3);

  // "BA" lies between B and C. SearchKey moves on to the next key and puts it in the variable,
  // while FindKey further down accepts only an exact match.
  key = "BA";
  SearchKey(h_, 1, rec, key);
  EXPECT_EQ(key.str(), "C");
  EXPECT_EQ(rec, 1);
  key = "D";
  SearchKey(h_, 1, rec, key);
  EXPECT_EQ(IsamError, isam::kNoKeyAtOrAfter);
  FindKey(h_, 1, rec, IsamKeyStr("BB"));
  EXPECT_EQ(IsamError, isam::kKeyNotFound);
  FindKey(h_, 1, rec, IsamKeyStr(""));
  EXPECT_EQ(IsamError, isam::kKeyNotFound);

  // With duplicates allowed, the key and record number together must still be unique. B with 7 is
  // there already, while B with 8 is new.
  AddKey(h_, 1, 7, IsamKeyStr("B"));
  EXPECT_EQ(IsamError, isam::kDuplicateKey);
  Add(1, "B", 8);
  DeleteKey(h_, 1, 9, IsamKeyStr("B"));
  EXPECT_EQ(IsamError, isam::kDeleteKeyNotFound) << "with duplicates the record number must match";
}

TEST_F(BTreeTest, NextKeyRepositionsAfterChanges) {
  OpenNew({{10, false}});
  // Even numbers only, with the record at half the number: key 40 has record 20. The odd numbers
  // are left free for insertions in between.
  for (int i = 1; i <= 100; ++i) Add(1, NumKey(i * 2, 10), i);
  std::int32_t rec = 0;
  IsamKeyStr key(NumKey(40, 10));
  FindKey(h_, 1, rec, key);
  ASSERT_EQ(rec, 20);
  Del(1, NumKey(40, 10), 20);
  // The current item is deleted and 41 takes its place in the order. NextKey must find its way by
  // the last key's value, since a remembered slot in the page would now point at the wrong item.
  Add(1, NumKey(41, 10), 500);
  NextKey(h_, 1, rec, key);
  EXPECT_EQ(key.str(), NumKey(41, 10));
  Del(1, NumKey(41, 10), 500);
  NextKey(h_, 1, rec, key);
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(key.str(), NumKey(42, 10)) << "continues after the deleted key";
  // The key 42 is held by record 21, so another record number does not make it acceptable.
  AddKey(h_, 1, 999, IsamKeyStr(NumKey(42, 10)));
  EXPECT_EQ(IsamError, isam::kDuplicateKey) << "a unique index ignores the record number";
}

TEST_F(BTreeTest, AscendingInsertSplitsRootThirtyOneOneThirtyOne) {
  OpenNew({{30, false}});
  Add(1, NumKey(1), 1);
  FileSetReport first = Check();
  EXPECT_EQ(first.keys[1].pageCount, 1);
  // The first key creates page 1, which is both root and leaf; a left link of 0 means that it has
  // no child.
  EXPECT_EQ(first.keys[1].rootPage, 1);
  EXPECT_EQ(ReadCheckedPage(SetName("b"), 1, 1).left, 0);
  // A page holds 62 items, so the 63rd splits it. The middle key, 32, moves up into the new root
  // on page 3, and 31 keys remain on each side, the upper ones on the new page 2.
  for (int i = 2; i <= 63; ++i) Add(1, NumKey(i), i);
  const FileSetReport report = Check();
  EXPECT_EQ(report.keys[1].rootPage, 3);
  EXPECT_EQ(report.keys[1].numKeys, 63);
  const CheckedPage root = ReadCheckedPage(SetName("b"), 1, 3);
  ASSERT_EQ(root.count, 1);
  EXPECT_EQ(root.items[0].first, NumKey(32));
  // left is the child below the first item, and children[i] is the one after item i.
  EXPECT_EQ(root.left, 1);
  EXPECT_EQ(root.children[0], 2);
  const auto left = PageKeys(1), right = PageKeys(2);
  ASSERT_EQ(left.size(), 31u);
  ASSERT_EQ(right.size(), 31u);
  EXPECT_EQ(left.front(), NumKey(1));
  EXPECT_EQ(left.back(), NumKey(31));
  EXPECT_EQ(right.front(), NumKey(33));
  EXPECT_EQ(right.back(), NumKey(63));
}

TEST_F(BTreeTest, FullLeafRotatesIntoNeighbourBeforeSplitting) {
  OpenNew({{30, false}});
  for (int i = 1; i <= 63; ++i) Add(1, NumKey(i * 100), i);  // [100..3100] 3200 [3300..6300]
  for (int i = 1; i <= 19; ++i) Add(1, NumKey(3300 + i), 100 + i);  // right leaf: 50
  for (int i = 1; i <= 31; ++i) Add(1, NumKey(100 + i), 200 + i);   // left leaf: 62
  // The left leaf already has 62 items, so this one overflows it, but the neighbour has room. 63
  // and 50 items with the separator make 114; one goes back up as separator, and the other 113 are
  // shared as 57 and 56.
  Add(1, NumKey(132), 300);
  const FileSetReport report = Check();
  EXPECT_EQ(report.keys[1].pageCount, 3) << "no split";
  EXPECT_EQ(ReadCheckedPage(SetName("b"), 1, 1).count, 57);
  EXPECT_EQ(ReadCheckedPage(SetName("b"), 1, 2).count, 56);
  // The separator is the left page's 58th item of the combined sequence.
  EXPECT_LT(CheckerCompareKeys(PageKeys(1).back(), PageKeys(3).front()), 0);
  EXPECT_LT(CheckerCompareKeys(PageKeys(3).front(), PageKeys(2).front()), 0);
  // The highest key is still last, so the rotation lost nothing at that end.
  EXPECT_EQ(PageKeys(2).back(), NumKey(6300));
}

TEST_F(BTreeTest, MergeFreesPagesAndEmptyTreeKeepsAllOnChain) {
  OpenNew({{30, false}});
  for (int i = 1; i <= 63; ++i) Add(1, NumKey(i), i);
  Del(1, NumKey(5), 5);  // left leaf 30, right neighbour 31: merge, root emptied
  FileSetReport merged = Check();
  EXPECT_EQ(merged.keys[1].rootPage, 1);
  EXPECT_EQ(merged.keys[1].height, 1);
  EXPECT_EQ(ReadCheckedPage(SetName("b"), 1, 1).count, 62);
  EXPECT_EQ(merged.keys[1].freePages, (std::vector<std::int32_t>{3, 2}));
  // Splitting the full root needs two pages: only the first comes from the
  // free-page chain, the new root from the end, so that one journaled link
  // can undo the call.
  Add(1, NumKey(5), 5);
  const FileSetReport reused = Check();
  EXPECT_EQ(reused.keys[1].pageCount, 4);
  EXPECT_EQ(reused.keys[1].rootPage, 4);
  EXPECT_EQ(reused.keys[1].freePages, (std::vector<std::int32_t>{2}));

  for (int i = 1; i <= 63; ++i) Del(1, NumKey(i), i);
  const FileSetReport empty = Check();
  EXPECT_EQ(empty.keys[1].rootPage, 0);
  EXPECT_EQ(empty.keys[1].numKeys, 0);
  EXPECT_EQ(empty.keys[1].freePages.size(), 4u);

  const std::string before = ReadBytes(SetName("b") + ".IX");
  DeleteKey(h_, 1, 1, IsamKeyStr(NumKey(1)));
  EXPECT_EQ(IsamError, isam::kDeleteKeyNotFound);
  CloseFileBlock(h_);
  EXPECT_EQ(ReadBytes(SetName("b") + ".IX"), before);
  EXPECT_TRUE(JournalClean(SetName("b") + ".DIA"));
}

// A tree of height 3 built and emptied in random order, checked against a
// model: every level splits on the way up and merges on the way down.
TEST_F(BTreeTest, HeightThreeGrowsAndShrinksOnEveryLevel) {
  FaultFiles fast;
  // The test makes 8400 insertions and as many deletions, so the syncs are skipped to keep the
  // time down.
  fast.SetSkipSync(true);
  fast.Install();
  OpenNew({{10, false}, {4, true}});
  // A fixed seed gives the same order on each run, so a failure can be repeated.
  std::mt19937 random(4711);
  std::vector<int> numbers(4200);
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) * 7 + 1;
  std::shuffle(numbers.begin(), numbers.end(), random);
  std::set<std::string> unique;
  std::set<std::pair<std::string, std::int32_t>> dups;
  std::vector<int> heights;
  // The 4200 numbers fall on five letters, 840 on each, so runs of equal keys stretch over many
  // pages and only the record number orders them.
  auto dupKey = [](int n) { return std::string(1, static_cast<char>('A' + n % 5)); };
  // Checks the whole set and notes the height of the first key only when it has changed. The list
  // thus shows the stages of growth and shrinking and not every sample.
  auto recordHeight = [&] {
    const FileSetReport r = Check();
    ASSERT_TRUE(r.ok());
    if (heights.empty() || heights.back() != r.keys[1].height) heights.push_back(r.keys[1].height);
  };
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    Add(1, NumKey(n, 10), n);
    Add(2, dupKey(n), n);
    unique.insert(NumKey(n, 10));
    dups.insert({dupKey(n), n});
    // Check closes and reopens the set, so it runs only for every 700th key and after the last.
    if (i % 700 == 0 || i + 1 == numbers.size()) recordHeight();
  }
  std::shuffle(numbers.begin(), numbers.end(), random);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    Del(1, NumKey(n, 10), n);
    Del(2, dupKey(n), n);
    unique.erase(NumKey(n, 10));
    dups.erase({dupKey(n), n});
    // Near the end each deletion is checked. Otherwise the step from height 1 to 0 would fall
    // between two samples and be missing from the list.
    if (i % 700 == 0 || i + 50 > numbers.size()) recordHeight();
    // Halfway through, with 2099 items left, a walk through the index must give exactly what the
    // model holds, in the same order.
    if (i == 2100) {
      const auto walked = Walk(1);
      ASSERT_EQ(walked.size(), unique.size());
      EXPECT_TRUE(std::equal(walked.begin(), walked.end(), unique.begin(),
                             [](const auto& a, const std::string& b) { return a.first == b; }));
      const auto walkedDups = Walk(2);
      // The set sorts its pairs by key and then by record number, the same order as an index with
      // duplicates.
      EXPECT_TRUE(std::equal(walkedDups.begin(), walkedDups.end(), dups.begin(), dups.end()));
    }
  }
  // Each height appears once on the way up and once on the way down, so no level was skipped or
  // built up again between samples.
  EXPECT_EQ(heights, (std::vector<int>{1, 2, 3, 2, 1, 0}));
  const FileSetReport last = Check();
  // Once the tree is empty, every page ever added to the index must be on the free chain; a
  // smaller number would mean lost pages.
  EXPECT_EQ(static_cast<std::int32_t>(last.keys[1].freePages.size()), last.keys[1].pageCount);
}

}  // namespace
