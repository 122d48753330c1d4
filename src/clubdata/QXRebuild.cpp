#include "clubdata/QXRebuild.h"

#include <functional>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXDefs.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "recordfiles/Efiler.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

namespace {

using platform::Files;

constexpr const char* kTempStem = "filetmp";
constexpr const char* kExtensions[] = {".dat", ".ix", ".dia"};

// The files of the set that exist, by their actual names, in the order
// data, index, journal; "" where one is missing.
std::vector<std::string> SetFiles(const std::string& setName) {
  std::vector<std::string> files;
  for (const char* ext : kExtensions) files.push_back(platform::FindFileName(setName + ext));
  return files;
}

bool TempFilesExist() {
  for (const std::string& f : SetFiles(DataPath(kTempStem)))
    if (!f.empty()) return true;
  return false;
}

// The extension of an actual file name (".DAT").
std::string Extension(const std::string& file) { return file.substr(file.rfind('.')); }

// Renames the set's three files to the temporary set; on any failure the
// files already moved go back and the result is false.
bool RenameToTempFile(const std::string& setName, std::vector<std::pair<std::string, std::string>>& moved) {
  moved.clear();
  const std::string temp = DataPath(kTempStem);
  for (const std::string& file : SetFiles(setName)) {
    const std::string to = file.empty() ? std::string() : temp + Extension(file);
    if (file.empty() || Files().Rename(file, to) != platform::kFileOk) {
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) Files().Rename(it->second, it->first);
      moved.clear();
      return false;
    }
    moved.emplace_back(file, to);
  }
  return true;
}

// Puts the set's own files back after a failed rebuild: the partial new set
// goes, the temporary files take their own names again.
void RestoreFromTemp(const std::string& setName, const std::vector<std::pair<std::string, std::string>>& moved) {
  EDeleteFileBlock(setName);
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) Files().Rename(it->second, it->first);
}

void RenameFailed(const std::string& setName) {
  ShowMsg(201, MsgText(518) + SetShortName(setName) + MsgText(519));
}

// Reopens the rebuilt set and checks that it holds exactly `stored` live
// records with one key each.
bool Verified(const std::string& setName, std::size_t recLen, std::int32_t stored) {
  TFileBlockHandle h;
  if (!OpenClubSet(h, setName, recLen, false)) return false;
  const bool ok = EUsedRecs(h) == stored && EWalkKeyCount(h, 1) == stored;
  ECloseFileBlock(h);
  return ok;
}

// What one set's rebuild needs: its name and record layout, and the work
// done between the new set's creation and its verification. The work
// returns the number of live records stored, or -1 on a failure.
struct SetJob {
  std::string setName;
  std::size_t recLen;
  const KeyDefTable* keys;
  TFileBlockHandle* handle;  // the program-wide handle the record calls use
  std::function<std::int32_t(TFileBlockHandle& temp, std::int32_t count)> copy;
};

// The progress line and the message line while a set is indexed.
void ShowIndexing(const std::string& setName, std::int32_t count) {
  MyMsg = MsgText(520) + SetShortName(setName) + ".Dat Recs:" + IntToStrZ(count, 4);
  CounterText(2, SetShortName(setName));
}

// Fills the new set in one change of the engine: its records and keys are
// held and journaled as one, and written and flushed once at the end,
// rather than flushed record by record. The set as it was stays whole in the
// temporary set meanwhile; after a crash the new set is empty or complete,
// and it replaces nothing until it has been verified. -1 when any of it
// failed (the new set is then as it was created).
std::int32_t FillInOneChange(const SetJob& job, TFileBlockHandle& temp, std::int32_t count) {
  EBeginChange(*job.handle);
  std::int32_t stored = IsamSucceeded ? job.copy(temp, count) : -1;
  EEndChange(*job.handle);
  if (!IsamSucceeded) stored = -1;
  return stored;
}

