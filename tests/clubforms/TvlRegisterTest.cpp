// The competition register on a private data folder: its lines, the
// season's limit, adding and cancelling a change through the competition
// dialog, and deleting several competitions, where each one with entries
// asks first and takes its entries out of the season's counters.
#include <gtest/gtest.h>

#include <string>

#include "support/RegisterFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "clubforms/qxTvlReg.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"

namespace {

// Stores competitions through the data layer, opens the register form on them and drives its new,
// change and delete actions as a user would, with scripted answers for the dialogs and boxes they
// raise. Results are checked in the form's lines, in the season's counters and in the files.
// FormCreate must run before the lines are used. Competitions and members pass through the shared
// buffers in Buf, so each helper or test that needs a record fills or reads the buffer first.
class TvlRegisterTest : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    ASSERT_TRUE(ChooseSeason(1));
    MyMsg = "";
  }

  // A competition stored through the data layer, with an individual entry
  // for each member given, counted in the season's counters.
  static std::int32_t AddCompetition(const std::string& date, const std::string& name,
                                     const std::vector<std::int32_t>& members = {}) {
    // Clears the shared buffer first; entries of the previously added competition would otherwise
    // be stored again with this one.
    InitAnmRec();
    Buf::AnmRec.tDatum = date;
    Buf::AnmRec.Tvl = W(name);
    Buf::AnmRec.Arr = "OK Arrangören";
    int slot = 1;
    for (std::int32_t m : members) {
      bool ok = false, eof = false;
      std::int32_t r = m;
      // Loads the member into Buf::MedlRec, from which the names below are copied into the entry.
      GetMedl(RcRtn, "", r, ok, eof);
      persanmRec& e = Buf::AnmRec.persAnm[slot++];
      e.prec = static_cast<std::int16_t>(m);
      e.lastname = Buf::MedlRec.lastname;
      e.firstname = Buf::MedlRec.firstname;
      e.klass = "H21";
      e.avgflag = 1;
      e.avgift = 100;
    }
    // Puts the entries into the season's counters, which a later delete takes out again; left out,
    // the delete would subtract entries that were never added.
    UpdateAnmCounters(nullptr, +1);
    std::int32_t rec = 0;
    AddAnm(true, rec);
    EXPECT_TRUE(IsamSucceeded) << date;
    return rec;
  }

  static int SeasonEntries() {
    int n = 0;
    // Tests compare this sum with an earlier one and not with a number of entries, so it does not
    // matter in how many of the six categories one entry is counted.
    for (int c = 0; c <= 5; ++c) n += Buf::InfoRec.CategoryAnm[Buf::InfoRec.anmval][c].AnmCount;
    return n;
  }
};

TEST(TvlRegLine, DateMarkNameAndOrganiser) {
  struct Case {
    const char* date;
    bool entries;
    const char* tvl;
    const char* arr;
    const char* line;
  };
  const Case cases[] = {
      {"18-05-01", false, "Vårsprinten", "OK Ravinen", "18-05-01   Vårsprinten......... OK Ravinen.........."},
      {"18-05-01A", true, "Natt-KM", "IFK", "18-05-01A X Natt-KM............. IFK................."},
      {"18-05-02", true, "Svealandsmästerskapen lång", "Föreningen Orienteringsvännerna",
       "18-05-02 X Svealandsmästerskape Föreningen Orienteri"},
  };
  for (const Case& c : cases) {
    AnmRec a{};
    a.tDatum = c.date;
    a.Tvl = W(c.tvl);
    a.Arr = W(c.arr);
    // Name and organiser each fill exactly 20 places, padded with dots or cut off, so
    // "Svealandsmästerskapen lång" ends after "Svealandsmästerskape". The mark is an X or a blank
    // with a space on either side.
    EXPECT_EQ(TvlRegLine(a, c.entries), W(c.line)) << c.date;
  }
  AnmRec plain{}, lettered{};
  plain.tDatum = "18-05-01";
  lettered.tDatum = "18-05-01A";
  // The letter is not absorbed by padding: 8 + 3 + 20 + 1 + 20 = 52 characters without it, 53 with
  // it.
  EXPECT_EQ(TvlRegLine(lettered, false).size(), TvlRegLine(plain, false).size() + 1);
}

