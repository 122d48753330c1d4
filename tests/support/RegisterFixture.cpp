#include "support/RegisterFixture.h"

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
#include "support/ClubSetup.h"

void RegisterTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  folder_ = dir_.path().toStdString();
  testsupport::ResetClubData(folder_);
  ASSERT_TRUE(testsupport::OpenNewClub("Testklubben"));
  MyMsg = "";
}

void RegisterTest::TearDown() { testsupport::EndClubData(); }

std::int32_t RegisterTest::AddMember(const std::string& lastname, const std::string& firstname,
                                     const std::string& aktiv, const std::string& persnr) {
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

bool RegisterTest::ChooseSeason(int n) { return testsupport::ChooseSeason(n); }
