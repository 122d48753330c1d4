// The conversion of a data folder of the earlier version: every field of
// the old records in its place, every slot carried, the values that would
// index a table bounded, broken runs put together again, and no old data
// lost whatever fails on the way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>
#include <string>

#include "ClubFolderFixture.h"
#include "OldFolder.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDefs.h"
#include "clubdata/QXOldLayouts.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "support/FaultFiles.h"

namespace {

template <typename Rec>
std::unique_ptr<Rec> Decode(const std::string& bytes) {
  auto rec = std::make_unique<Rec>();
  EXPECT_EQ(bytes.size(), sizeof(Rec));
  std::memcpy(rec.get(), bytes.data(), std::min(bytes.size(), sizeof(Rec)));
  return rec;
}

// Flushes cost the disk's time and prove nothing here (the crash sweeps of
// the engine do that): every test runs on files that skip them.
class ConvertTest : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    quick_.SetSkipSync(true);
    quick_.Install();
  }
  void TearDown() override {
    ClubFolderTest::TearDown();
    quick_.Uninstall();
  }
  FaultFiles quick_;

  void WriteOld() {
    InitIsam(0, 200);
    oldfolder::WriteFixture(folder_);
    ExitIsam();
  }
  QStringList Files() const {
    QStringList names = QDir(QString::fromStdString(folder_)).entryList(QDir::Files, QDir::Name);
    return names;
  }
  void StartExpectingDone() {
    script_.boxWithText("konverting av datafiler genomf", platform::kIdOk);
    Start();
    script_.finish();
  }
};

