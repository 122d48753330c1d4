// The club file sets of the data folder: their names, opening, closing and
// creation, and the program-wide flags that say what is open.
//
//   club file              MedlVemo      InfoRec, record n = club n (1..8)
//   member file of club CC Medl CC       MedlRec, key 1 (30, duplicates)
//   competitions SS of CC  Anm SS CC     AnmRec, key 1 (18, duplicates)
//   team entries SS of CC  Lag SS CC     LagRec, no key
//
// CC is the club number and SS the season slot (1..10), two digits each,
// season first: season 10 of club 3 is Anm1003 and Lag1003. The club file
// is never held open: each operation opens it, works and closes it again.
//
// The flags nest: AnmOpen implies MedlOpen, which implies DbOk. Every open
// compares the set's record length with the record size and refuses a set
// of another layout (an old-version file, a foreign file) with a notice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "recordfiles/BTBase.h"

class QWidget;

// Engine handles; null while the set is closed (InfoFile is only open
// inside an operation).
extern TFileBlockHandle InfoFile;
extern TFileBlockHandle MedlFile;
extern TFileBlockHandle AnmFile;
extern TFileBlockHandle LagFile;

// The club file's FileLen (record slots + 1) and live records, refreshed
// whenever the club file has been opened; 0 when it did not open.
extern std::int32_t InfoFileLen;
extern std::int32_t InfoUsedRecs;

extern bool DbOk;      // the club file of the data folder exists and opens
extern bool MedlOpen;  // the current club's member file is open
extern bool AnmOpen;   // the current season's competition and team files are open

// ---- names (Windows-1252 paths without extension)

// "MedlVemo".
inline constexpr std::string_view kClubFileStem = "MedlVemo";
// The longest file-set name the engine keeps apart from others.
inline constexpr std::size_t kMaxSetName = 192;

// The data folder in use (Konfig.DataDir) + "/" + file name.
std::string DataPath(std::string_view fileName);
std::string ClubFileName();
std::string MedlFileName(std::int32_t club);                      // .../MedlCC
std::string AnmFileName(std::int32_t season, std::int32_t club);  // .../AnmSSCC
std::string LagFileName(std::int32_t season, std::int32_t club);  // .../LagSSCC
// True when the data file (".DAT", any case) of the set exists.
bool FileSetExists(std::string_view setName);
// True when the data folder holds a club file, whether it opens or not.
// The command that replaces the club file asks first whenever this is true.
bool ClubFileExists();

// True when every club file-set name fits the engine's 192 characters in
// this folder (folder + "/" + "MedlVemo" is the longest). Otherwise false,
// with the reason on the message line (MyMsg).
bool DataFolderFits(std::string_view folder);

// ---- opening and closing

// Checks the data folder's club file: converts a folder written by the
// earlier version (clubdata/QXConvert), opens the club file, reads its counts
// and closes it. DbOk tells the outcome; the message line says "Filerna
// öppna...." or "Datafiler saknas/ ej i aktuellt bibliotek". No club is
// current afterwards. owner parents the conversion's progress window.
void OpenDatabase(QWidget* owner);
// Marks the data folder closed ("Filerna stängda.."); only when DbOk.
void CloseDatabase();

// Opens the current club's member file and its current season's files.
// Only when DbOk, CurrentClub != 0 and the club record buffer holds that
// club (InfoRecLive). AktKlubb becomes CurrentClub when the member file
// opened, else 0.
void OpenMedlFiles();
// Writes the club record back (only when the buffer holds the current club
// as read or saved), closes the member and season files. False when the
// club record could not be written (a notice said so); the files are closed
// all the same.
bool CloseMedlFiles();

// Opens the current season's competition and team files. With create, a
// set whose data file is missing is created (a new competition file clears
// the season's counters); a set that exists but does not open is never
// recreated: its error is shown and nothing on disk changes. When the
// season cannot be opened, InfoRec.anmval becomes 0 (no season). True when
// AnmOpen.
bool OpenAnmFiles(bool create);
void CloseAnmFiles();

// Creates an empty member file for the current club and opens its files.
// The new club's number may have been used before: existing season sets of
// that number are deleted first (named on the message line), so that the
// new club never adopts another club's competitions.
void CreateMedlFile();

// Opens a club file set and checks its record length. On a length that is
// not recLen the set is closed again, a notice names the file, and the
// call fails (IsamSucceeded false). reportOpenError also shows a notice
// when the set exists but the engine refuses it.
bool OpenClubSet(TFileBlockHandle& handle, const std::string& setName, std::size_t recLen,
                 bool reportOpenError);
// The file name part of a set name, for messages ("Anm0103").
std::string SetShortName(std::string_view setName);
// Shows a notice: text + the engine's message of the current IsamError.
void ShowEngineError(std::string_view text);

