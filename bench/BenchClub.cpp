/*
 * Brings up an empty club for a benchmark. The steps depend on each other: data folder, database,
 * club file, saved club record, then member file.
 */
#include "BenchClub.h"

#include <cstdint>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "runtime/GloDefs.h"

namespace bench {

bool OpenBenchClub(const std::string& folder, const char* year) {
  Konfig.AktKlubb = 0;
  SetZText(Konfig.AppDataDir[7], folder);
  InitData(year, "MEDL", "MedlVW64", 7);
  OpenDatabase(nullptr);
  CreateClubFile(nullptr);
  if (!DbOk) return false;
  CloseMedlFiles();
  InitInfoRec();
  Buf::InfoRec.Klubb = "Benchklubben";
  std::int32_t club = 0;
  if (!SaveInfoRec(true, club)) return false;
  // Needs a current club: it returns at once while CurrentClub is 0.
  CreateMedlFile();
  return MedlOpen;
}

}  // namespace bench
