// The repair of whole records read from old files, and the ring of copies
// of previous inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMisc.h"

namespace {

// "Åsa Öberg-Källén" and friends as an old version stored them: the OEM
// (code page 850) codes of the Swedish letters.
const std::string kOemName = "\x8F" "sa \x99" "berg-K\x84ll\x82n";
const std::string kAnsiName = "\xC5sa \xD6" "berg-K\xE4ll\xE9n";
const std::string kOemTown = "G\x94teborg \x86\x8E\x90\x9A\x81\x92\x91";
const std::string kAnsiTown = "G\xF6teborg \xE5\xC4\xC9\xDC\xFC\xC6\xE6";

template <typename Rec>
bool SameBytes(const Rec& a, const Rec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(RecordRepair, MemberWithOemLettersReadsBackInWindows1252) {
  static MedlRec r;
  InitMedlRec(r);
  r.lastname = kOemName;
  r.firstname = "Bj\x94rn";
  r.ort = "\x9A\x81\x92\x91\x86\x8E\x90 \x94";  // the other OEM letters
  r.aktiv = "\x99PPEN";
  r.SortOrdn = "\x99" "BERG";
  r.Lnr = "\x84";          // not converted: the member number
  r.emailadr = "\x94@x.se";  // not converted: an address of the net
  r.ranking = 0x0084;
  r.bricknummersi = 0x94949494;
  MedlRecFromOem(r);
  EXPECT_EQ(r.lastname.str(), kAnsiName);
  EXPECT_EQ(r.firstname.str(), "Bj\xF6rn");
  EXPECT_EQ(r.ort.str(), "\xDC\xFC\xC6\xE6\xE5\xC4\xC9 \xF6");
  EXPECT_EQ(r.aktiv.str(), "\xD6PPEN");
  EXPECT_EQ(r.SortOrdn.str(), "\xD6" "BERG");
  EXPECT_EQ(r.Lnr.str(), "\x84");
  EXPECT_EQ(r.emailadr.str(), "\x94@x.se");
  EXPECT_EQ(+r.ranking, 0x0084);  // by value: the field is unaligned
  EXPECT_EQ(+r.bricknummersi, static_cast<std::int32_t>(0x94949494));
}

TEST(RecordRepair, RecordsWithoutOemLettersAreUnchanged) {
  // Windows-1252 text, ToOem and FromOem alike, leave every byte in place.
  static InfoRec info, infoBefore;
  InitInfoRec(info);
  info.Klubb = "OK \xC5snen \xE4\xF6\xE5 \x80";
  info.adressK[5] = "Kass\xF6r \xD6";
  info.girotext[9] = "Tack f\xF6r inbetalningen";
  std::memcpy(&infoBefore, &info, sizeof info);
  InfoRecFromOem(info);
  EXPECT_TRUE(SameBytes(info, infoBefore));
  InfoRecToOem(info);
  EXPECT_TRUE(SameBytes(info, infoBefore));

  static AnmRec anm, anmBefore;
  InitAnmRec(anm, info, "2024");
  anm.persAnm[200].klass = "H21E";
  anm.persAnm[200].lastname = "\xC5str\xF6m";
  std::memcpy(&anmBefore, &anm, sizeof anm);
  AnmRecFromOem(anm);
  EXPECT_TRUE(SameBytes(anm, anmBefore));
  AnmRecToOem(anm);
  EXPECT_TRUE(SameBytes(anm, anmBefore));
}

TEST(RecordRepair, ClubRecordFieldsInEveryPart) {
  static InfoRec r;
  InitInfoRec(r);
  r.Klubb = kOemName;
  r.EgetPG = "\x84";
  r.persfilter = "<\x94";
  r.juniorlimit = "\x86";
  r.Category[0].Name = "\x8E";
  r.Category[5].Name = "\x99Z";
  r.adress[1] = kOemTown;
  r.adressS[3] = "\x84";
  r.adressR[5] = "\x94";
  r.girotext[1] = "\x86";
  r.girotext[9] = kOemName;
  r.adressK[5] = "\x8F";
  r.Lnr = "\x84";                                   // kept: a number text
  std::strcpy(r.BackupPath, "/backup/\x84ldre");    // kept: a folder name
  InfoRecFromOem(r);
  EXPECT_EQ(r.Klubb.str(), kAnsiName);
  EXPECT_EQ(r.EgetPG.str(), "\xE4");
  EXPECT_EQ(r.persfilter.str(), "<\xF6");
  EXPECT_EQ(r.juniorlimit.str(), "\xE5");
  EXPECT_EQ(r.Category[0].Name.str(), "\xC4");
  EXPECT_EQ(r.Category[5].Name.str(), "\xD6Z");
  EXPECT_EQ(r.adress[1].str(), kAnsiTown);
  EXPECT_EQ(r.adressS[3].str(), "\xE4");
  EXPECT_EQ(r.adressR[5].str(), "\xF6");
  EXPECT_EQ(r.girotext[1].str(), "\xE5");
  EXPECT_EQ(r.girotext[9].str(), kAnsiName);
  EXPECT_EQ(r.adressK[5].str(), "\xC5");
  EXPECT_EQ(r.Lnr.str(), "\x84");
  EXPECT_STREQ(r.BackupPath, "/backup/\x84ldre");
}

TEST(RecordRepair, CompetitionAndTeamFieldsInEveryPart) {
  static AnmRec r;
  static InfoRec info;
  InitInfoRec(info);
  InitAnmRec(r, info, "2018");
  r.Arr = kOemName;
  r.Tvl = "\x99stg\x94ta";
  r.efaktor = "\x84";
  r.persAnm[0].klass = "\x99";  // slot 0 too, as the whole array is converted
  r.persAnm[1].lastname = kOemName;
  r.persAnm[1].firstname = "\x8E";
  r.persAnm[200].klass = "\x99PPEN";
  r.adress[5] = kOemTown;
  r.arrurl = "http://x.se/\x84";  // kept: a web address
  AnmRecFromOem(r);
  EXPECT_EQ(r.Arr.str(), kAnsiName);
  EXPECT_EQ(r.Tvl.str(), "\xD6stg\xF6ta");
  EXPECT_EQ(r.efaktor.str(), "\xE4");
  EXPECT_EQ(r.persAnm[0].klass.str(), "\xD6");
  EXPECT_EQ(r.persAnm[1].lastname.str(), kAnsiName);
  EXPECT_EQ(r.persAnm[1].firstname.str(), "\xC4");
  EXPECT_EQ(r.persAnm[200].klass.str(), "\xD6PPEN");
  EXPECT_EQ(r.adress[5].str(), kAnsiTown);
  EXPECT_EQ(r.arrurl.str(), "http://x.se/\x84");

  static LagRec lag;
  InitLagRec(lag);
  lag.L[0].text = "\x84";
  lag.L[20].text = kOemName;
  lag.L[20].fee = 250;
  LagRecFromOem(lag);
  EXPECT_EQ(lag.L[0].text.str(), "\xE4");
  EXPECT_EQ(lag.L[20].text.str(), kAnsiName);
  EXPECT_EQ(+lag.L[20].fee, 250);
}

TEST(RecordRepair, BoundsWhatAFileMayHoldWrong) {
  // Length bytes beyond their field, a backup folder without terminator and
  // a season past the ten are made safe when the record is read.
  static InfoRec info;
  InitInfoRec(info);
  info.Klubb.len = 200;
  info.Lnr.len = 9;
  std::memset(info.BackupPath, 'x', sizeof info.BackupPath);
  info.anmval = 11;
  InfoRecFromOem(info);
  EXPECT_EQ(info.Klubb.len, 30);
  EXPECT_EQ(info.Lnr.len, 2);
  EXPECT_EQ(std::strlen(info.BackupPath), 1024u);
  EXPECT_EQ(+info.anmval, 0);

  for (std::int16_t season : {0, 1, 10}) {
    info.anmval = season;
    InfoRecFromOem(info);
    EXPECT_EQ(+info.anmval, season);
  }
  info.anmval = -3;
  InfoRecFromOem(info);
  EXPECT_EQ(+info.anmval, 0);

  static MedlRec m;
  InitMedlRec(m);
  m.emailadr.len = 255;
  m.Lnr.len = 6;
  MedlRecFromOem(m);
  EXPECT_EQ(m.emailadr.len, 30);
  EXPECT_EQ(m.Lnr.len, 4);

  static AnmRec a;
  InitAnmRec(a, info, "2018");
  a.arrurl.len = 250;
  a.persAnm[5].klass.len = 40;
  AnmRecFromOem(a);
  EXPECT_EQ(a.arrurl.len, 120);
  EXPECT_EQ(a.persAnm[5].klass.len, 8);
}

TEST(RecordRepair, AConvertedTextNeverOutgrowsItsField) {
  static MedlRec r;
  InitMedlRec(r);
  r.firstname = std::string(14, '\x84');
  r.postnr = std::string(7, '\x94');
  MedlRecFromOem(r);
  EXPECT_EQ(r.firstname.str(), std::string(14, '\xE4'));
  EXPECT_EQ(r.postnr.str(), std::string(7, '\xF6'));
}

TEST(RecordCopies, RingOfFiveCopies) {
  MedlPos = TFilePos{};
  // Six different members in turn: slot 1 holds the sixth.
  for (int rec = 1; rec <= 6; ++rec) {
    Buf::MedlRec.iLnr = rec;
    Buf::MedlRec.lastname = "M" + std::to_string(rec);
    CacheMedlRec(rec);
  }
  EXPECT_EQ(MedlPos.Ring, 1);
  EXPECT_EQ(MedlPos.CopyRecNo[1], 6);
  EXPECT_EQ(Buf::MedlCopy[1].lastname, "M6");
  EXPECT_EQ(Buf::MedlCopy[2].lastname, "M2");

  // Reading the third again refreshes its own slot and keeps the ring.
  Buf::MedlRec.lastname = "M3 changed";
  CacheMedlRec(3);
  EXPECT_EQ(MedlPos.Ring, 1);
  EXPECT_EQ(Buf::MedlCopy[3].lastname, "M3 changed");

  // The start-up copy (-1) always takes the next slot, even when held.
  CacheMedlRec(-1);
  CacheMedlRec(-1);
  EXPECT_EQ(MedlPos.Ring, 3);
  EXPECT_EQ(MedlPos.CopyRecNo[2], -1);
  EXPECT_EQ(MedlPos.CopyRecNo[3], -1);
}

TEST(RecordCopies, HighestMatchingSlotWinsAndKindsAreSeparate) {
  AnmPos = TFilePos{};
  LagPos = TFilePos{};
  AnmPos.CopyRecNo[2] = 7;
  AnmPos.CopyRecNo[4] = 7;
  AnmPos.Ring = 4;
  Buf::AnmRec.Tvl = "Natt-KM";
  CacheAnmRec(7);
  EXPECT_EQ(Buf::AnmCopy[4].Tvl, "Natt-KM");
  EXPECT_NE(Buf::AnmCopy[2].Tvl, "Natt-KM");
  EXPECT_EQ(AnmPos.Ring, 4);

  Buf::LagRec.L[1].text = "Stafettlag";
  CacheLagRec(7);
  EXPECT_EQ(LagPos.Ring, 1);
  EXPECT_EQ(LagPos.CopyRecNo[1], 7);
  EXPECT_EQ(Buf::LagCopy[1].L[1].text, "Stafettlag");
  EXPECT_EQ(AnmPos.Ring, 4);
}

TEST(RecordCopies, ResetFilePositionsZeroesAllFour) {
  InfoPos.Marker = MedlPos.Ring = AnmPos.RecNo = LagPos.CopyRecNo[5] = 1;
  ResetFilePositions();
  for (const TFilePos* p : {&InfoPos, &MedlPos, &AnmPos, &LagPos}) {
    static const TFilePos zero{};
    EXPECT_EQ(std::memcmp(p, &zero, sizeof zero), 0);
  }
}
