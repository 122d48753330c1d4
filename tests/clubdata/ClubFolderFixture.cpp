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
#include "support/ClubSetup.h"

void ClubFolderTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  folder_ = dir_.path().toStdString();
  testsupport::ResetClubData(folder_);
}

void ClubFolderTest::TearDown() { testsupport::EndClubData(); }

void ClubFolderTest::UseFolder(const std::string& folder) { SetZText(Konfig.AppDataDir[7], folder); }

void ClubFolderTest::Start() {
  testsupport::StartClubData();
  ReopenLastClub();
}

void ClubFolderTest::Stop() { testsupport::StopClubData(); }

std::int32_t ClubFolderTest::AddClub(const std::string& name) { return testsupport::AddClub(name); }

std::int32_t ClubFolderTest::StartTestClub() {
  Start();
  CreateClubFile(nullptr);
  EXPECT_TRUE(DbOk);
  return AddClub("Testklubben");
}

bool ClubFolderTest::ChooseSeason(int n) { return testsupport::ChooseSeason(n); }

bool ClubFolderTest::OpenClub(std::int32_t n, int season) {
  testsupport::StartClubData();
  bool ok = false, eof = false;
  ReadInfoRec(RcRtn, "", n, ok, eof);
  if (!ok) return false;
  if (season >= 0) Buf::InfoRec.anmval = static_cast<std::int16_t>(season);
  OpenMedlFiles();
  return MedlOpen;
}

bool ClubFolderTest::WithFault(FaultFiles::Op op, int nth, const std::function<void()>& run,
                               platform::FileSystem& inner) {
  constexpr int kBoxes = 12;
  FaultFiles faults(inner);
  faults.Install();
  faults.FailNth(op, nth, platform::kDiskFull);
  for (int i = 0; i < kBoxes; ++i) script_.anyBox(platform::kIdOk);
  run();
  faults.Uninstall();
  const bool asked = script_.remainingSteps() < kBoxes;
  script_.forget();
  return asked;
}

bool ClubFolderTest::SetExists(const std::string& stem) const {
  return QFileInfo::exists(QString::fromStdString(SetPath(stem) + ".DAT"));
}

std::string ClubFolderTest::StoredClubName(const std::string& record) {
  // The name is stored as a length byte at offset 7 and its characters from offset 8; the cast
  // keeps a length above 127 from turning negative.
  const auto len = static_cast<unsigned char>(record.at(7));
  return record.substr(8, len);
}

void ClubFolderTest::MakeSet(const std::string& stem, int recLen, int keyLen) const {
  // An engine that is already running is left running; one started here is stopped again.
  const bool stopAfter = !IsamStarted();
  if (stopAfter) InitIsam(0, 200);
  KeyDefTable keys{};
  if (keyLen > 0) keys[1] = TKeyDef{static_cast<std::uint8_t>(keyLen), true};
  ECreateFileBlock(SetPath(stem), recLen, keyLen > 0 ? 1 : 0, keys);
  EXPECT_TRUE(IsamSucceeded) << stem;
  if (stopAfter) ExitIsam();
}
