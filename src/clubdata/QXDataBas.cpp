#include "clubdata/QXDataBas.h"

#include <cstring>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXConvert.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "recordfiles/Efiler.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"

TFileBlockHandle InfoFile;
TFileBlockHandle MedlFile;
TFileBlockHandle AnmFile;
TFileBlockHandle LagFile;
std::int32_t InfoFileLen = 0;
std::int32_t InfoUsedRecs = 0;
bool DbOk = false;
bool MedlOpen = false;
bool AnmOpen = false;

namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Gives CloseMedlFiles the void signature of an exit procedure. Install and remove must both use
// this wrapper, since routines are matched by address.
void CloseMedlFilesExit() { CloseMedlFiles(); }

}  // namespace

// ---------------------------------------------------------------- names

std::string DataPath(std::string_view fileName) {
  // strnlen keeps the read within the array even when the folder fills it without a terminator.
  std::string dir(Konfig.DataDir, strnlen(Konfig.DataDir, sizeof Konfig.DataDir));
  if (dir.empty()) return std::string(fileName);
  // "/data" and "/data/" both lead to "/data/" plus the file name; an empty folder gives the bare
  // name.
  if (dir.back() != '/') dir += '/';
  return dir + std::string(fileName);
}

std::string ClubFileName() { return DataPath(kClubFileStem); }

std::string MedlFileName(std::int32_t club) { return DataPath("Medl" + IntToStrZ(club, 2)); }

std::string AnmFileName(std::int32_t season, std::int32_t club) {
  return DataPath("Anm" + IntToStrZ(season, 2) + IntToStrZ(club, 2));
}

std::string LagFileName(std::int32_t season, std::int32_t club) {
  return DataPath("Lag" + IntToStrZ(season, 2) + IntToStrZ(club, 2));
}

bool FileSetExists(std::string_view setName) {
  // The .DAT file alone decides whether a set exists.
  return !platform::FindFileName(std::string(setName) + ".DAT").empty();
}

bool ClubFileExists() { return FileSetExists(ClubFileName()); }

std::string SetShortName(std::string_view setName) {
  const std::size_t slash = setName.find_last_of('/');
  // "/data/Medl01" gives "Medl01"; a name without a slash is returned whole.
  return std::string(slash == std::string_view::npos ? setName : setName.substr(slash + 1));
}

bool DataFolderFits(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  // Counts the folder without trailing slashes, the one slash that DataPath puts in, and the club
  // file's stem.
  const std::size_t longest = folder.size() + 1 + kClubFileStem.size();
  if (longest <= kMaxSetName) return true;
  // Leaves the message in MyMsg without showing it; OpenDatabase does that with ErrorMsg.
  MyMsg = W("Sökvägen till databiblioteket är för lång (högst ") +
          IntToStrW(static_cast<std::int64_t>(kMaxSetName - 1 - kClubFileStem.size()), 0) +
          W(" tecken), datafilerna kan ej användas!");
  return false;
}

// ---------------------------------------------------------------- helpers

void ShowEngineError(std::string_view text) {
  // Must run before another engine call, while IsamError still belongs to the failure being
  // reported.
  MyMsg = std::string(text) + MsgText(IsamError);
  ErrorMsg(201);
}

namespace {

// Names the file that keeps a set from opening: a data file that is
// shorter than its header says, or a journal that cannot be read (nothing
// of it was applied), or else the set.
void ShowOpenError(const std::string& setName) {
  const std::string name = SetShortName(setName);
  if (IsamError == isam::kBadDataHeader) {
    MyMsg = W("Filen ") + Quoted(name + ".DAT") + W(" är skadad och används inte: ") + MsgText(IsamError);
    ErrorMsg(201);
  } else if (IsamError == isam::kReplayFailed && EJournalRefused()) {
    MyMsg = W("Filen ") + Quoted(name + ".DIA") + W(" är skadad och kan ej läsas; filerna ") + Quoted(name + ".DAT") +
            W(" och ") + Quoted(name + ".IX") + W(" är orörda.");
    ErrorMsg(201);
  } else if (IsamError == isam::kReplayFailed) {
    ShowEngineError(W("Filen ") + Quoted(name + ".DIA") + W(" kunde inte återställas: "));
  } else {
    ShowEngineError(W("Filen ") + Quoted(name) + W(" kan ej öppnas: "));
  }
}

}  // namespace

