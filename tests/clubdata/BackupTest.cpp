// The backup copy: byte-for-byte copies of the club's files, the folder kept
// in the club record, and a series that either replaces the earlier backup
// as a whole or leaves it as it was, whatever fails on the way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "ClubFolderFixture.h"
#include "clubdata/QXBackup.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "support/ClubSetup.h"
#include "support/FaultFiles.h"

namespace {

using Folder = std::map<std::string, QByteArray>;

// Every file of a folder by name, with its bytes.
Folder Read(const QString& folder) {
  Folder out;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
    QFile file(f.absoluteFilePath());
    out[f.fileName().toStdString()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
  }
  return out;
}

class BackupTest : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    ASSERT_TRUE(target_.isValid());
    club_ = StartTestClub();
    AddMember("Andersson", "Anna");
  }
  static void AddMember(const char* last, const char* first) {
    InitMedlRec();
    Buf::MedlRec.lastname = last;
    Buf::MedlRec.firstname = first;
    std::int32_t rec = 0;
    AddMedl(true, rec);
    ASSERT_NE(rec, 0);
  }
  // Runs the backup into folder; the chooser sees the stored folder.
  void Backup(const std::string& folder) {
    BackupDataFiles(nullptr, [&](const std::string& start) {
      offered_ = start;
      return folder;
    });
  }
  // The data folder's files that a backup copies.
  Folder Sources(int season) const {
    Folder all = Read(QString::fromStdString(folder_)), out;
    for (const std::string& name : BackupFileNames(club_, season))
      for (const auto& [file, bytes] : all)
        if (QString::fromStdString(file).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
          out[file] = bytes;
    return out;
  }

  QTemporaryDir target_;
  std::string offered_;
  std::int32_t club_ = 0;
};

TEST_F(BackupTest, WithoutASeasonCopiesTheClubAndMemberFilesAndKeepsTheFolder) {
  const std::string target = target_.path().toStdString();
  Backup(target + "/");
  EXPECT_EQ(Read(target_.path()), Sources(0));
  EXPECT_EQ(Read(target_.path()).size(), 3u);
  EXPECT_EQ(MyMsg.str(), "TzDataBas nr.01 kopierad till " + target + " ..lyckad kopiering!!");
  EXPECT_TRUE(MedlOpen);
  EXPECT_EQ(CurrentClub, club_);
  Backup("");  // cancelled: the folder is offered without its trailing "/"
  EXPECT_EQ(offered_, target);
}

TEST_F(BackupTest, WithASeasonCopiesItsFilesAndTheJournals) {
  ASSERT_TRUE(ChooseSeason(2));
  Backup(target_.path().toStdString());
  const Folder copies = Read(target_.path());
  EXPECT_EQ(copies, Sources(2));
  EXPECT_GE(copies.size(), 7u);
  EXPECT_TRUE(AnmOpen);
  EXPECT_EQ(+Buf::InfoRec.anmval, 2);
}

// The data folder itself, directly or through a link, is refused and the
// chooser comes back; a cancel then copies nothing, another folder gets
// the copies.
TEST_F(BackupTest, TheDataFolderItselfIsRefusedAlsoThroughALink) {
  const Folder before = Read(QString::fromStdString(folder_));
  QTemporaryDir links;
  const QString link = links.path() + "/data";
  ASSERT_TRUE(QFile::link(QString::fromStdString(folder_), link));
  std::vector<std::string> answers{folder_, link.toStdString(), ""};
  std::size_t asked = 0;
  const auto chooser = [&](const std::string&) { return answers.at(asked++); };
  script_.boxWithText("databiblioteket", platform::kIdOk).boxWithText("databiblioteket", platform::kIdOk);
  BackupDataFiles(nullptr, chooser);
  script_.finish();
  EXPECT_EQ(asked, 3u);
  EXPECT_EQ(Read(QString::fromStdString(folder_)), before);
  EXPECT_TRUE(Read(target_.path()).empty());

  answers = {link.toStdString(), target_.path().toStdString()};
  asked = 0;
  script_.boxWithText("databiblioteket", platform::kIdOk);
  BackupDataFiles(nullptr, chooser);
  script_.finish();
  EXPECT_EQ(asked, 2u);
  EXPECT_EQ(Read(target_.path()), Sources(0));
}

TEST_F(BackupTest, ALinkInTheBackupFolderIsReplacedNotFollowed) {
  QTemporaryDir elsewhere;
  const QString victim = elsewhere.path() + "/viktig.txt";
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("orörd");
  }
  const std::string medl = QFileInfo(QString::fromStdString(platform::FindFileName(MedlFileName(club_) + ".dat")))
                               .fileName().toStdString();
  ASSERT_TRUE(QFile::link(victim, target_.path() + "/" + QString::fromStdString(medl)));
  Backup(target_.path().toStdString());
  QFile f(victim);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("orörd"));
  EXPECT_FALSE(QFileInfo(target_.path() + "/" + QString::fromStdString(medl)).isSymLink());
  EXPECT_EQ(Read(target_.path()), Sources(0));
}

// A failure at any step of a second backup leaves the first one whole and
// nothing else in the folder; a success leaves exactly the new copies.
TEST_F(BackupTest, AFailureAnywhereKeepsTheEarlierBackupWhole) {
  const std::string target = target_.path().toStdString();
  Backup(target);
  const Folder first = Read(target_.path());
  AddMember("Berg", "Bo");
  const Folder second = Sources(0);
  ASSERT_NE(first, second);
  using Op = FaultFiles::Op;
  int failures = 0;
  for (Op op : {Op::Open, Op::Create, Op::Read, Op::Write, Op::Flush, Op::Close, Op::Rename, Op::Size}) {
    for (int nth = 1; nth <= 12; ++nth) {
      SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " call " << nth);
      WithFault(op, nth, [&] { Backup(target); });
      const bool failed = MyMsg.str().rfind("TzDataBas nr.", 0) != 0;
      const Folder now = Read(target_.path());
      if (failed) {
        ++failures;
        // The failure may also have hit the club's reopening after the
        // copies were in place; the folder holds one whole backup.
        EXPECT_TRUE(now == first || now == second);
      } else {
        EXPECT_EQ(now, second);
      }
      // Put the first backup back for the next round.
      for (const auto& [name, bytes] : now) QFile::remove(target_.path() + "/" + QString::fromStdString(name));
      for (const auto& [name, bytes] : first) {
        QFile f(target_.path() + "/" + QString::fromStdString(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
      }
      // The data themselves are never touched by a failed backup.
      Stop();
      ASSERT_TRUE(OpenClub(club_));
      EXPECT_EQ(Sources(0), second);
    }
  }
  EXPECT_GT(failures, 20);
  EXPECT_LT(failures, 8 * 12);
}

}  // namespace
