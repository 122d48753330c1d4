#include "RegisterFixture.h"

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"

namespace {

void StopData() {
  CloseMedlFiles();
  CloseDatabase();
  DoneData();
}

}  // namespace

void RegisterTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  folder_ = dir_.path().toStdString();
  StopData();
  if (IsamStarted()) ExitIsam();
  Konfig.AktKlubb = 0;
  SetZText(Konfig.AppDataDir[7], folder_);
  InitData("2018", "MEDL", "MedlVW64", 7);
  OpenDatabase(nullptr);
  CreateClubFile(nullptr);
  ASSERT_TRUE(DbOk);
  InitInfoRec();
  Buf::InfoRec.Klubb = "Testklubben";
  std::int32_t n = 0;
  ASSERT_TRUE(SaveInfoRec(true, n));
  CreateMedlFile();
  ASSERT_TRUE(MedlOpen);
  MyMsg = "";
}

void RegisterTest::TearDown() {
  StopData();
  RunExitProcs();
  if (IsamStarted()) ExitIsam();
}

std::int32_t RegisterTest::AddMember(const std::string& lastname, const std::string& firstname,
                                     const std::string& aktiv, const std::string& persnr) {
  // AddMedl gets no member argument, so the fields travel in the shared buffer.
  InitMedlRec();
  Buf::MedlRec.lastname = lastname;
  Buf::MedlRec.firstname = firstname;
  Buf::MedlRec.aktiv = aktiv;
  Buf::MedlRec.persnr = persnr;
  std::int32_t rec = 0;
  AddMedl(true, rec);
  EXPECT_TRUE(IsamSucceeded) << lastname;
  return rec;
}

bool RegisterTest::ChooseSeason(int n) {
  CloseAnmFiles();
  Buf::InfoRec.anmval = static_cast<std::int16_t>(n);
  return OpenAnmFiles(true);
}
