// The club data of a test started and stopped the way the main window does
// it, in a private data folder: shared by the fixtures of the club data,
// the club forms and the reports.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// Closes the member files and the club file and ends the data, as the main
// window ends.
void StopClubData();
// A clean start for a test: the data stopped, the engine ended, no current
// club, and this program's data folder (AppDataDir[7]) at folder.
void ResetClubData(const std::string& folder);
// The end of a test: the data stopped, the exit procedures run, the engine
// ended.
void EndClubData();
// Starts the data and opens the club file, as the main window starts
// (without reopening the last club).
void StartClubData();
// A new club with its member file, opened as the current club; returns
// its club number.
std::int32_t AddClub(const std::string& name);
// StartClubData, a new club file, and one club made by AddClub; false
// (with the failure reported) when the club file or member file did not open.
bool OpenNewClub(const std::string& name);
// Chooses season n of the current club, creating its files when missing.
bool ChooseSeason(int n);

}  // namespace testsupport
