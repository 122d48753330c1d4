#include "clubdata/QXDataInit.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDefs.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"

KeyDefTable InfoKeyTable{};
KeyDefTable MedlKeyTable{};
KeyDefTable AnmKeyTable{};
KeyDefTable LagKeyTable{};
bool DataIsamStarted = false;

namespace {

// The application slot whose data folder this program uses.
constexpr int kDataAppIndex = 7;

std::string g_programId;

std::string Cut32(std::string_view s) { return std::string(s.substr(0, 32)); }

// Ends the program when a record group does not fit: the text goes to the
// message line only, then whatever is open is closed.
void OutOfMemory(std::string_view recordName, std::string_view more) {
  MyMsg = "Minnet slut vid allokering av \"" + std::string(recordName) + "\"" + std::string(more);
  ErrorMsg(1);
  RunExitProcs();
  std::exit(8);
}

void CheckMemory() {
  if (!MemAvailFor(6 * static_cast<std::int64_t>(kAnmRecSize)))
    OutOfMemory("AnmRec", " " + IntToStrW(static_cast<std::int64_t>(kAnmRecSize), 5) + " x3 " +
                              RealToStr2(static_cast<double>(AvailPhysMem()), 5));
  if (!MemAvailFor(6 * static_cast<std::int64_t>(kMedlRecSize))) OutOfMemory("MedlRec", {});
  if (!MemAvailFor(2 * static_cast<std::int64_t>(kInfoRecSize))) OutOfMemory("InfoRec", {});
  if (!MemAvailFor(6 * static_cast<std::int64_t>(kLagRecSize))) OutOfMemory("LagRec", {});
}

void FillKeyTables() {
  for (KeyDefTable* table : {&InfoKeyTable, &MedlKeyTable, &AnmKeyTable, &LagKeyTable})
    for (TKeyDef& entry : *table) entry = TKeyDef{};
  MedlKeyTable[1] = TKeyDef{30, true};
  AnmKeyTable[1] = TKeyDef{18, true};
}

}  // namespace

// The year, the short name and the application id name the data of the
// program family's other applications; this program keeps only its id.
void InitData(std::string_view /*year*/, std::string_view /*shortName*/, std::string_view programId,
              std::uint8_t /*appId*/) {
  g_programId = Cut32(programId);
  std::memcpy(Konfig.DataDir, Konfig.AppDataDir[kDataAppIndex], sizeof Konfig.DataDir);
  Konfig.DataDir[sizeof Konfig.DataDir - 1] = '\0';

  DataIsamStarted = EInitIsam();
  if (!DataIsamStarted) {
    MyMsg = MsgText(IsamError);
    ErrorMsg(201);
  }
  CheckMemory();
  FillKeyTables();
  ResetFilePositions();
}

void DoneData() {
  // Normally closed already; a club still open is closed (and its record
  // written) while the engine still runs.
  CloseMedlFiles();
  if (DataIsamStarted) EExitIsam();
  DataIsamStarted = false;
  std::memcpy(Konfig.AppDataDir[kDataAppIndex], Konfig.DataDir, sizeof Konfig.DataDir);
}

std::string_view DataProgramId() { return g_programId; }

void ReopenLastClub() {
  const std::int32_t k = Konfig.AktKlubb;
  if (DbOk && k >= 1 && k <= InfoFileLen - 1) {
    SelectClub(k);
    return;
  }
  Konfig.AktKlubb = 0;
  if (!MedlOpen) CurrentClub = 0;  // a kept number that names no club: none current
}

void SelectClub(std::int32_t n) {
  if (!DbOk) {
    Konfig.AktKlubb = 0;
    return;
  }
  if (MedlOpen) CloseMedlFiles();
  std::int32_t number = n;
  bool ok = false, eof = false;
  ReadInfoRec(RcRtn, {}, number, ok, eof);
  if (!ok) {
    // No live club of that number: nothing opens under a record that is
    // not this club's.
    InitInfoRec();
    Konfig.AktKlubb = 0;
    return;
  }
  CurrentClub = n;
  OpenMedlFiles();
}