// Rebuilds one set; false when it was left as it was (a notice said why).
bool RebuildSet(const SetJob& job) {
  std::vector<std::pair<std::string, std::string>> moved;
  if (!RenameToTempFile(job.setName, moved)) {
    RenameFailed(job.setName);
    return false;
  }
  TFileBlockHandle temp;
  EOpenFileBlock(temp, DataPath(kTempStem));
  const bool tempOpen = IsamSucceeded;
  const std::int32_t count = tempOpen ? EFileLen(temp) - 1 : 0;
  std::int32_t stored = -1;
  if (tempOpen) {
    ECreateFileBlock(job.setName, static_cast<int>(job.recLen), 1, *job.keys);
    if (IsamSucceeded) EOpenFileBlock(*job.handle, job.setName);
    if (IsamSucceeded) {
      ShowIndexing(job.setName, count);
      stored = FillInOneChange(job, temp, count);
    }
    ECloseFileBlock(*job.handle);
    ECloseFileBlock(temp);
  }
  if (stored < 0 || !Verified(job.setName, job.recLen, stored)) {
    RestoreFromTemp(job.setName, moved);
    RenameFailed(job.setName);
    return false;
  }
  Files().SyncFolder(job.setName);
  EDeleteFileBlock(DataPath(kTempStem));
  if (!IsamSucceeded) RenameFailed(job.setName);
  return true;
}

// A set can be rebuilt only when it opens as it is now.
bool Opens(const std::string& setName, std::size_t recLen) {
  TFileBlockHandle h;
  if (!OpenClubSet(h, setName, recLen, false)) return false;
  ECloseFileBlock(h);
  return true;
}

// Copies the live members of the temporary set; each gets its new number
// in the map and is counted into its fee category again.
std::int32_t CopyMembers(TFileBlockHandle& temp, std::int32_t count, TMedlMap& map) {
  std::int32_t stored = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    EGetRec(temp, i, Buf::MedlRec);
    if (!IsamSucceeded) return -1;  // a record that cannot be read would be lost
    if (Buf::MedlRec.DataStatus != 0) continue;
    MedlRecFromOem();
    std::int32_t fresh = 0;
    AddMedl(true, fresh);
    if (!IsamSucceeded || fresh == 0) return -1;
    map.Set(i, fresh);
    ++stored;
    CounterText(2, "Rec:" + IntToStrW(fresh, 4) + " " + Buf::MedlRec.Lnr.str());
  }
  return stored;
}

// Stores the competition in the buffer as a new record with its key; its
// team link is kept as checked.
bool StoreCompetition(std::int32_t& recno) {
  AnmRecToOem();
  Buf::AnmRec.DataStatus = 0;
  EBeginChange(AnmFile);
  EAddRec(AnmFile, recno, Buf::AnmRec);
  if (IsamSucceeded) {
    Buf::AnmRec.iLnr = static_cast<std::int16_t>(recno);
    EPutRec(AnmFile, recno, Buf::AnmRec);
  }
  if (IsamSucceeded) EAddKey(AnmFile, 1, recno, Buf::AnmRec.tDatum.view());
  EEndChange(AnmFile);
  AnmRecFromOem();
  return IsamSucceeded;
}

// The team link of the competition in the buffer: a record that cannot be
// read is dropped from the link; one without teams is dropped and noted,
// to be deleted once the set is rebuilt.
void CheckTeamLink(std::vector<std::int32_t>& emptyTeams) {
  std::int32_t link = Buf::AnmRec.laganm;
  if (link < 1) {
    InitLagRec();
    return;
  }
  bool ok = false, eof = false;
  GetLag(RcRtn, "", link, ok, eof);
  if (!ok) {
    InitLagRec();
    Buf::AnmRec.laganm = 0;
  } else if (Buf::LagRec.L[0].count == 0) {
    emptyTeams.push_back(link);
    Buf::AnmRec.laganm = 0;
  }
}

std::int32_t CopyCompetitions(TFileBlockHandle& temp, std::int32_t count, const TMedlMap& map,
                              std::vector<std::int32_t>& emptyTeams) {
  std::int32_t stored = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    EGetRec(temp, i, Buf::AnmRec);
    if (!IsamSucceeded) return -1;
    if (Buf::AnmRec.DataStatus != 0) continue;
    AnmRecFromOem();
    CheckTeamLink(emptyTeams);
    for (int j = 1; j <= 200; ++j) {
      persanmRec& e = Buf::AnmRec.persAnm[j];
      e.prec = static_cast<std::int16_t>(map(e.prec));
    }
    std::int32_t fresh = 0;
    if (!StoreCompetition(fresh)) return -1;
    ++stored;
    CounterText(2, "Rec:" + IntToStrW(fresh, 4) + " " + Buf::AnmRec.Dag.str() + " " + Buf::AnmRec.tDatum.str());
  }
  return stored;
}

