// The competition dialog's rules without the window: the date key test,
// the date shown, fees, the web address and the entry buttons.
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "clubforms/TvlFormRules.h"
#include "platform/CodePage.h"

namespace {

TEST(TvlFormRules, DateKeyIsCheckedAndTheNextLitteraProposed) {
  const std::set<std::string> taken = {"04-12-31", "04-12-31A", "05-01-01Z"};
  auto exists = [&](std::string_view k) { return taken.count(std::string(k)) != 0; };
  struct Case {
    const char* typed;
    TvlDateCheck::Result result;
    const char* key;
    const char* proposal;
  } cases[] = {
      {"2004-12-30", TvlDateCheck::Ok, "04-12-30", ""},
      {"2004-12-31", TvlDateCheck::Exists, "04-12-31", "2004-12-31A"},
      {"2004-12-31a", TvlDateCheck::Exists, "04-12-31A", "2004-12-31B"},
      {"2004-12-31B ", TvlDateCheck::Ok, "04-12-31B", ""},
      {"2005-01-01Z", TvlDateCheck::Exists, "05-01-01Z", "2005-01-01"},  // no letter after Z
      {"2004-12-31AB", TvlDateCheck::Malformed, "", ""},
      {"04-12-31", TvlDateCheck::Malformed, "", ""},
      {"2027-02-30", TvlDateCheck::Malformed, "", ""},  // no such day
      {"2027-02-29A", TvlDateCheck::Malformed, "", ""},
      {"2024-02-29", TvlDateCheck::Ok, "24-02-29", ""},
      {"2027-13-01", TvlDateCheck::Malformed, "", ""},
      {"2027-00-00", TvlDateCheck::Ok, "27-00-00", ""},  // a fresh competition's unset date
  };
  for (const Case& c : cases) {
    const TvlDateCheck r = CheckTvlDate(c.typed, exists);
    EXPECT_EQ(r.result, c.result) << c.typed;
    EXPECT_EQ(r.key, c.key) << c.typed;
    EXPECT_EQ(r.proposal, c.proposal) << c.typed;
  }
  EXPECT_EQ(CheckTvlDate("2004-12-31", exists).message,
            W("Tävlingsdatumet finns redan registrerad. \"04-12-31\" Måste vara unik, lägg till littera."));
  EXPECT_EQ(CheckTvlDate("31/12", exists).message.rfind(W("fel på"), 0), 0u);
}

TEST(TvlFormRules, DeadlinesAndWeekdaysFollowTheCalendar) {
  struct Case { const char* typed; bool reads; const char* dayUtf8; } cases[] = {
      {"", true, "Fredag "},            {"2027-01-03", true, "Söndag "},
      {"2027-02-30", false, "Fredag "}, {"2027-05-00", true, "Fredag "},
      {"2027-00-00", true, "Fredag "},  {"2027-1-3", false, "Fredag "},
      {"3 jan", false, "Fredag "},      {"2024-02-29", true, "Torsdag"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeadlineDateReads(c.typed), c.reads) << c.typed;
    // The weekday is the date's own; an unset or bad date keeps the shown day.
    EXPECT_EQ(TvlDayFor(c.typed, W("Fredag ")), W(c.dayUtf8)) << c.typed;
  }
}

TEST(TvlFormRules, StoredDateIsShownWithItsCentury) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {{"98-01-05", "1998-01-05"}, {"85-06-01A", "1985-06-01A"}, {"04-12-31", "2004-12-31"},
               {"79-01-01", "2079-01-01"}, {"", "20"}};
  // The century turns somewhere between 79 and 85: "79" becomes 2079 and "85" becomes 1985. An
  // empty date gives "20", ready for the rest of the year to be typed.
  for (const Case& c : cases) EXPECT_EQ(TvlDateEditText(c.stored), c.shown) << c.stored;
}

TEST(TvlFormRules, FeesAreShownWholeAndReadLocaleFree) {
  // No fee shows as an empty field, and reading an empty field back gives Empty rather than the
  // number 0.
  EXPECT_EQ(TvlFeeText(0), "");
  EXPECT_EQ(TvlFeeText(150), "150");
  EXPECT_EQ(TvlFeeText(12.5), "12");  // halves to even
  EXPECT_EQ(TvlFeeText(13.5), "14");
  struct Case {
    const char* text;
    FeeRead read;
    double value;
  } cases[] = {{"", FeeRead::Empty, 0},      {"   ", FeeRead::Empty, 0},  {"120", FeeRead::Number, 120},
               {" 12.50", FeeRead::Number, 12.5}, {"12,50", FeeRead::Bad, 0}, {"nan", FeeRead::Bad, 0},
               {"inf", FeeRead::Bad, 0},      {"1e3", FeeRead::Bad, 0},     {"12kr", FeeRead::Bad, 0}};
  for (const Case& c : cases) {
    // Starts from a value no case expects, so a Number result that never wrote v is caught. For
    // Empty and Bad the content of v is not checked.
    double v = -1;
    EXPECT_EQ(ReadTvlFee(c.text, v), c.read) << c.text;
    if (c.read == FeeRead::Number) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(TvlFormRules, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* typed;
    const char* url;  // nullptr: refused
  } cases[] = {
      {"www.ok-skogen.se", "http://www.ok-skogen.se"},
      {"WWW.ok.se/inbjudan", "http://www.ok.se/inbjudan"},
      {"https://eventor.example/tävling?id=5", "https://eventor.example/t%C3%A4vling?id=5"},
      {"http://ok.se", "http://ok.se"},
      {"file:///etc/passwd", nullptr},
      {"/usr/bin/xterm", nullptr},
      {"ok.desktop", nullptr},
      {"javascript:alert(1)", nullptr},
      {"mailto:kansli@ok.se", nullptr},
      {"ftp://ok.se", nullptr},
      {"http://", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::string url;
    // The address goes in as Windows-1252 and comes out as percent-encoded UTF-8: "ä" is one byte
    // on the way in and %C3%A4 on the way out. The host is also put in lower case.
    const bool ok = OrganiserWebAddress(W(c.typed), url);
    EXPECT_EQ(ok, c.url != nullptr) << c.typed;
    if (c.url) {
      EXPECT_EQ(url, c.url) << c.typed;
    }
  }
}

TEST(TvlFormRules, OneKindOfEntriesEnablesItsOwnButton) {
  struct Case {
    int teams, individuals;
    bool anmal, tabell, lag;
  } cases[] = {{0, 0, true, true, true}, {3, 0, false, false, true}, {0, 2, true, true, false}};
  // The two kinds differ: team entries shut off the badge table along with the individual button,
  // whereas individual entries shut off only the team button.
  for (const Case& c : cases) {
    const TvlEntryButtons b = TvlButtonsFor(c.teams, c.individuals);
    EXPECT_EQ(b.anmal, c.anmal);
    EXPECT_EQ(b.tabell, c.tabell);
    EXPECT_EQ(b.lag, c.lag);
  }
}

}  // namespace