TEST(Real6, DecodesSignExponentAndFraction) {
  struct Case {
    std::uint8_t bytes[6];
    double value;
  } cases[] = {
      {{0x81, 0, 0, 0, 0, 0}, 1.0},       {{0x81, 0, 0, 0, 0, 0x80}, -1.0}, {{0x80, 0, 0, 0, 0, 0}, 0.5},
      {{0x87, 0, 0, 0, 0, 0x70}, 120.0},  {{0x8b, 0, 0, 0, 0x80, 0x3b}, 1500.0},
      {{0x00, 1, 2, 3, 4, 5}, 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Real6ToDouble(c.bytes), c.value);
  // The fixture's writer agrees with the reader.
  for (double v : {1.0, -1.0, 0.5, 120.0, 1500.0, 62.5, 0.0}) {
    const std::string r = oldfolder::Real6(v);
    EXPECT_DOUBLE_EQ(Real6ToDouble(reinterpret_cast<const std::uint8_t*>(r.data())), v);
  }
}

TEST_F(ConvertTest, EveryFieldReachesItsPlaceAndEverySlotIsCarried) {
  WriteOld();
  StartExpectingDone();
  EXPECT_TRUE(DbOk);
  EXPECT_EQ(Files(), (QStringList{"Anm0101.DAT", "Anm0101.DIA", "Anm0101.IX", "Anm1001.DAT", "Anm1001.DIA",
                                  "Anm1001.IX", "Lag0101.DAT", "Lag0101.DIA", "Medl01.DAT", "Medl01.DIA",
                                  "Medl01.IX", "Medl02.DAT", "Medl02.DIA", "Medl02.IX", "MedlVemo.DAT",
                                  "MedlVemo.DIA"}));
  Stop();

  // The club file: two clubs, the deleted slot free again.
  const FileSetReport clubs = Check("MedlVemo");
  ASSERT_TRUE(clubs.ok()) << clubs.Text();
  EXPECT_EQ(clubs.recLen, 9220);
  EXPECT_EQ(clubs.recCount, 3);
  EXPECT_EQ(clubs.freeChain, std::vector<std::int32_t>{3});
  const auto one = Decode<InfoRec>(clubs.records.at(1));
  const auto two = Decode<InfoRec>(clubs.records.at(2));
  EXPECT_EQ(one->Klubb.str(), "OK \x8Elgen");  // OEM bytes as stored: the buffers repair them
  EXPECT_EQ(one->Lnr.str(), "01");
  EXPECT_EQ(one->postgiromode, Tgirotyp::bankgiro);
  EXPECT_EQ(two->postgiromode, Tgirotyp::plusgiro);  // 7 is no giro kind
  EXPECT_STREQ(one->BackupPath, "A:\\BACKUP");
  EXPECT_EQ(one->EgetPG.str(), "12345-6");
  EXPECT_EQ(one->Category[1].Name.str(), "S");
  EXPECT_EQ(+one->Category[1].Count, 2);
  EXPECT_DOUBLE_EQ(+one->Category[1].medlavg, 120);
  EXPECT_DOUBLE_EQ(+one->Category[1].sumavg, 240);
  EXPECT_EQ(+one->Category[1].filter, 1);
  EXPECT_EQ(+one->CategoryAnm[1][1].AnmCount, 3);
  EXPECT_EQ(+one->CategoryAnm[1][1].EanmCount, 1);
  EXPECT_DOUBLE_EQ(+one->CategoryAnm[1][1].sumAnmavg, 1500);
  EXPECT_DOUBLE_EQ(+one->CategoryAnm[1][1].sumEanmavg, 0.5);
  EXPECT_EQ(+one->CategoryAnm[10][0].AnmCount, 7);
  EXPECT_EQ(+one->xfilter[1], 1);
  EXPECT_EQ(one->persfilter.str(), "<80");
  EXPECT_DOUBLE_EQ(+one->junioravg, 1);
  EXPECT_EQ(one->adress[1].str(), "Box 1");
  EXPECT_EQ(one->adress[2].str(), "123 45 Byn");
  EXPECT_EQ(one->adress[4].str(), "Sverige");
  EXPECT_EQ(one->adress[5].str(), "");
  EXPECT_EQ(one->adressS[1].str(), "Startlistor");
  EXPECT_EQ(one->adressK[1].str(), "Kass\x94r");
  EXPECT_EQ(one->girotext[1].str(), "Medlemsavgift 2018");
  EXPECT_EQ(+one->SortOrdn[1], 1);
  EXPECT_EQ(+one->SortOrdn[2], -2);
  EXPECT_EQ(+one->SortO, 1);
  EXPECT_EQ(+one->anmval, 1);
  EXPECT_EQ(+two->anmval, 10);
  EXPECT_DOUBLE_EQ(+one->avge, 120);
  EXPECT_DOUBLE_EQ(+one->avgu, -1);
  EXPECT_DOUBLE_EQ(+one->avgo, 0.5);
  EXPECT_EQ(+one->licens, 1);
  EXPECT_EQ(+one->mtabell, 2);
  EXPECT_DOUBLE_EQ(+one->slistavg, 1500);
  EXPECT_DOUBLE_EQ(+one->rlistavg, 0);
  EXPECT_EQ(+one->datafileversion, 0);

  // Members: every slot, the deleted one live again, keys as stored.
  const FileSetReport medl = Check("Medl01");
  ASSERT_TRUE(medl.ok()) << medl.Text();
  EXPECT_EQ(medl.recLen, 1125);
  ASSERT_EQ(medl.records.size(), 4u);
  std::vector<std::pair<std::string, std::int32_t>> keys;
  for (const auto& [rec, bytes] : medl.records) {
    const auto m = Decode<MedlRec>(bytes);
    EXPECT_EQ(+m->iLnr, rec);
    EXPECT_EQ(+m->DataStatus, 0);
    keys.emplace_back(m->SortOrdn.str(), rec);
  }
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return CheckerCompareKeys(a.first, b.first) < 0; });
  EXPECT_EQ(medl.keys[1].items, keys);
  const auto anna = Decode<MedlRec>(medl.records.at(1));
  EXPECT_EQ(anna->lastname.str(), "Andersson");
  EXPECT_EQ(anna->firstname.str(), "Anna");
  EXPECT_EQ(anna->ort.str(), "Byn");
  EXPECT_EQ(anna->persnr.str(), "800101-1234");
  EXPECT_EQ(anna->aktiv.str(), "D21");
  EXPECT_EQ(+anna->ranking, 5);
  EXPECT_EQ(+anna->bricknummersi, 123456);
  EXPECT_EQ(+anna->bricknummerem, 654321);
  EXPECT_EQ(+anna->rankingpoints, 1234);
  EXPECT_EQ(anna->emailadr.str(), "anna@example.org");
  EXPECT_EQ(Decode<MedlRec>(medl.records.at(3))->lastname.str(), "Borta");
  // 374 old records are as long as 371 current ones: the header decides.
  const FileSetReport many = Check("Medl02");
  EXPECT_EQ(many.recLen, 1125);
  EXPECT_EQ(many.records.size(), 374u);

  // Competitions: entries in their slots, names from the member file, fees
  // from the competition's categories.
  const FileSetReport anm = Check("Anm0101");
  ASSERT_TRUE(anm.ok()) << anm.Text();
  EXPECT_EQ(anm.recLen, 46611);
  ASSERT_EQ(anm.records.size(), 3u);
  EXPECT_EQ(anm.keys[1].items.size(), 3u);
  const auto c = Decode<AnmRec>(anm.records.at(1));
  EXPECT_EQ(+c->iLnr, 1);
  EXPECT_EQ(c->tDatum.str(), "18-05-01");
  EXPECT_EQ(c->Dag.str(), "L\x94rdag");
  EXPECT_EQ(c->Tvl.str(), "V\x86rsprinten");
  EXPECT_DOUBLE_EQ(+c->startlista, 10);
  EXPECT_DOUBLE_EQ(+c->logi[1], 50);
  EXPECT_DOUBLE_EQ(+c->Sum.all, 300);
  EXPECT_EQ(+c->Sum.ne, 2);
  EXPECT_EQ(c->efaktor.str(), "*1.5");
  EXPECT_EQ(+c->laganm, 1);
  EXPECT_EQ(+c->licens, 1);
  EXPECT_EQ(+c->mtabell, 3);
  EXPECT_EQ(+c->klubbledare, 2);
  EXPECT_DOUBLE_EQ(+c->resultatlista, 15);
  struct Slot {
    int slot;
    int prec;
    const char* first;
    const char* last;
    double avgift, eavgift;
    int eavgflag, mark;
    unsigned bansize, kmtid;
  } entries[] = {
      {0, 1, "Anna", "Andersson", 120, 0, 0, 2, 5200, 380},
      {1, 2, "Bo", "Berg", 60, 20, 1, 0, 0, 0},  // badge 12 and negative lengths become 0
      {2, 0, "", "", 0, 0, 0, 0, 0, 0},          // an empty slot gets no names
      {3, 99, "Okänd", "ev. raderad medlem", 80, 30, 1, 0, 0, 0},
      {125, 4, "Olle", "\x99" "berg", 120, 40, 1, 0, 0, 0},
  };
  for (const Slot& s : entries) {
    SCOPED_TRACE(s.slot);
    const persanmRec& e = c->persAnm[s.slot];
    EXPECT_EQ(+e.prec, s.prec);
    EXPECT_EQ(e.firstname.str(), W(s.first));
    EXPECT_EQ(e.lastname.str(), s.last);
    EXPECT_DOUBLE_EQ(+e.avgift, s.avgift);
    EXPECT_DOUBLE_EQ(+e.eavgift, s.eavgift);
    EXPECT_EQ(+e.eavgflag, s.eavgflag);
    EXPECT_EQ(+e.mark, s.mark);
    EXPECT_EQ(+e.bansize, s.bansize);
    EXPECT_EQ(+e.kmtid, s.kmtid);
  }
  EXPECT_EQ(c->persAnm[0].klass.str(), "D21");
  EXPECT_EQ(+c->persAnm[0].plats, 3);
  EXPECT_EQ(+c->persAnm[0].ltid, 3200);
  EXPECT_EQ(+c->persAnm[0].logi[1], 1);
  const persanmRec zero{};
  for (int slot = 126; slot <= 200; ++slot)
    ASSERT_EQ(std::memcmp(&c->persAnm[slot], &zero, sizeof zero), 0) << slot;
  EXPECT_EQ(Decode<AnmRec>(anm.records.at(2))->tDatum.str(), "18-06-01");  // deleted: live again
  const auto noFees = Decode<AnmRec>(anm.records.at(3));
  EXPECT_DOUBLE_EQ(+noFees->persAnm[0].avgift, 0);
  EXPECT_DOUBLE_EQ(+noFees->persAnm[0].eavgift, 0);
  EXPECT_EQ(Check("Anm1001").records.size(), 1u);

  // Team rows 0..10 carried, 11..20 empty.
  const FileSetReport lag = Check("Lag0101");
  ASSERT_TRUE(lag.ok()) << lag.Text();
  EXPECT_EQ(lag.recLen, 1453);
  const auto t = Decode<LagRec>(lag.records.at(1));
  EXPECT_EQ(+t->L[0].count, 10);
  EXPECT_EQ(+t->L[1].count, 1);
  EXPECT_EQ(t->L[1].text.str(), "Lag 1");
  EXPECT_DOUBLE_EQ(+t->L[1].fee, 101);
  EXPECT_EQ(+t->L[10].plac, 10);
  EXPECT_EQ(+t->L[10].nstart, 10);
  EXPECT_EQ(+t->L[10].ltid, 1010);
  EXPECT_EQ(+t->L[10].segrartid, 900);
  const laganmRec empty{};
  for (int row = 11; row <= 20; ++row) EXPECT_EQ(std::memcmp(&t->L[row], &empty, sizeof empty), 0) << row;

  // A second start finds nothing to convert.
  Start();
  EXPECT_TRUE(DbOk);
}

