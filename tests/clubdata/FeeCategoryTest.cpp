// Member-fee category counting and the suspension of the member filters.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMiscCategories.h"

namespace {

// A new club's categories: 5 is "ZZ", 1..4 unnamed, nothing counted.
InfoRec NewClub() {
  InfoRec info;
  // Zeroes the bytes between the fields as well as the fields, since SameBytes compares the whole
  // record as raw memory. The cast to void* marks the raw write to a class type as deliberate.
  std::memset(static_cast<void*>(&info), 0, sizeof info);
  info.Category[5].Name = "ZZ";
  return info;
}

MedlRec Member(const std::string& code) {
  MedlRec m;
  std::memset(static_cast<void*>(&m), 0, sizeof m);
  m.avgkod = code;
  return m;
}

// "+I" adds a member with code I, "-I" removes one, "+" and "-" use the
// empty code.
void Apply(InfoRec& info, const std::vector<std::string>& steps) {
  for (const std::string& s : steps) {
    // For "+" or "-" alone, substr(1) gives the empty code. A step must hold at least its sign:
    // substr(1) throws std::out_of_range on an empty string.
    const MedlRec m = Member(s.substr(1));
    if (s[0] == '+')
      AddMedlToCategory(info, m);
    else
      RemoveMedlFromCategory(info, m);
  }
}

struct CountCase {
  const char* what;
  std::vector<std::string> steps;
  std::vector<std::string> names;  // categories 1..5
  std::vector<int> counts;         // categories 0..5
};

TEST(FeeCategory, CountsAndNamesFollowTheMembers) {
  const std::vector<CountCase> cases = {
      {"a new code names the first free category", {"+I"}, {"I", "", "", "", "ZZ"}, {1, 1, 0, 0, 0, 0}},
      {"a known code counts in its category", {"+ZZ", "+I", "+ZZ"}, {"I", "", "", "", "ZZ"}, {3, 1, 0, 0, 0, 2}},
      {"a code without room counts in category 5",
       {"+I", "+J", "+K", "+L", "+M"}, {"I", "J", "K", "L", "ZZ"}, {5, 1, 1, 1, 1, 1}},
      {"an empty code counts unnamed", {"+", "+"}, {"", "", "", "", "ZZ"}, {2, 2, 0, 0, 0, 0}},
      // The empty-code members keep their category: a new code takes the
      // next free one instead of renaming theirs.
      {"a new code leaves the empty-code category alone",
       {"+", "+I", "-"}, {"", "I", "", "", "ZZ"}, {1, 0, 1, 0, 0, 0}},
      {"removing never goes below zero",
       {"+I", "-I", "-I", "-Q", "-"}, {"I", "", "", "", "ZZ"}, {0, 0, 0, 0, 0, 0}},
      {"a category emptied keeps its code", {"+I", "+J", "-I", "+K"}, {"I", "J", "K", "", "ZZ"},
       {2, 0, 1, 1, 0, 0}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    InfoRec info = NewClub();
    Apply(info, c.steps);
    // names has no entry for the total, so category i is at i - 1, while counts starts with
    // category 0 and needs no shift.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(info.Category[i].Name.str(), c.names[i - 1]) << "category " << i;
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(int{info.Category[i].Count}, c.counts[i]) << "category " << i;
  }
}

TEST(FeeCategory, FindAndFreeSlot) {
  InfoRec info = NewClub();
  EXPECT_EQ(FindMedlCategory(info, Member("ZZ")), 5);
  EXPECT_EQ(FindMedlCategory(info, Member("Z")), 0);  // the whole code must match
  // An empty code matches the first unnamed category, which is 1 in a new club; 0 would mean not
  // found.
  EXPECT_EQ(FindMedlCategory(info, Member("")), 1);
  EXPECT_EQ(FreeCategorySlot(info), 1);
  // A slot is free only while it has neither a name nor members, so a count alone takes category 1
  // out of the search.
  info.Category[1].Count = 2;  // empty-code members
  EXPECT_EQ(FreeCategorySlot(info), 2);
  // The names alone occupy 2..4, although their counts are still zero; with no slot left the
  // result is -1.
  for (int i = 2; i <= 4; ++i) info.Category[i].Name = "A";
  EXPECT_EQ(FreeCategorySlot(info), -1);
}

TEST(FeeCategory, FeeSumsAndTotalsStayInStep) {
  InfoRec info = NewClub();
  info.Category[1].Name = "I";
  info.Category[1].medlavg = 300;
  info.Category[5].medlavg = 150;
  // Each member adds the fee of its category to that category's sum and to the total: 3 * 300 =
  // 900 and 1 * 150 = 150, together 1050.
  Apply(info, {"+I", "+I", "+I", "+ZZ"});
  EXPECT_DOUBLE_EQ(double{info.Category[1].sumavg}, 900);
  EXPECT_DOUBLE_EQ(double{info.Category[5].sumavg}, 150);
  EXPECT_DOUBLE_EQ(double{info.Category[0].sumavg}, 1050);
  EXPECT_EQ(int{info.Category[0].Count}, 4);

  // One fee of 300 leaves both sums: 900 becomes 600 and 1050 becomes 750.
  Apply(info, {"-I"});
  EXPECT_DOUBLE_EQ(double{info.Category[1].sumavg}, 600);
  EXPECT_DOUBLE_EQ(double{info.Category[0].sumavg}, 750);
  EXPECT_EQ(int{info.Category[0].Count}, 3);

  // The first removal takes 150 and one member off the total, 750 to 600 and 3 to 2. The second
  // must leave the total alone too, or it would drift from the sum of the categories.
  Apply(info, {"-ZZ", "-ZZ"});  // the second finds nobody left to uncount
  EXPECT_EQ(int{info.Category[5].Count}, 0);
  EXPECT_DOUBLE_EQ(double{info.Category[5].sumavg}, 0);
  EXPECT_DOUBLE_EQ(double{info.Category[0].sumavg}, 600);
  EXPECT_EQ(int{info.Category[0].Count}, 2);
}

// The overloads without arguments work on Buf::InfoRec and Buf::MedlRec, so both must be filled
// before the call.
TEST(FeeCategory, ProgramWideBuffersAreUsed) {
  Buf::InfoRec = NewClub();
  Buf::MedlRec = Member("I");
  AddMedlToCategory();
  EXPECT_EQ(FindMedlCategory(), 1);
  EXPECT_EQ(int{Buf::InfoRec.Category[1].Count}, 1);
  RemoveMedlFromCategory();
  EXPECT_EQ(int{Buf::InfoRec.Category[1].Count}, 0);
  // Category 1 has no members left but keeps the name "I", so the next free slot is 2.
  EXPECT_EQ(FreeCategorySlot(), 2);
}

// ---------------------------------------------------------------- filters

// A club whose filter and sort settings are all set.
InfoRec FilteredClub() {
  InfoRec info = NewClub();
  info.SortO = 0;
  info.persfilter = ">85";
  for (int i = 1; i <= 5; ++i) {
    // Odd categories get filter 1 and even indexes get xfilter 1, so mixing up the two arrays on
    // restore would show.
    info.Category[i].filter = static_cast<std::uint8_t>(i % 2);
    info.xfilter[i] = static_cast<std::uint8_t>((i + 1) % 2);
  }
  // Every sort field is nonzero, with 3, 6 and 9 negative, so a cleared field can be told from a
  // kept one and a lost sign is noticed.
  for (int i = 1; i <= 10; ++i) info.SortOrdn[i] = static_cast<std::int8_t>(i % 3 == 0 ? -i : i);
  return info;
}

bool SameBytes(const InfoRec& a, const InfoRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Leaves out SortOrdn, because whether the sort fields are cleared depends on the mode.
void ExpectFiltersOff(const InfoRec& info) {
  EXPECT_EQ(info.SortO, 1);
  EXPECT_TRUE(info.persfilter.empty());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(info.Category[i].filter, 0);
    EXPECT_EQ(info.xfilter[i], 0);
  }
}

TEST(Filters, SuspendSwitchesOffAndRestorePutsEverythingBack) {
  struct Case {
    int mode;
    bool keyOrder;
  };
  // Modes 1 and 2 also zero sort fields 1..10; modes 0 and 3 leave them as they were.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.mode);
    const InfoRec before = FilteredClub();
    Buf::InfoRec = before;
    SuspendFilters(c.mode);
    ExpectFiltersOff(Buf::InfoRec);
    for (int i = 1; i <= 10; ++i)
      EXPECT_EQ(Buf::InfoRec.SortOrdn[i], c.keyOrder ? 0 : before.SortOrdn[i]) << "sort field " << i;
    // A report may change single settings for its own pick list.
    Buf::InfoRec.xfilter[1] = 1;
    Buf::InfoRec.SortO = 0;
    // Restoring must also undo changes made while suspended: xfilter[1] was 0 in FilteredClub and
    // is 1 by now.
    RestoreFilters();
    EXPECT_TRUE(SameBytes(Buf::InfoRec, before));
    EXPECT_FALSE(FiltersSuspended());
  }
}

TEST(Filters, GuardRestoresOnEveryPath) {
  const InfoRec before = FilteredClub();
  Buf::InfoRec = before;
  try {
    // Unwinding destroys the guard before the handler is entered, so the settings are back once
    // the exception is caught.
    SuspendedFilters guard(1);
    ExpectFiltersOff(Buf::InfoRec);
    throw std::runtime_error("print failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(SameBytes(Buf::InfoRec, before));

  // Covers the two ordinary ways out, an early return and the end of the scope; both run the
  // guard's destructor.
  auto report = [](bool cancelled) {
    SuspendedFilters guard(0);
    if (cancelled) return;  // the pick list was cancelled
    Buf::InfoRec.xfilter[1] = 1;
  };
  report(true);
  EXPECT_TRUE(SameBytes(Buf::InfoRec, before));
  report(false);
  EXPECT_TRUE(SameBytes(Buf::InfoRec, before));
}

TEST(Filters, NestedSuspensionKeepsTheUsersSettings) {
  const InfoRec before = FilteredClub();
  Buf::InfoRec = before;
  {
    SuspendedFilters outer(0);
    {
      // The inner guard starts when the filters are already off. It must neither save that state
      // over the user's settings nor restore them when it ends, as the outer run still needs them
      // off.
      SuspendedFilters inner(1);
    }
    // Still suspended for the outer run; nothing of the user's was lost.
    EXPECT_TRUE(FiltersSuspended());
    ExpectFiltersOff(Buf::InfoRec);
  }
  EXPECT_TRUE(SameBytes(Buf::InfoRec, before));
}

TEST(Filters, RestoreWithoutSuspensionChangesNothing) {
  Buf::InfoRec = FilteredClub();
  SuspendFilters(1);
  // This call ends the suspension, so the saved settings no longer apply. If the later stray call
  // used them again, persfilter would go from "<90" back to ">85".
  RestoreFilters();
  Buf::InfoRec.persfilter = "<90";  // the user changes the filter afterwards
  const InfoRec now = Buf::InfoRec;
  RestoreFilters();  // a stray call must not bring back the old settings
  EXPECT_TRUE(SameBytes(Buf::InfoRec, now));
}

}  // namespace
