/*
 * Brings the club data up and down around a test through globals: Konfig, Buf::InfoRec, DbOk and
 * MedlOpen. ResetClubData must come before StartClubData or OpenNewClub, so that the data folder
 * is set when the club file opens. AddClub and ChooseSeason then work on the club data opened
 * there.
 */
#include "support/ClubSetup.h"

#include <gtest/gtest.h>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"

namespace testsupport {

void StopClubData() {
  CloseMedlFiles();
  CloseDatabase();
  DoneData();
}

void ResetClubData(const std::string& folder) {
  StopClubData();
  if (IsamStarted()) ExitIsam();
  Konfig.AktKlubb = 0;
  SetZText(Konfig.AppDataDir[7], folder);
}

void EndClubData() {
  StopClubData();
  RunExitProcs();
  if (IsamStarted()) ExitIsam();
}

void StartClubData() {
  InitData("2018", "MEDL", "MedlVW64", 7);
  OpenDatabase(nullptr);
}

std::int32_t AddClub(const std::string& name) {
  CloseMedlFiles();
  // The name goes in after InitInfoRec, as that call prepares the record. A number left at 0 makes
  // OpenNewClub return false.
  InitInfoRec();
  Buf::InfoRec.Klubb = name;
  std::int32_t n = 0;
  EXPECT_TRUE(SaveInfoRec(true, n)) << name;
  CreateMedlFile();
  EXPECT_TRUE(MedlOpen) << name;
  return n;
}

bool OpenNewClub(const std::string& name) {
  StartClubData();
  CreateClubFile(nullptr);
  EXPECT_TRUE(DbOk) << name;
  if (!DbOk) return false;
  return AddClub(name) > 0 && MedlOpen;
}

bool ChooseSeason(int n) {
  CloseAnmFiles();
  Buf::InfoRec.anmval = static_cast<std::int16_t>(n);
  return OpenAnmFiles(true);
}

}  // namespace testsupport