TEST_F(ConvertTest, NamesInCapitalsAndALeftoverOldCopyConvertAll) {
  WriteOld();
  QDir dir(QString::fromStdString(folder_));
  for (const QString& f : dir.entryList(QDir::Files)) dir.rename(f, f.toUpper());
  // A leftover of an earlier run that is not the set's only copy.
  QFile::copy(dir.filePath("MEDL01.DAT"), dir.filePath("Medl011.DAT"));
  StartExpectingDone();
  Stop();
  EXPECT_EQ(Check("Medl01").recLen, 1125);
  EXPECT_EQ(Check("MedlVemo").recLen, 9220);
  EXPECT_EQ(dir.entryList(QDir::Files).filter(QRegularExpression("^(Medl0[12]|MedlVe|MEDL0[12]|ANM0101|LAG0101)[12]\\.")),
            QStringList())
      << dir.entryList(QDir::Files).join(" ").toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("Medl011.DAT")));
}

TEST_F(ConvertTest, ARunThatBrokeOffAfterRenamingTheClubFileIsPutTogether) {
  WriteOld();
  QDir dir(QString::fromStdString(folder_));
  dir.rename("MedlVemo.DAT", "MedlVe1.DAT");
  dir.rename("MedlVemo.DIA", "MedlVe1.DIA");
  StartExpectingDone();
  Stop();
  EXPECT_EQ(Check("MedlVemo").recLen, 9220);
  EXPECT_EQ(Check("MedlVemo").records.size(), 2u);
  EXPECT_FALSE(QFile::exists(dir.filePath("MedlVe1.DAT")));
}

