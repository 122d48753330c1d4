// The in-memory sort: byte order of Windows-1252 keys, the order in which
// its own quicksort leaves equal keys, nesting and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Esort.h"
#include "support/UiScript.h"

namespace {

struct Item {
  std::int32_t rec;
  std::string key;
};

// Sorts the items in one level and returns them in the order read back.
std::vector<Item> SortAll(const std::vector<Item>& items) {
  EXPECT_TRUE(SortInit(static_cast<std::int32_t>(items.size())));
  for (const Item& it : items) {
    TSortElem e{};
    e.RecNo = it.rec;
    e.Key = it.key;
    SortAdd(e);
  }
  SortRun();
  std::vector<Item> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    TSortElem e{};
    SortGet(e);
    out.push_back({e.RecNo, e.Key.str()});
  }
  SortDone();
  return out;
}

std::vector<std::string> Keys(const std::vector<Item>& items) {
  std::vector<std::string> keys;
  for (const Item& it : items) keys.push_back(it.key);
  return keys;
}

std::vector<std::int32_t> Recs(const std::vector<Item>& items) {
  std::vector<std::int32_t> recs;
  for (const Item& it : items) recs.push_back(it.rec);
  return recs;
}

}  // namespace

TEST(Esort, OrdersByUnsignedWindows1252Bytes) {
  struct Case {
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      {{"b", "a", "B", "\xC4"}, {"B", "a", "b", "\xC4"}},
      // Bytes 128..159 (here the euro sign and the low quotation mark) sort by
      // their byte, before the no-break space and the letters above it, where
      // an order by Unicode code points would put them last.
      {{"\xA0", "\x80", "Z", "\x82", "\xE5", "\x9F"}, {"Z", "\x80", "\x82", "\x9F", "\xA0", "\xE5"}},
      // A prefix comes before the longer key; the empty key first.
      {{"abc", "ab", "", "abd", "a"}, {"", "a", "ab", "abc", "abd"}},
      // Ö (D6) sorts after z: no locale or case folding takes part.
      {{"\xD6stra", "zeta", "Zeta", "\xF6" "a"}, {"Zeta", "zeta", "\xD6stra", "\xF6" "a"}},
  };
  for (const Case& c : cases) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < c.in.size(); ++i) items.push_back({static_cast<std::int32_t>(i + 1), c.in[i]});
    EXPECT_EQ(Keys(SortAll(items)), c.out);
  }
}

TEST(Esort, EqualKeysEndWhereTheQuicksortLeavesThem) {
  // The record number is no tie-breaker and the sort is not stable.
  struct Case {
    std::vector<Item> in;
    std::vector<std::int32_t> recs;
  };
  const Case cases[] = {
      {{{1, "x"}, {2, "x"}, {3, "x"}}, {3, 2, 1}},
      {{{1, "b"}, {2, "a"}, {3, "b"}, {4, "a"}, {5, "b"}, {6, "a"}, {7, "c"}}, {4, 6, 2, 1, 5, 3, 7}},
      {{{1, "k"}, {2, "k"}, {3, "k"}, {4, "k"}, {5, "k"}, {6, "k"},
        {7, "k"}, {8, "k"}, {9, "k"}, {10, "k"}, {11, "k"}, {12, "k"}},
       {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(Recs(SortAll(c.in)), c.recs);
}

TEST(Esort, SmallLevelsAndReadingPastTheEnd) {
  EXPECT_TRUE(SortAll({}).empty());
  const std::vector<Item> one = SortAll({{42, "solo"}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].rec, 42);
  EXPECT_EQ(one[0].key, "solo");

  ASSERT_TRUE(SortInit(2));
  TSortElem e{};
  e.RecNo = 5;
  e.Key = "b";
  SortAdd(e);
  e.RecNo = 6;
  e.Key = "a";
  SortAdd(e);
  e.RecNo = 7;
  SortAdd(e);  // beyond the capacity: ignored
  SortRun();
  SortGet(e);
  EXPECT_EQ(e.RecNo, 6);
  SortGet(e);
  EXPECT_EQ(e.RecNo, 5);
  SortGet(e);  // one more than were added
  EXPECT_EQ(e.RecNo, 0);
  EXPECT_TRUE(e.Key.empty());
  SortDone();
  EXPECT_EQ(SortDepth(), 0);
}

TEST(Esort, LevelsNestWithoutDisturbingEachOther) {
  ASSERT_TRUE(SortInit(3));
  TSortElem e{};
  e.RecNo = 1;
  e.Key = "outer-b";
  SortAdd(e);
  EXPECT_EQ(Keys(SortAll({{1, "z"}, {2, "y"}})), (std::vector<std::string>{"y", "z"}));
  e.RecNo = 2;
  e.Key = "outer-a";
  SortAdd(e);
  SortRun();
  SortGet(e);
  EXPECT_EQ(e.Key, "outer-a");
  SortGet(e);
  EXPECT_EQ(e.Key, "outer-b");
  SortDone();
  SortDone();  // with no level open: nothing happens
  EXPECT_EQ(SortDepth(), 0);
}

TEST(Esort, RefusalsLeaveOtherLevelsAlone) {
  UiScript script;
  script.boxWithText("Antal element f\xC3\xB6r stort! Max: 8192", platform::kIdOk)
      .boxWithText("F\xC3\xB6r m\xC3\xA5nga olika sorteringar", platform::kIdOk);
  MyMsg = "";
  EXPECT_FALSE(SortInit(8193));
  EXPECT_EQ(MyMsg.str(), "Antal element f\xF6r stort! Max: 8192");
  SortAdd(TSortElem{});  // a refused level takes nothing
  SortRun();
  TSortElem e{};
  SortGet(e);
  EXPECT_EQ(e.RecNo, 0);
  SortDone();
  EXPECT_EQ(SortDepth(), 0);

  // Five levels open; a sixth is refused, and the SortDone its caller owes
  // must not pop the fifth caller's level.
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(SortInit(1));
  e.RecNo = 55;
  e.Key = "fifth";
  SortAdd(e);
  EXPECT_FALSE(SortInit(1));
  EXPECT_EQ(MyMsg.str(), "F\xF6r m\xE5nga olika sorteringar p\xE5g\xE5" "ende under samma tid. Max: 5");
  SortAdd(TSortElem{});
  SortDone();
  SortRun();
  SortGet(e);
  EXPECT_EQ(e.RecNo, 55);
  for (int i = 1; i <= 5; ++i) SortDone();
  EXPECT_EQ(SortDepth(), 0);
  script.finish();
}
