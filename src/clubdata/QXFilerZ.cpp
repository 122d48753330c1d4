#include "clubdata/QXFilerZ.h"

#include <charconv>
#include <cstring>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXDefs.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"

namespace {

// The club the buffer was last read as or saved as; with InfoRecLive it
// tells whether the buffer may be written into slot CurrentClub.
std::int32_t g_bufferClub = 0;

std::string g_deleted;   // sets deleted, for the message line
std::string g_failed;    // sets that could not be deleted

constexpr std::size_t kListMax = 160;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

void Append(std::string& list, std::string_view item) {
  list += item;
  if (list.size() > kListMax) list.resize(kListMax);
}

std::int32_t ReadNumber(std::string_view text) {
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

void RefreshCounts() {
  InfoFileLen = EFileLen(InfoFile);
  InfoUsedRecs = EUsedRecs(InfoFile);
}

// Closes the club file without losing the status of the call that failed.
void CloseKeepingStatus() {
  const bool ok = IsamSucceeded;
  const std::int32_t error = IsamError, dos = IsamDosError;
  ECloseFileBlock(InfoFile);
  if (!ok) {
    IsamSucceeded = false;
    IsamError = error;
    IsamDosError = dos;
  }
}

bool OpenClubFile() { return OpenClubSet(InfoFile, ClubFileName(), kInfoRecSize, false); }

// Reads slot n of the open club file; true when it is a live club.
bool ReadLiveSlot(std::int32_t n, ::InfoRec& rec) {
  if (n < 1 || n > EFileLen(InfoFile) - 1) return false;
  EGetRec(InfoFile, n, rec);
  return IsamSucceeded && rec.DataStatus == 0;
}

// Puts the buffer into slot n of the open club file through the code-page
// round trip; the buffer changes only when the write succeeded.
bool PutBuffer(std::int32_t n) {
  ::InfoRec out = Buf::InfoRec;
  InfoRecToOem(out);
  EPutRec(InfoFile, n, out);
  if (!IsamSucceeded) return false;
  InfoRecFromOem(out);
  Buf::InfoRec = out;
  return true;
}

void ClubNotSaved() {
  ShowEngineError(W("Föreningen ") + Quoted(Buf::InfoRec.Klubb.view()) + W(" kunde inte sparas: "));
}

// The deletion of one set stem + CC; a set that does not exist is skipped.
void DeleteSetOf(std::string_view stem, std::int32_t cc) {
  const std::string shortName = std::string(stem) + IntToStrZ(cc, 2);
  const std::string name = DataPath(shortName);
  if (!FileSetExists(name)) return;
  EDeleteFileBlock(name);
  Append(IsamSucceeded ? g_deleted : g_failed, Quoted(shortName) + " ");
}

void DeleteSeasonSets(std::int32_t cc) {
  for (int ss = 1; ss <= 10; ++ss) {
    DeleteSetOf("Anm" + IntToStrZ(ss, 2), cc);
    DeleteSetOf("Lag" + IntToStrZ(ss, 2), cc);
  }
}

// Names the sets that stayed behind in one notice.
void ReportFailures() {
  if (g_failed.empty()) return;
  MyMsg = "Filerna " + g_failed + "kunde inta raderas!";
  ErrorMsg(201);
}

}  // namespace

bool InfoRecHoldsCurrentClub() { return InfoRecLive && CurrentClub >= 1 && g_bufferClub == CurrentClub; }

// ---------------------------------------------------------------- read, save

void ReadInfoRec(FixtRtnTypes mode, std::string_view numberText, std::int32_t& n, bool& ok, bool& eof) {
  switch (mode) {
    case FindRtn:
    case SearchRtn: n = ReadNumber(numberText); break;
    case NextRtn: n = CurrentClub + 1; break;
    case ClearRtn: n = 0; break;
    default: break;
  }
  ok = false;
  ::InfoRec rec{};
  if (OpenClubFile()) {
    ok = ReadLiveSlot(n, rec);
    RefreshCounts();
    ECloseFileBlock(InfoFile);
  }
  eof = !ok;
  if (!ok) {
    n = 0;
    return;
  }
  Buf::InfoCopy = rec;
  InfoRecFromOem(rec);
  Buf::InfoRec = rec;
  CurrentClub = n;
  InfoRecLive = true;
  g_bufferClub = n;
}

bool SaveInfoRec(bool isNew, std::int32_t& n) {
  if (!OpenClubFile()) {
    ClubNotSaved();
    return false;
  }
  std::int32_t number = n;
  bool ok = true;
  if (isNew) {
    ::InfoRec rec = Buf::InfoRec;
    rec.DataStatus = 0;
    InfoRecToOem(rec);
    // The new club and its number are one change: after a failure nothing
    // of it is stored and the buffer is as before.
    const ::InfoRec saved = Buf::InfoRec;
    EBeginChange(InfoFile);
    EAddRec(InfoFile, number, rec);
    ok = IsamSucceeded && number > 0;
    if (ok) {
      Buf::InfoRec.DataStatus = 0;
      Buf::InfoRec.Lnr = IntToStrZ(number, 2);
      ok = PutBuffer(number);
    }
    EEndChange(InfoFile);
    ok = ok && IsamSucceeded;
    if (!ok) Buf::InfoRec = saved;
  } else {
    // Only a live club is rewritten: never the header, a freed slot or a
    // number past the file.
    ::InfoRec probe{};
    ok = ReadLiveSlot(number, probe);
    if (!ok) {
      IsamSucceeded = false;
      if (IsamError == 0) IsamError = isam::kBadRecNo;
    }
    if (ok) ok = PutBuffer(number);
  }
  if (ok) RefreshCounts();
  CloseKeepingStatus();
  if (!ok) {
    ClubNotSaved();
    return false;
  }
  if (isNew) InfoPos.Marker = 1;
  n = number;
  CurrentClub = number;
  Buf::InfoCopy = Buf::InfoRec;
  InfoRecLive = true;
  g_bufferClub = number;
  return true;
}

bool WriteBackInfoRec() {
  if (!InfoRecHoldsCurrentClub()) return true;
  bool ok = OpenClubFile();
  if (ok) {
    ok = PutBuffer(CurrentClub);
    RefreshCounts();
    CloseKeepingStatus();
  }
  if (!ok) ClubNotSaved();
  return ok;
}

// ---------------------------------------------------------------- delete

bool DeleteClub(std::int32_t n, bool enable) {
  if (!DbOk || MedlOpen || n <= 0 || n >= InfoFileLen) return false;
  IsamSucceeded = false;
  if (!enable) return false;
  std::int32_t number = n;
  bool ok = false, eof = false;
  ReadInfoRec(RcRtn, {}, number, ok, eof);
  if (!ok) return false;
  MyMsg = "QXDataBas: " + Buf::InfoRec.Klubb.str() + " raderas ";
  if (!ErrorMsg(101)) return false;
  DeleteSeasonFiles();
  bool deleted = OpenClubFile();
  if (deleted) {
    EDeleteRec(InfoFile, n);
    deleted = IsamSucceeded;
    RefreshCounts();
    CloseKeepingStatus();
  }
  if (!deleted)
    ShowEngineError(W("Föreningen ") + Quoted(Buf::InfoRec.Klubb.view()) + W(" kunde inte raderas: "));
  CurrentClub = 0;
  InfoRecLive = false;
  g_bufferClub = 0;
  InfoPos.Marker = 1;
  return deleted;
}

void DeleteSeasonSetsOf(std::int32_t cc) {
  g_deleted.clear();
  g_failed.clear();
  DeleteSeasonSets(cc);
  ReportFailures();
}

void DeleteSeasonFiles() {
  g_deleted.clear();
  g_failed.clear();
  DeleteSetOf("Medl", CurrentClub);
  DeleteSeasonSets(CurrentClub);
  ReportFailures();
  MyMsg = g_deleted;
  ErrorMsg(1);
}

const std::string& DeletionList() { return g_deleted; }
const std::string& DeletionFailures() { return g_failed; }

// ---------------------------------------------------------------- club file

void CreateClubFile(QWidget* owner) {
  const std::string folder(Konfig.DataDir, strnlen(Konfig.DataDir, sizeof Konfig.DataDir));
  if (DataFolderFits(folder)) {
    ECreateFileBlock(ClubFileName(), kInfoRecSize, 0, InfoKeyTable);
    if (!IsamSucceeded)
      ShowEngineError(W("Filen ") + Quoted(kClubFileStem) + W(" kunde inte skapas: "));
  }
  OpenDatabase(owner);
}

// ---------------------------------------------------------------- menus

ClubMenuItems BuildClubMenu() {
  ClubMenuItems items;
  for (ClubMenuItem& item : items) item.caption = "vakant";
  std::int32_t cur = CurrentClub;
  if (!DbOk || !OpenClubFile()) return items;
  RefreshCounts();
  bool written = true;
  if (cur != 0 && InfoRecHoldsCurrentClub()) {
    written = PutBuffer(cur);
    if (!written) ClubNotSaved();
  }
  for (std::int32_t i = 1; i <= 8; ++i) {
    ClubMenuItem& item = items[static_cast<std::size_t>(i - 1)];
    if (i > InfoFileLen - 1) continue;
    ::InfoRec rec{};
    if (ReadLiveSlot(i, rec)) {
      InfoRecFromOem(rec);
      item.caption = rec.Klubb.str();
      item.enabled = true;
    } else {
      item.caption = "raderad";
    }
  }
  if (cur != 0) {
    ::InfoRec rec{};
    if (!ReadLiveSlot(cur, rec)) {
      cur = 0;
    } else if (written) {
      // The buffer now reads as the club file holds it (kept as it is when
      // it could not be written, so that the edits are not lost).
      InfoRecFromOem(rec);
      Buf::InfoRec = rec;
      InfoRecLive = true;
      g_bufferClub = cur;
    }
  }
  ECloseFileBlock(InfoFile);
  if (cur != CurrentClub) {
    CurrentClub = cur;
    InfoRecLive = false;
    g_bufferClub = 0;
  }
  for (std::int32_t i = 1; i <= 8; ++i) items[static_cast<std::size_t>(i - 1)].checked = cur != 0 && i == cur;
  return items;
}