TEST_F(TvlRegisterTest, ListsCompetitionsMarkingThoseWithEntries) {
  const std::int32_t m = AddMember("Berg", "Anna");
  const std::int32_t a = AddCompetition("18-06-10", "Sommar");
  const std::int32_t b = AddCompetition("18-04-01", "Vår", {m});
  TqxTvlRegForm form(nullptr);
  form.FormCreate();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("tävlingsregister"));
  ASSERT_EQ(form.LineCount(), 2);
  // The April competition was added last but comes first, so the lines follow the date and not the
  // order of entry.
  EXPECT_EQ(form.LineRec(0), b);
  EXPECT_EQ(form.LineRec(1), a);
  // Eleven characters are the date's eight plus the mark with its two spaces.
  EXPECT_EQ(form.LineText(0).substr(0, 11), "18-04-01 X ");
  EXPECT_EQ(form.LineText(1).substr(0, 11), "18-06-10   ");
}

TEST_F(TvlRegisterTest, DeletingAsksForEachCompetitionWithEntriesAndUncountsThem) {
  const std::int32_t m1 = AddMember("Berg", "Anna");
  const std::int32_t m2 = AddMember("Ek", "Bo");
  const std::int32_t empty = AddCompetition("18-04-01", "Tom");
  const std::int32_t kept = AddCompetition("18-05-01", "Kvar", {m1});
  const int countedBefore = SeasonEntries();
  const std::int32_t gone = AddCompetition("18-06-01", "Borta", {m1, m2});
  // Gives the last counter check its meaning: had the third competition not raised the count,
  // equality afterwards would prove nothing.
  ASSERT_GT(SeasonEntries(), countedBefore);
  TqxTvlRegForm form(nullptr);
  form.FormCreate();
  for (int row = 0; row < form.LineCount(); ++row) form.SelectLine(row, true);
  // Answers are used in line order. The April competition has no entries and asks nothing, so No
  // falls to the one in May and Yes to the one in June.
  script_.box(101, platform::kIdNo).box(101, platform::kIdYes);
  EXPECT_EQ(form.EraseEntry(), 1);
  script_.finish();
  ASSERT_EQ(form.LineCount(), 1);
  EXPECT_EQ(form.LineRec(0), kept);
  EXPECT_FALSE(form.LineSelected(0));
  EXPECT_EQ(EUsedRecs(AnmFile), 1);
  EXPECT_EQ(SeasonEntries(), countedBefore);  // the deleted competition's entries are out
  EXPECT_NE(form.LineRec(0), empty);
  EXPECT_NE(form.LineRec(0), gone);
}

TEST_F(TvlRegisterTest, RefusesTheCompetitionBeyondTheSeasonsLimit) {
  for (int i = 0; i < kMaxAnm - 1; ++i) {
    // Spreads the competitions over unique keys, 18 days to each month number: i = 0 gives
    // 18-10-10 and i = 198 gives 18-21-10. Month 21 is no real month, but these records bypass the
    // dialog and its date check.
    const std::string day = std::to_string(10 + i % 18);
    const std::string month = std::to_string(10 + i / 18);
    AddCompetition("18-" + month + "-" + day, "T" + std::to_string(i));
  }
  {
    TqxTvlRegForm form(nullptr);
    form.FormCreate();
    EXPECT_EQ(form.LineCount(), kMaxAnm - 1);
    // Cancelled at once, so opening the dialog adds nothing and the file stays one short of the
    // limit.
    script_.cancelDialog("TtvlDlg");
    form.newbtnClick();  // 199: the dialog opens
    script_.finish();
  }
  // The loop never gets past day 27, so this key cannot collide with one of its own.
  AddCompetition("18-12-31", "Sista");
  TqxTvlRegForm form(nullptr);
  form.FormCreate();
  form.newbtnClick();  // 200: refused without a dialog
  EXPECT_EQ(platform::QStringToW1252(form.StatusText()), RegisterFullText());
  EXPECT_EQ(script_.beeps().size(), 1u);
  EXPECT_EQ(EUsedRecs(AnmFile), kMaxAnm);
}

