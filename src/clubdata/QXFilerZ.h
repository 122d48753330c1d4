// Club file administration: reading and writing club records, adding and
// deleting clubs with their files, creating a new empty club file, and the
// data of the two club menus (select a club, delete a club).
//
// The club file MedlVemo holds one InfoRec per club; record n is club n.
// A slot is never used ("vakant"), in use, or freed by a deletion
// ("raderad"); the engine gives a freed slot to the next new club.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "recordfiles/Efiler.h"

class QWidget;

// Reads club n into the club record buffer. Modes: FindRtn and SearchRtn
// read the club numbered numberText, NextRtn the club after CurrentClub,
// ClearRtn none; the other modes (RcRtn for "by number") read n as given.
// ok only when the club file opened and record n (1..FileLen-1) is a live
// club; then the buffer holds it, CurrentClub is n and InfoRecLive is set.
// When not ok the buffer is unchanged and n is 0. eof = not ok.
void ReadInfoRec(FixtRtnTypes mode, std::string_view numberText, std::int32_t& n, bool& ok,
                 bool& eof);

// True while the club record buffer holds club CurrentClub exactly as it
// was read or saved (edits made since included): only then may it be
// written back into that slot.
bool InfoRecHoldsCurrentClub();
// Writes the buffer back as club CurrentClub when it holds that club
// (true when there was nothing to write). False after a notice when the
// write failed; the buffer is kept.
bool WriteBackInfoRec();

// Writes the club record buffer as club n (a live club), or as a new club
// whose number is returned in n. On success CurrentClub is n. On failure a
// notice shows the engine's error, CurrentClub and the buffer stay as they
// were, and the result is false. The limit of 8 clubs is the caller's.
bool SaveInfoRec(bool isNew, std::int32_t& n);

// After confirmation (message 101) deletes club n with all its files. Only
// when DbOk, the member files are closed and 0 < n < InfoFileLen; with
// enable false nothing is done. CurrentClub is 0 after a deletion, n after
// a No. True when the club was deleted.
bool DeleteClub(std::int32_t n, bool enable);

// Deletes the member file and every season file set of club CurrentClub.
// The message line lists the sets deleted; a notice names those that could
// not be deleted.
void DeleteSeasonFiles();
// Deletes only the season sets (Anm/Lag SS CC, SS = 01..10) of club cc
// that exist; the deletion list and the failure list as above.
void DeleteSeasonSetsOf(std::int32_t cc);
// The lists of the last deletion: sets deleted, each in double quotes and
// followed by a blank (cut to 160), and sets that stayed behind.
const std::string& DeletionList();
const std::string& DeletionFailures();

// Creates a new, empty club file in the data folder, replacing the club
// file there, then OpenDatabase. The member and season files of the old
// clubs stay. The caller asks first when ClubFileExists() and closes the
// club and the database before.
void CreateClubFile(QWidget* owner);

// One item of the club menus: caption (Windows-1252, as stored: "&" is not
// escaped), enabled and checked.
struct ClubMenuItem {
  std::string caption;
  bool enabled = false;
  bool checked = false;
};
using ClubMenuItems = std::array<ClubMenuItem, 8>;  // clubs 1..8 at [0..7]

// The data part of the club menus: writes the current club record back
// (when the buffer holds the current club, so that the menu shows a name
// just edited), then gives the caption and state of items 1..8 of both
// menus: the club's name and enabled for a live club, "raderad" for a freed
// slot, "vakant" beyond the file (all "vakant" and disabled without a usable
// data folder); the current club is checked. Leaves the buffer holding the
// current club; a current club that is no longer live becomes none.
ClubMenuItems BuildClubMenu();