bool OpenClubSet(TFileBlockHandle& handle, const std::string& setName, std::size_t recLen,
                 bool reportOpenError) {
  EOpenFileBlock(handle, setName);
  if (!IsamSucceeded) {
    handle = TFileBlockHandle{};
    if (reportOpenError && FileSetExists(setName)) ShowOpenError(setName);
    return false;
  }
  const std::int32_t length = RecordLength(handle);
  if (length == static_cast<std::int32_t>(recLen)) return true;
  ECloseFileBlock(handle);
  MyMsg = W("Filen ") + Quoted(SetShortName(setName)) + W(" har postlängden ") + IntToStrW(length, 0) +
          W(" i stället för ") + IntToStrW(static_cast<std::int64_t>(recLen), 0) +
          W(" och används inte!");
  ErrorMsg(201);
  IsamSucceeded = false;
  IsamError = isam::kBadDataHeader;
  return false;
}

// ---------------------------------------------------------------- database

void OpenDatabase(QWidget* owner) {
  DbOk = false;
  InfoFileLen = 0;
  InfoUsedRecs = 0;
  const std::string folder(Konfig.DataDir, strnlen(Konfig.DataDir, sizeof Konfig.DataDir));
  if (!DataFolderFits(folder)) {
    ErrorMsg(201);
  } else {
    // A club file that could not be converted is not opened: the data
    // stay unusable and the message line says so.
    if (ConvertClubFiles(owner, ClubFileName()) && OpenClubSet(InfoFile, ClubFileName(), kInfoRecSize, true)) {
      InfoFileLen = EFileLen(InfoFile);
      InfoUsedRecs = EUsedRecs(InfoFile);
      ECloseFileBlock(InfoFile);
      DbOk = IsamSucceeded;
    }
    ErrorMsg(DbOk ? 31 : 7);
  }
  InfoPos.Marker = 1;
  InitInfoRec();
  if (DbOk) InstallExitProc(CloseDatabase);
}

void CloseDatabase() {
  // Makes a second call harmless. There is no file to close here, as OpenDatabase has already
  // closed the club file.
  if (!DbOk) return;
  RemoveExitProc(CloseDatabase);
  ErrorMsg(33);
  DbOk = false;
}

// ---------------------------------------------------------------- member files

void OpenMedlFiles() {
  // Also returns when a member file is already open, so changing club takes a CloseMedlFiles
  // first.
  if (!DbOk || CurrentClub == 0 || MedlOpen) return;
  if (!InfoRecHoldsCurrentClub()) {
    // The buffer does not hold this club: its files must not open under
    // another club's record.
    Konfig.AktKlubb = 0;
    return;
  }
  MedlOpen = OpenClubSet(MedlFile, MedlFileName(CurrentClub), kMedlRecSize, true);
  Konfig.AktKlubb = MedlOpen ? CurrentClub : 0;
  // Passing false means a season whose files are missing is not created; OpenAnmFiles then resets
  // the season to 0 and the member file stays open.
  if (MedlOpen) OpenAnmFiles(false);
  MedlPos.Marker = 1;
  InitMedlRec();
  // Installed after the routine of any season files opened above, so at program end this one runs
  // first and closes those files itself.
  if (MedlOpen) InstallExitProc(CloseMedlFilesExit);
}

