#include "clubdata/QXBackup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"

namespace {

using platform::Files;

constexpr std::size_t kBlock = 32767;

// The base name of a path ("Medl01.DAT").
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name beside target that nothing has yet: target + suffix, then
// target + suffix + 2, 3, ...; created exclusively when create is set.
int FreshName(const std::string& target, const char* suffix, std::string& name, platform::FileHandle* created) {
  for (int n = 1; n < 1000; ++n) {
    name = target + suffix + (n == 1 ? std::string() : std::to_string(n));
    if (!created) {
      if (!Files().Exists(name)) return platform::kFileOk;
      continue;
    }
    const int rc = Files().CreateNew(name, *created);
    if (rc != platform::kAlreadyExists) return rc;
  }
  return platform::kAlreadyExists;
}

// One file of the series: where it comes from and where its copy is.
struct Copy {
  std::string source;  // actual name in the data folder
  std::string target;  // final name in the backup folder
  std::string temp;    // the new copy while the series runs
  std::string aside;   // the earlier copy while it is replaced
};

// Copies source into a fresh file beside target; the copy is complete and
// on disk when this returns 0. The status line follows the byte count.
int CopyOne(Copy& c) {
  platform::FileHandle in = platform::kNoFile, out = platform::kNoFile;
  if (int rc = Files().Open(c.source, true, true, in)) return rc;
  std::uint64_t size = 0;
  int rc = Files().Size(in, size);
  if (rc == 0) rc = FreshName(c.target, ".ny", c.temp, &out);
  if (rc != 0) {
    Files().Close(in);
    return rc;
  }
  std::vector<char> buffer(kBlock);
  std::uint64_t total = 0;
  const std::string shown = BaseName(c.target);
  while (rc == 0) {
    std::size_t got = 0;
    rc = Files().ReadAt(in, total, buffer.data(), kBlock, got);
    if (rc != 0 || got == 0) break;
    std::size_t put = 0;
    rc = Files().WriteAt(out, total, buffer.data(), got, put);
    if (rc == 0 && put != got) rc = platform::kDiskFull;
    total += put;
    CounterText(2, shown + " bytes:" + IntToStrW(static_cast<std::int64_t>(total), 7).substr(0, 8));
  }
  if (rc == 0 && total != size) rc = platform::kIoDeviceError;  // the source changed or ended early
  if (rc == 0) rc = Files().Flush(out);
  const int closedOut = Files().Close(out);
  Files().Close(in);
  if (rc == 0) rc = closedOut;
  CounterText(2, shown + " bytes:" + IntToStrW(static_cast<std::int64_t>(total), 7).substr(0, 8) +
                     (rc ? " ..error" : " ..done"));
  return rc;
}

// Puts every new copy in place of the earlier one: the earlier copy goes
// aside, the new one in; when all are in, the earlier ones are deleted. A
// failed rename takes the new copies out again and puts the earlier ones
// back, so the folder never mixes copies of two backups.
int ReplaceAll(std::vector<Copy>& copies) {
  std::size_t placed = 0;
  int rc = 0;
  for (; placed < copies.size(); ++placed) {
    Copy& c = copies[placed];
    const std::string existing = platform::FindFileName(c.target);
    if (!existing.empty()) {
      c.target = existing;  // keeps the earlier copy's spelling
      rc = FreshName(c.target, ".gammal", c.aside, nullptr);
      if (rc == 0) rc = Files().Rename(c.target, c.aside);
      if (rc != 0) {
        c.aside.clear();
        break;
      }
    }
    rc = Files().Rename(c.temp, c.target);
    if (rc != 0) {
      if (!c.aside.empty() && Files().Rename(c.aside, c.target) == 0) c.aside.clear();
      break;
    }
    c.temp.clear();
  }
  if (rc != 0) {
    for (std::size_t i = placed; i-- > 0;) {
      Copy& c = copies[i];
      if (Files().Delete(c.target) == 0 && !c.aside.empty() && Files().Rename(c.aside, c.target) == 0)
        c.aside.clear();
    }
    return rc;
  }
  for (Copy& c : copies)
    if (!c.aside.empty()) Files().Delete(c.aside);
  return copies.empty() ? 0 : Files().SyncFolder(copies.front().target);
}

// Copies the files in order, stopping at the first failure; a file that
// does not exist is skipped. 0 when every copy is in place.
int CopySeries(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<Copy> copies;
  int rc = 0;
  for (const std::string& name : names) {
    Copy c;
    c.source = platform::FindFileName(DataPath(name));
    if (c.source.empty()) continue;  // not there: nothing to copy
    c.target = folder + "/" + BaseName(c.source);
    // An existing copy that is the source itself would be overwritten by
    // its own copy.
    if (platform::SameFile(c.source, c.target)) rc = platform::kAccessDenied;
    if (rc == 0) rc = CopyOne(c);
    if (!c.temp.empty()) copies.push_back(c);
    if (rc != 0) break;
  }
  if (rc == 0) rc = ReplaceAll(copies);
  for (const Copy& c : copies)
    if (!c.temp.empty()) Files().Delete(c.temp);
  return rc;
}

std::string TwoDigits(int n) { return IntToStrZ(n, 2); }

// The chosen folder as the program keeps it: without a trailing "/",
// except for the root itself.
std::string TrimFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::vector<std::string> BackupFileNames(int cc, int ss) {
  const std::string club(kClubFileStem), medl = "Medl" + TwoDigits(cc);
  std::vector<std::string> names{club + ".Dat", medl + ".Dat", medl + ".Ix"};
  if (ss >= 1 && ss <= 10) {
    const std::string anm = "Anm" + TwoDigits(ss) + TwoDigits(cc), lag = "Lag" + TwoDigits(ss) + TwoDigits(cc);
    for (const std::string& n : {anm + ".Dat", anm + ".Ix", lag + ".Dat", lag + ".Ix", club + ".Dia",
                                 medl + ".Dia", anm + ".Dia", lag + ".Dia"})
      names.push_back(n);
  }
  return names;
}

void BackupDataFiles(QWidget* owner, const BackupFolderChooser& choose) {
  if (AvailVirtualMem() <= 2048) {
    MyMsg = MsgText(8) + MsgText(517);
    return;
  }
  // The data folder itself is refused, and the chooser comes back for
  // another folder until one is chosen or the user cancels.
  std::string folder = TrimFolder(choose(ZText(Buf::InfoRec.BackupPath)));
  while (!folder.empty() && platform::SameFile(folder, Konfig.DataDir)) {
    ShowMsg(201, W("Säkerhetskopian kan inte läggas i databiblioteket självt. Välj en annan mapp."));
    folder = TrimFolder(choose(ZText(Buf::InfoRec.BackupPath)));
  }
  if (folder.empty()) return;
  SetZText(Buf::InfoRec.BackupPath, folder);
  CounterScope progress(owner, false, 3, "kopiering");
  const std::int32_t cc = CurrentClub;
  const int ss = AnmOpen ? Buf::InfoRec.anmval : 0;
  CloseMedlFiles();
  CloseDatabase();

  if (!MemAvailFor(32768)) {
    MyMsg = MsgText(8) + MsgText(517);
  } else if (const int rc = CopySeries(folder, BackupFileNames(cc, ss)); rc == 0) {
    MyMsg = (MsgText(512) + " nr." + TwoDigits(cc) + MsgText(513) + folder + MsgText(515)).substr(0, 160);
  } else {
    ShowMsg(201, MsgText(516) + IntToStrZ(rc, 3));
  }

  // Reopening writes its own line; the backup's outcome is what the user
  // must read, unless the reopening itself failed.
  const std::string outcome = MyMsg.str();
  OpenDatabase(owner);
  SelectClub(cc);
  if (MedlOpen) MyMsg = outcome;
}