// Reads the club's record into the buffer, so that the counts the adds
// make are the club's.
bool ReadClub(std::int32_t cc) {
  std::int32_t n = cc;
  bool ok = false, eof = false;
  ReadInfoRec(RcRtn, "", n, ok, eof);
  return ok;
}

bool RebuildMembers(std::int32_t cc, TMedlMap& map) {
  const std::string name = MedlFileName(cc);
  if (!ReadClub(cc)) return false;
  // The counts are made anew by the adds; names, fees and filters stay.
  const InfoRec before = Buf::InfoRec;
  for (int k = 0; k < 6; ++k) {
    Buf::InfoRec.Category[k].Count = 0;
    Buf::InfoRec.Category[k].sumavg = 0;
  }
  SetJob job{name, kMedlRecSize, &MedlKeyTable, &MedlFile,
             [&](TFileBlockHandle& temp, std::int32_t count) {
               TMedlMap fresh(count);
               const std::int32_t stored = CopyMembers(temp, count, fresh);
               if (stored >= 0) map = fresh;
               return stored;
             }};
  if (!RebuildSet(job)) {
    Buf::InfoRec = before;
    map = TMedlMap();
    return false;
  }
  WriteBackInfoRec();
  return true;
}

bool RebuildSeason(std::int32_t cc, int season, const TMedlMap& map) {
  const std::string name = AnmFileName(season, cc);
  std::vector<std::int32_t> emptyTeams;
  if (!OpenClubSet(LagFile, LagFileName(season, cc), sizeof(LagRec), false)) return false;
  SetJob job{name, kAnmRecSize, &AnmKeyTable, &AnmFile, [&](TFileBlockHandle& temp, std::int32_t count) {
               return CopyCompetitions(temp, count, map, emptyTeams);
             }};
  const bool rebuilt = RebuildSet(job);
  if (rebuilt)
    for (std::int32_t link : emptyTeams) DeleteLag(RcRtn, "", link, true);
  ECloseFileBlock(LagFile);
  return rebuilt;
}

}  // namespace

void RebuildIndexes(QWidget* owner) {
  if (!DbOk) {
    ErrorMsg(39);
    return;
  }
  if (!MemAvailFor(6404)) return;
  if (TempFilesExist()) {
    ShowMsg(201, W("Indexbygget startar inte: filen \"filetmp\" finns kvar i databiblioteket och kan vara "
                   "den enda kopian av ett register. Flytta den först."));
    return;
  }
  CounterScope progress(owner, false, 3, "indexbygger");
  const std::int32_t cc = CurrentClub;
  const std::int32_t club = MedlOpen ? CurrentClub : 0;
  CloseMedlFiles();
  CloseDatabase();

  std::vector<std::string> left;
  if (club == 0) {
    MyMsg = MsgText(522);
  } else {
    TMedlMap map;
    const std::string medl = MedlFileName(club);
    if (!Opens(medl, kMedlRecSize) || !RebuildMembers(club, map)) left.push_back(SetShortName(medl));
    for (int s = 1; s <= 10; ++s) {
      const std::string anm = AnmFileName(s, club);
      if (!FileSetExists(anm)) continue;
      if (!Opens(anm, kAnmRecSize) || !RebuildSeason(club, s, map)) left.push_back(SetShortName(anm));
    }
  }
  const std::string outcome = MyMsg.str();

  OpenDatabase(owner);
  SelectClub(cc);
  if (MedlOpen || club == 0) MyMsg = outcome;
  if (!left.empty()) {
    std::string names;
    for (const std::string& n : left) names += (names.empty() ? "" : ", ") + n;
    ShowMsg(201, W("Indexbygget lämnade dessa filer som de var: ") + names);
  }
}
