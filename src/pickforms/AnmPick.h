// The competition pick list: the competitions of the current season,
// chosen by date and entries and put in one of five date orders.
//
//   skod 0  key order (competition date)
//        1  club's entry deadline, then competition date
//        2  organiser's entry deadline, then competition date
//        3  late-entry deadline, then competition date
//        4  only competitions dated today or earlier; past ones by date
//        5  competition date, then the organiser's entry deadline
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"
#include "sharedforms/EPick.h"

// The competition's date with its century taken from the late-entry
// deadline ("2018-05-12"; "18-05-12" when that deadline is empty).
std::string AnmFullDate(const AnmRec& anm);
// The date-order key of a competition for skod 1..5 (today: YYYY-MM-DD);
// everything before its first digit dropped.
std::string AnmDateOrderKey(const AnmRec& anm, int skod, std::string_view today);
// Drops everything before the first digit; without a digit before the last
// character only the last character remains.
std::string FromFirstDigit(std::string_view key);
// Today as YYYY-MM-DD from the installed clock.
std::string TodayText();

class TAnmPick : public TEPick {
 public:
  // Stores the settings, collects the competitions and runs the dialog.
  void InitA(QWidget* AOwner, std::string_view Aname, bool amulti, bool Adatum, bool Axonly, std::int32_t Askod);

  void InitTheListData() override;
  std::string FormPickStr() override;
  void FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                  bool& FileEnd) override;

  bool datum = false;
  bool xonly = false;
  std::int32_t skod = 0;

 private:
  void ApplyDateOrder(const std::string& today);
};
