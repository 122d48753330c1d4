// The club and season choice of the main window, the enabled state of its
// menu items and tool buttons, and the data status line.
//
// The data state lives in the club data layer (DbOk, MedlOpen, AnmOpen,
// CurrentClub, the club record's season) and in the configuration
// (AktKlubb). UpdateMainState reads it after every command that can change
// it and recomputes the menus and the status line from it alone.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

class TMainForm;

// What the menu state is computed from.
struct MainStateInput {
  bool dbOk = false;             // the data folder's club file is usable
  bool medlOpen = false;         // a club is open (its member file)
  bool anmOpen = false;          // the club's current season is open
  std::int32_t members = 0;      // live records of the member file
  std::int32_t competitions = 0; // live records of the competition file
  std::string klubb;             // the open club's name (Windows-1252)
  int anmval = 0;                // the open club's season 1..10
};

// The five disabling conditions.
struct MainConditions {
  bool noDatabase = false;
  bool noClub = false;
  bool noMembers = false;
  bool noSeasonOrMembers = false;
  bool noCompetitions = false;
};

MainConditions ComputeConditions(const MainStateInput& in);

// The data status line (Windows-1252, at most 255 characters).
std::string DataStatusText(const MainStateInput& in);

// The state as the data layer has it now. Record counts are asked only of
// files that are open.
MainStateInput CurrentMainStateInput();

// Steps 2..5 of the menu state on a given input: the season check marks,
// the enabled items and tool buttons, the data status line.
void ApplyMainState(TMainForm& form, const MainStateInput& in);

// Sets the season items' check marks to the ones the menu state keeps.
void ShowSeasonMarks(TMainForm& form);

// The club menus from the club file, then the menu state, the data status
// line and the message line.
void UpdateMainState(TMainForm& form);

// Makes club n (1..8) current: closes the open club's files (writing its
// record back), keeps n in the configuration, reopens it with its season.
void SwitchToClub(TMainForm& form, std::int32_t n);

// Deletes club n (1..8) after the confirmation; the club that was current
// before is reopened when it was another one.
void DeleteClubAndReopen(TMainForm& form, std::int32_t n);

// Makes season n (1..10) current for the open club; a missing season's
// files are created. Choosing the current season changes nothing.
void SelectSeason(TMainForm& form, int n);

// A club name (Windows-1252) as a menu caption: "&" shows as written.
QString MenuCaption(std::string_view w1252);
