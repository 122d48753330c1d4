// A season for the competition reports, on top of the report fixture
// (today is 2024-03-05):
//
//   "24-02-10"  OK Alfa    held: placings, badges, result codes, an entry
//                          of Dora, deleted since, whose record number Eva got
//   "24-03-05a" IK Beta    today, the day's second competition: results;
//                          plusgiro
//   "24-04-20"  Gamma SK   future: relay teams (one placed) beside an
//                          individual entry
//   "24-05-15"  Delta OK   future: licence numbers, invoice, extras, a member
//                          without number, a class other than the member's,
//                          an entry without fee category, Dora's entry, list
//                          fees, the "vakthund" mark
//   "24-06-01"  Epsilon IF future, no entries
//
// The club's own entry deadline is 2024-01-05 for the first three and
// 2024-04-26 for the last two.
//
// Competitions are picked in the real pick dialog, answered by the script.
#pragma once

#include "ReportFixture.h"

#include <functional>
#include <string>
#include <vector>

class SeasonTest : public ReportTest {
 protected:
  void SetUp() override;

  // A competition of the season: date, organiser, its deadlines and
  // address filled in, then edit changes it; its sums are counted.
  std::int32_t AddTvl(const std::string& tDatum, const std::string& arr,
                      const std::function<void(AnmRec&, LagRec&)>& edit);
  // The pick dialog's next appearance chooses the lines of these
  // organisers (every line when empty).
  void PickTvl(std::vector<std::string> organisers = {});
  // The lines the last pick dialog offered.
  std::vector<std::string> offered;

  std::int32_t anna = 0, bo = 0, cia = 0, nils = 0, eva = 0;
  bool reused = false;  // Eva got the deleted member's record number
};

// The entry with a placing or result code, a badge level and times.
persanmRec Result(persanmRec e, TPlatsStatus plats, std::uint8_t mark, std::int32_t ltid = 0,
                  std::int32_t segrtid = 0);

// The texts drawn from the first one equal to `from` (inclusive) up to the
// first one equal to `to` (exclusive; to the end when empty).
std::vector<std::string> Slice(const std::vector<std::string>& texts, const std::string& from,
                               const std::string& to = "");