bool CloseMedlFiles() {
  if (!MedlOpen) return true;
  RemoveExitProc(CloseMedlFilesExit);
  // The club record is saved before anything closes. A failed save is passed on to the caller but
  // does not keep the files open.
  const bool saved = WriteBackInfoRec();
  ECloseFileBlock(MedlFile);
  MedlOpen = false;
  CloseAnmFiles();
  return saved;
}

void CreateMedlFile() {
  if (!DbOk || CurrentClub == 0) return;
  // A club number may have been used by a deleted club whose season files
  // stayed behind: the new club must not take them over.
  DeleteSeasonSetsOf(CurrentClub);
  if (!DeletionList().empty()) MyMsg = W("Raderade gamla säsongsfiler: ") + DeletionList();
  const std::string name = MedlFileName(CurrentClub);
  ECreateFileBlock(name, kMedlRecSize, 1, MedlKeyTable);
  if (!IsamSucceeded) {
    ShowEngineError(W("Filen ") + Quoted(SetShortName(name)) + W(" kunde inte skapas: "));
    return;
  }
  // Opens the new file the ordinary way, with the checks that involves; callers learn the outcome
  // from MedlOpen.
  OpenMedlFiles();
}

// ---------------------------------------------------------------- season files

namespace {

// Opens a season set; with create, a set whose data file is missing is
// created first (beforeCreate runs just before). A set that exists is only
// ever opened.
template <typename BeforeCreate>
bool OpenOrCreate(TFileBlockHandle& handle, const std::string& name, std::size_t recLen, int keyCount,
                  const KeyDefTable& keys, bool create, BeforeCreate beforeCreate) {
  if (FileSetExists(name)) return OpenClubSet(handle, name, recLen, true);
  if (!create) return false;
  beforeCreate();
  ECreateFileBlock(name, static_cast<int>(recLen), keyCount, keys);
  if (!IsamSucceeded) {
    ShowEngineError(W("Filen ") + Quoted(SetShortName(name)) + W(" kunde inte skapas: "));
    return false;
  }
  return OpenClubSet(handle, name, recLen, true);
}

}  // namespace

bool OpenAnmFiles(bool create) {
  ::InfoRec& info = Buf::InfoRec;
  if (info.anmval < 1) return false;
  if (AnmOpen) return true;
  // Checked before the season is used as an index into CategoryAnm below.
  if (info.anmval > 10 || CurrentClub < 1) {
    info.anmval = 0;  // no such season
    return false;
  }
  const int season = info.anmval;
  const std::int32_t club = CurrentClub;
  AnmOpen = OpenOrCreate(AnmFile, AnmFileName(season, club), kAnmRecSize, 1, AnmKeyTable, create, [&] {
    // A new competition file has no entries, so the season's category counters start again from
    // empty records.
    for (auto& counters : info.CategoryAnm[season]) counters = CategoryAnmRec{};
  });
  // AnmOpen ends up true only when both files are open, which lets CloseAnmFiles close the two on
  // this one flag.
  if (AnmOpen) {
    // A team file made beside existing competitions leaves their team links
    // pointing at records that are gone.
    AnmOpen = OpenOrCreate(LagFile, LagFileName(season, club), kLagRecSize, 0, LagKeyTable, create,
                           [] { ClearAnmTeamLinks(); });
    // A competition file left open would keep its lock for the whole run.
    if (!AnmOpen) ECloseFileBlock(AnmFile);
  }
  // Done after a failed open too, so the buffers never keep a competition or team from before.
  AnmPos.Marker = 1;
  LagPos.Marker = 1;
  InitAnmRec();
  InitLagRec();
  if (AnmOpen) InstallExitProc(CloseAnmFiles);
  else info.anmval = 0;
  return AnmOpen;
}

// Leaves anmval as it is, so a later OpenAnmFiles can open the same season again.
void CloseAnmFiles() {
  if (!AnmOpen) return;
  RemoveExitProc(CloseAnmFiles);
  ECloseFileBlock(AnmFile);
  ECloseFileBlock(LagFile);
  AnmOpen = false;
}
