#include "ClubFolderFixture.h"

#include <QFileInfo>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"

void ClubFolderTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  folder_ = dir_.path().toStdString();
  Stop();
  if (IsamStarted()) ExitIsam();
  Konfig.AktKlubb = 0;
  UseFolder(folder_);
}

void ClubFolderTest::TearDown() {
  Stop();
  RunExitProcs();
  if (IsamStarted()) ExitIsam();
}

void ClubFolderTest::UseFolder(const std::string& folder) { SetZText(Konfig.AppDataDir[7], folder); }

void ClubFolderTest::Start() {
  InitData("2018", "MEDL", "MedlVW64", 7);
  OpenDatabase(nullptr);
  ReopenLastClub();
}

void ClubFolderTest::Stop() {
  CloseMedlFiles();
  CloseDatabase();
  DoneData();
}

std::int32_t ClubFolderTest::AddClub(const std::string& name) {
  CloseMedlFiles();
  InitInfoRec();
  Buf::InfoRec.Klubb = name;
  std::int32_t n = 0;
  EXPECT_TRUE(SaveInfoRec(true, n));
  CreateMedlFile();
  EXPECT_TRUE(MedlOpen) << name;
  return n;
}

bool ClubFolderTest::ChooseSeason(int n) {
  CloseAnmFiles();
  Buf::InfoRec.anmval = static_cast<std::int16_t>(n);
  return OpenAnmFiles(true);
}

bool ClubFolderTest::SetExists(const std::string& stem) const {
  return QFileInfo::exists(QString::fromStdString(SetPath(stem) + ".DAT"));
}

std::string ClubFolderTest::StoredClubName(const std::string& record) {
  const auto len = static_cast<unsigned char>(record.at(7));
  return record.substr(8, len);
}

void ClubFolderTest::MakeSet(const std::string& stem, int recLen, int keyLen) const {
  const bool stopAfter = !IsamStarted();
  if (stopAfter) InitIsam(0, 200);
  KeyDefTable keys{};
  if (keyLen > 0) keys[1] = TKeyDef{static_cast<std::uint8_t>(keyLen), true};
  ECreateFileBlock(SetPath(stem), recLen, keyLen > 0 ? 1 : 0, keys);
  EXPECT_TRUE(IsamSucceeded) << stem;
  if (stopAfter) ExitIsam();
}