TEST_F(TvlRegisterTest, CancelledChangePutsTheDateKeyBack) {
  const std::int32_t rec = AddCompetition("18-05-01", "Vår");
  TqxTvlRegForm form(nullptr);
  form.FormCreate();
  form.SelectLine(0, true);
  script_.cancelDialog("TtvlDlg", [](QDialog& d) {
    EXPECT_FALSE(AnmKeyExists("18-05-01"));  // out while the dialog runs
    uiscript::Type(d, "edTvl", "Höst");
  });
  form.changebtnClick();
  script_.finish();
  EXPECT_TRUE(AnmKeyExists("18-05-01"));
  std::int32_t r = rec;
  bool ok = false, eof = false;
  GetAnm(RcRtn, "", r, ok, eof);
  ASSERT_TRUE(ok);
  // The name typed before the cancel must be gone from the stored record, and the check below
  // wants the form's line to agree with it.
  EXPECT_EQ(Buf::AnmRec.Tvl.str(), W("Vår"));
  EXPECT_EQ(form.LineText(0), TvlRegLine(Buf::AnmRec, false));
}

TEST_F(TvlRegisterTest, AChangeOverAStaleEmptyTeamLinkFreesItsTeamSlotOnce) {
  // A competition whose team record was emptied behind its back: the link
  // must be dropped on disk before the change protocol re-reads it, or OK
  // frees the slot a second time and two competitions later share it.
  InitAnmRec();
  Buf::AnmRec.tDatum = "18-05-01";
  Buf::AnmRec.Tvl = "Stafetten";
  Buf::LagRec.L[1].count = 1;
  Buf::LagRec.L[1].text = "A-laget";
  // Run after L[1] is filled and before AddAnm, so the team totals are in step when the teams are
  // stored.
  SumLagTotals();
  std::int32_t a = 0;
  AddAnm(true, a);
  ASSERT_TRUE(IsamSucceeded);
  const std::int32_t link = Buf::AnmRec.laganm;
  ASSERT_GT(link, 0);
  ::LagRec empty{};
  // Overwrites the team record directly in its file, which leaves the competition's link pointing
  // at a record without teams.
  EPutRec(LagFile, link, empty);

  TqxTvlRegForm form(nullptr);
  form.FormCreate();
  form.SelectLine(0, true);
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Type(d, "edTvl", "Stafetten 2");
    uiscript::Click(d, "BitBtn1");
  });
  form.changebtnClick();
  script_.finish();
  auto raw = [](std::int32_t rec) {
    ::AnmRec r;
    EGetRec(AnmFile, rec, r);
    return r;
  };
  EXPECT_EQ(raw(a).Tvl.str(), "Stafetten 2");
  EXPECT_EQ(+raw(a).laganm, 0);
  EXPECT_EQ(EUsedRecs(LagFile), 0);

  // Two competitions with teams get two team records of their own.
  std::int32_t links[2] = {};
  // This is where a slot freed twice would show: both additions would be handed the same team
  // record, and the links would be equal.
  for (int i = 0; i < 2; ++i) {
    InitAnmRec();
    Buf::AnmRec.tDatum = i == 0 ? "18-06-01" : "18-06-02";
    Buf::LagRec.L[1].count = 1;
    Buf::LagRec.L[1].text = i == 0 ? "B-laget" : "C-laget";
    SumLagTotals();
    std::int32_t rec = 0;
    AddAnm(true, rec);
    ASSERT_TRUE(IsamSucceeded);
    links[i] = Buf::AnmRec.laganm;
  }
  EXPECT_GT(links[0], 0);
  EXPECT_GT(links[1], 0);
  EXPECT_NE(links[0], links[1]);
  EXPECT_EQ(EUsedRecs(LagFile), 2);
  // The first competition must not have picked up a link again while the freed slot was given to
  // another.
  EXPECT_EQ(+raw(a).laganm, 0);
}

TEST_F(TvlRegisterTest, EntryPointNeedsTheSeasonFiles) {
  // Answers the one form that opens while the season files are open; the same call after they are
  // closed must return without showing anything.
  script_.dialog("qxTvlRegForm");
  ShowTvlRegister(nullptr);
  script_.finish();
  CloseAnmFiles();
  ASSERT_FALSE(AnmOpen);
  ShowTvlRegister(nullptr);  // any dialog now would fail the script
}

}  // namespace