TEST_F(ConvertTest, AnEmptyClubFileCountsAsCurrent) {
  QFile f(QString::fromStdString(folder_ + "/MedlVemo.DAT"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  for (int i = 0; i < 3; ++i) script_.anyBox(platform::kIdOk);
  Start();
  script_.forget();
  for (const platform::BoxRequest& b : script_.boxes()) EXPECT_FALSE(b.text.contains("versionskonflikt"));
  EXPECT_EQ(QFileInfo(f).size(), 0);
}

// Whatever fails during a conversion, each old set is still there whole
// (under its own name or kept as N"1") or has been converted whole; and a
// later start without the failure finishes the conversion.
TEST_F(ConvertTest, AFailureAnywhereLosesNoOldData) {
  WriteOld();
  QDir dir(QString::fromStdString(folder_));
  std::map<QString, QByteArray> asWritten;
  for (const QString& f : dir.entryList(QDir::Files)) {
    QFile file(dir.filePath(f));
    file.open(QIODevice::ReadOnly);
    asWritten[f] = file.readAll();
  }
  const std::map<std::string, int> sets{{"MedlVemo", 2}, {"Medl01", 4}, {"Medl02", 374},
                                        {"Anm0101", 3}, {"Anm1001", 1}, {"Lag0101", 1}};
  using Op = FaultFiles::Op;
  for (Op op : {Op::Create, Op::Write, Op::Flush, Op::Rename, Op::Read, Op::Delete}) {
    for (int nth : {1, 2, 5, 13, 40, 120, 400, 1500}) {
      SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " call " << nth);
      for (const QString& f : dir.entryList(QDir::Files)) dir.remove(f);
      for (const auto& [name, bytes] : asWritten) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
      }
      WithFault(op, nth, [] {
        Start();
        Stop();
      }, quick_);
      quick_.Install();
      for (const auto& [stem, live] : sets) {
        SCOPED_TRACE(stem);
        const std::string data = platform::FindFileName(SetPath(stem) + ".dat");
        ASSERT_FALSE(data.empty());
        const FileSetReport r = Check(stem);
        if (r.recLen == 1125 || r.recLen == 9220 || r.recLen == 46611 || r.recLen == 1453) {
          EXPECT_TRUE(r.ok()) << r.Text();
          EXPECT_GE(static_cast<int>(r.records.size()), live);
        } else {
          // Still old: the data file is as it was, byte for byte.
          QFile file(QString::fromStdString(data));
          file.open(QIODevice::ReadOnly);
          EXPECT_EQ(file.readAll(), asWritten.at(QString::fromStdString(stem) + ".DAT"));
        }
      }
      // Without the failure the conversion completes.
      for (int i = 0; i < 12; ++i) script_.anyBox(platform::kIdOk);
      Start();
      Stop();
      script_.forget();
      EXPECT_EQ(Check("MedlVemo").recLen, 9220);
      EXPECT_EQ(Check("Medl01").recLen, 1125);
    }
  }
}

}  // namespace
