// A season kept the way a club secretary keeps it, headless from the
// competition register down to the grids: two competitions on one date
// added through the register and the competition dialog (the second gets
// the littera "A"), entries fetched from the member register with fees,
// late fees, times, placings and badges, a relay team, a change that is
// cancelled after an entry grid ran, and a restart. The competition, team
// and club files are then read back without the engine and checked against
// the record layouts, their sums and their links.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <cstring>
#include <map>
#include <string>

#include "support/RegisterFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMisc.h"
#include "clubforms/QxAnmForm1.h"
#include "clubforms/qxTvlForm.h"
#include "clubforms/qxTvlReg.h"
#include "clubforms/qxlagform1.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "support/FileSetChecker.h"

using namespace anmgrid;

namespace {

std::string EditText(QDialog& d, const char* name) {
  auto* e = d.findChild<QLineEdit*>(name);
  EXPECT_NE(e, nullptr) << name;
  return e ? platform::QStringToW1252(e->text()) : std::string();
}

// The slot of a member's entry in the competition buffer; 0 when none.
int SlotOf(std::int32_t member) {
  for (int i = 1; i <= kMaxSlot; ++i)
    if (Buf::AnmRec.persAnm[i].prec == member) return i;
  return 0;
}

// Opens the editor of a cell, types into it like a user and presses Enter.
void TypeInCell(TanmDlg1& dlg, std::int32_t member, int id, const char* keys) {
  const int slot = SlotOf(member);
  ASSERT_GT(slot, 0) << "member " << member;
  const int col = dlg.rules().ColumnOfId(id);
  dlg.StringGrid1->setCurrentCell(slot - 1, col);
  dlg.StringGrid1->editItem(dlg.StringGrid1->item(slot - 1, col));
  QLineEdit* editor = dlg.OpenEditor();
  ASSERT_NE(editor, nullptr) << "column id " << id;
  editor->selectAll();
  QTest::keyClicks(editor, keys);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor commits and closes queued
}

// What the files hold, read without the engine.
struct Snapshot {
  std::map<std::int32_t, std::string> anm, lag;
  std::vector<std::pair<std::string, std::int32_t>> anmKeys;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Read(int season, int club) {
  const FileSetReport anm = CheckFileSet(AnmFileName(season, club));
  const FileSetReport lag = CheckFileSet(LagFileName(season, club));
  EXPECT_TRUE(anm.ok()) << anm.Text();
  EXPECT_TRUE(lag.ok()) << lag.Text();
  Snapshot s{anm.records, lag.records, {}};
  if (anm.keys.size() > 1) s.anmKeys = anm.keys[1].items;
  return s;
}

template <typename Rec>
Rec Decode(const std::string& raw) {
  Rec r{};
  EXPECT_EQ(raw.size(), sizeof r);
  std::memcpy(static_cast<void*>(&r), raw.data(), std::min(raw.size(), sizeof r));
  return r;
}

// The sums of a competition's individual entries, recomputed from its
// stored entries (every entry here carries a fee of its own).
SumRec SumsOf(const AnmRec& a) {
  SumRec s{};
  for (int i = 1; i <= kMaxSlot; ++i) {
    const persanmRec& e = a.persAnm[i];
    if (e.prec <= 0) continue;
    const double fee = e.avgift + e.eavgift;
    s.all += fee;
    if (e.eavgflag == 0) {
      ++s.nord, s.ord += fee;
      if (e.avgflag == 1) ++s.ne, s.e += fee;
      if (e.avgflag == 2) ++s.nu, s.u += fee;
      if (e.avgflag == 3) ++s.no, s.o += fee;
    } else {
      ++s.neft, s.eft += fee;
      if (e.avgflag == 1) ++s.nee, s.ee += fee;
      if (e.avgflag == 2) ++s.neu, s.eu += fee;
      if (e.avgflag == 3) ++s.neo, s.eo += fee;
    }
  }
  return s;
}

void ExpectSums(const SumRec& got, const SumRec& want, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_DOUBLE_EQ(got.all, want.all);
  EXPECT_DOUBLE_EQ(got.ord, want.ord);
  EXPECT_DOUBLE_EQ(got.eft, want.eft);
  EXPECT_DOUBLE_EQ(got.e, want.e);
  EXPECT_DOUBLE_EQ(got.u, want.u);
  EXPECT_DOUBLE_EQ(got.o, want.o);
  EXPECT_DOUBLE_EQ(got.ee, want.ee);
  EXPECT_DOUBLE_EQ(got.eu, want.eu);
  EXPECT_DOUBLE_EQ(got.eo, want.eo);
  EXPECT_EQ(+got.nord, +want.nord);
  EXPECT_EQ(+got.neft, +want.neft);
  EXPECT_EQ(+got.ne, +want.ne);
  EXPECT_EQ(+got.nu, +want.nu);
  EXPECT_EQ(+got.no, +want.no);
  EXPECT_EQ(+got.nee, +want.nee);
  EXPECT_EQ(+got.neu, +want.neu);
  EXPECT_EQ(+got.neo, +want.neo);
}

class SeasonScenario : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    berg_ = AddMember("Berg", "Anna", "H21E");
    ek_ = AddMember("Ek", "Eva", "D21");
    ohman_ = AddMember(W("Öhman"), "Per", "H12");
    AddMember("Lind", "Olle");  // no class: never offered for entries
    ASSERT_TRUE(ChooseSeason(1));
  }

  static void Restart() {
    CloseMedlFiles();  // writes the club record with its counters
    CloseDatabase();
    DoneData();
    InitData("2018", "MEDL", "MedlVW64", 7);
    OpenDatabase(nullptr);
    ReopenLastClub();
  }

  // A new competition through the register: name, organiser, date, fees,
  // badge table 12; proposed littera taken when the date exists.
  void AddThroughRegister(const char* name, const char* expectedProposal) {
    script_.dialog("TtvlDlg", [=](QDialog& d) {
      uiscript::Type(d, "edTvl", name);
      uiscript::Type(d, "edArr", "OK Skogen");
      uiscript::Type(d, "edTvlDatum", "2018-05-12");
      uiscript::Type(d, "edElit", "100");
      uiscript::Type(d, "edungd", "50");
      uiscript::Type(d, "edother", "80");
      uiscript::Type(d, "edefaktor", "*1.5");
      d.findChild<QComboBox*>("comtabell")->setCurrentIndex(2);  // "1.2 ...": table 12
      uiscript::Click(d, "BitBtn1");
      if (expectedProposal) {
        ASSERT_TRUE(d.isVisible()) << "the date exists";
        EXPECT_EQ(EditText(d, "edTvlDatum"), expectedProposal);
        EXPECT_NE(static_cast<TtvlDlg&>(d).StatusText().find(W("Måste vara unik, lägg till littera.")),
                  std::string::npos);
        uiscript::Click(d, "BitBtn1");
      }
      EXPECT_FALSE(d.isVisible());
    });
    TqxTvlRegForm form(nullptr);
    form.FormCreate();
    form.newbtnClick();
    script_.finish();
  }

  // A change of the competition on register line `line`.
  void ChangeThroughRegister(int line) {
    TqxTvlRegForm form(nullptr);
    form.FormCreate();
    form.SelectLine(line, true);
    form.changebtnClick();
    script_.finish();
  }

  std::int32_t berg_ = 0, ek_ = 0, ohman_ = 0;
};

TEST_F(SeasonScenario, CompetitionsEntriesAndTeamsOfASeason) {
  AddThroughRegister("Vårsprinten", nullptr);
  AddThroughRegister("Natt-KM", "2018-05-12A");
  ASSERT_EQ(EUsedRecs(AnmFile), 2);
  ASSERT_TRUE(AnmKeyExists("18-05-12"));
  ASSERT_TRUE(AnmKeyExists("18-05-12A"));

  // Individual entries in the first competition, from the pick list.
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Click(d, "btnIanm1");
    EXPECT_FALSE(d.findChild<QPushButton*>("btnLanm")->isEnabled()) << "one kind of entries";
    uiscript::Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
  });
  script_.dialog("TanmDlg1", [this](QDialog& d) {
    auto& dlg = static_cast<TanmDlg1&>(d);
    uiscript::Click(d, "btnMedlPick");
    ASSERT_EQ(dlg.rules().MemberEntryCount(), 3) << "the three members with a class";
    TypeInCell(dlg, berg_, kLtid, "65");
    TypeInCell(dlg, berg_, kSegrtid, "60");   // 110 % of 60 min: 66 min -> gold
    TypeInCell(dlg, berg_, kPlac, "1");
    TypeInCell(dlg, ek_, kStid, "10:30");
    TypeInCell(dlg, ek_, kBansize, "10000");
    TypeInCell(dlg, ek_, kLtid, "80");        // 8 min per km
    TypeInCell(dlg, ek_, kSegrtid, "70");     // above 77 min, within 98 min -> silver
    TypeInCell(dlg, ek_, kPlac, "-3");
    TypeInCell(dlg, ohman_, kEavg, "0");      // late: 75 - 50
    TypeInCell(dlg, ohman_, kLtid, "50");
    TypeInCell(dlg, ohman_, kSegrtid, "40");  // H12: above 110 %, within 130 % -> uS
    TypeInCell(dlg, ohman_, kNstart, "12");
    uiscript::Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible()) << "OK closes the grid";
  });
  script_.dialog("TEPickForm", [](QDialog& d) { uiscript::Click(d, "allbtn"); });
  ChangeThroughRegister(0);

  // A relay team in the second competition.
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Click(d, "btnLanm");
    EXPECT_FALSE(d.findChild<QPushButton*>("btnIanm1")->isEnabled()) << "one kind of entries";
    uiscript::Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
  });
  script_.dialog("TlagAnmDlg1", [](QDialog& d) {
    QTableWidget* g = static_cast<TlagAnmDlg1&>(d).StringGrid1;
    g->setCurrentCell(10, 1);  // closes the editor that opened on row 1
    g->item(0, 2)->setText("Stafettlaget");
    g->item(0, 3)->setText("300");
    g->item(0, 4)->setText("2");
    g->item(0, 6)->setText("95:30");
    uiscript::Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
  });
  ChangeThroughRegister(1);

  // A change that runs the entry grid and a fee edit, then is cancelled.
  const Snapshot kept = Read(1, CurrentClub);
  const auto counters = Buf::InfoRec.CategoryAnm[1];
  script_.dialog("TtvlDlg", [](QDialog& d) {
    uiscript::Type(d, "edElit", "500");
    uiscript::Click(d, "btnIanm1");
    uiscript::Type(d, "edTvl", "Annat namn");
    uiscript::Click(d, "BitBtn2");
  });
  script_.dialog("TanmDlg1", [this](QDialog& d) {
    auto& dlg = static_cast<TanmDlg1&>(d);
    TypeInCell(dlg, ek_, kPlus, "-");
    TypeInCell(dlg, berg_, kAvg, "999");
    uiscript::Click(d, "BitBtn1");
  });
  ChangeThroughRegister(0);
  EXPECT_EQ(Read(1, CurrentClub), kept) << "Cancel leaves the files as they were";
  EXPECT_EQ(std::memcmp(&counters, &Buf::InfoRec.CategoryAnm[1], sizeof counters), 0);

  // A restart finds it all again.
  Restart();
  ASSERT_TRUE(AnmOpen);
  ASSERT_EQ(+Buf::InfoRec.anmval, 1);
  const Snapshot files = Read(1, CurrentClub);
  ASSERT_EQ(files.anm.size(), 2u);
  ASSERT_EQ(files.lag.size(), 1u) << "one team record, for the relay";
  ASSERT_EQ(files.anmKeys.size(), 2u);

  std::map<std::string, AnmRec> byDate;
  std::map<std::int32_t, int> teamLinks;
  for (const auto& [rec, raw] : files.anm) {
    const AnmRec a = Decode<AnmRec>(raw);
    EXPECT_EQ(+a.DataStatus, 0);
    byDate[a.tDatum.str()] = a;
    const std::int32_t link = a.laganm;
    if (link != 0) ++teamLinks[link];
    bool keyed = false;
    for (const auto& [key, keyRec] : files.anmKeys) keyed = keyed || (keyRec == rec && key == a.tDatum.str());
    EXPECT_TRUE(keyed) << "competition " << rec << " is found under its date";
  }
  ASSERT_EQ(byDate.count("18-05-12"), 1u);
  ASSERT_EQ(byDate.count("18-05-12A"), 1u);

  // The individual entries: in slots 1..3, fees, times, placings, badges.
  const AnmRec& first = byDate["18-05-12"];
  EXPECT_EQ(first.Tvl.str(), W("Vårsprinten"));
  EXPECT_EQ(+first.mtabell, 12);
  EXPECT_EQ(+first.laganm, 0);
  EXPECT_EQ(AnmIndividualCount(first), 3);
  for (int i = 4; i <= kMaxSlot; ++i) EXPECT_EQ(+first.persAnm[i].prec, 0) << "slot " << i;
  std::map<std::int32_t, persanmRec> entry;
  for (int i = 1; i <= 3; ++i) entry[+first.persAnm[i].prec] = first.persAnm[i];
  ASSERT_EQ(entry.size(), 3u);
  const persanmRec& berg = entry[berg_];
  const persanmRec& ek = entry[ek_];
  const persanmRec& ohman = entry[ohman_];
  EXPECT_EQ(berg.lastname.str(), "Berg");
  EXPECT_EQ(berg.klass.str(), "H21E");
  EXPECT_DOUBLE_EQ(berg.avgift, 100);
  EXPECT_EQ(+berg.avgflag, 1);
  EXPECT_EQ(+berg.ltid, 3900);
  EXPECT_EQ(+berg.segrtid, 3600);
  EXPECT_EQ(+berg.plats, 1);
  EXPECT_EQ(std::string(MarkName(berg.mark)), " G");
  EXPECT_DOUBLE_EQ(ek.avgift, 80);
  EXPECT_EQ(+ek.avgflag, 3);
  EXPECT_EQ(+ek.stid, 630);
  EXPECT_EQ(+ek.plats, -3);
  EXPECT_EQ(+ek.bansize, 10000u);
  EXPECT_EQ(+ek.kmtid, 480u);
  EXPECT_EQ(std::string(MarkName(ek.mark)), " S");
  EXPECT_DOUBLE_EQ(ohman.avgift, 50);
  EXPECT_DOUBLE_EQ(ohman.eavgift, 25);
  EXPECT_EQ(+ohman.eavgflag, 1);
  EXPECT_EQ(+ohman.avgflag, 2);
  EXPECT_EQ(+ohman.startande, 12);
  EXPECT_EQ(std::string(MarkName(ohman.mark)), "uS");
  ExpectSums(first.Sum, SumsOf(first), "stored sums of the individual entries");
  EXPECT_DOUBLE_EQ(first.Sum.all, 255);

  // The relay team: linked from its competition only, totals in row 0.
  const AnmRec& second = byDate["18-05-12A"];
  EXPECT_EQ(second.Tvl.str(), "Natt-KM");
  EXPECT_EQ(AnmIndividualCount(second), 0);
  const std::int32_t link = second.laganm;
  ASSERT_GT(link, 0);
  EXPECT_EQ(teamLinks.size(), 1u);
  EXPECT_EQ(teamLinks[link], 1);
  ASSERT_EQ(files.lag.count(link), 1u) << "the link names a live team record";
  const LagRec teams = Decode<LagRec>(files.lag.at(link));
  EXPECT_EQ(+teams.DataStatus, 0);
  EXPECT_EQ(teams.L[1].text.str(), "Stafettlaget");
  EXPECT_EQ(+teams.L[1].count, 1);
  EXPECT_DOUBLE_EQ(teams.L[1].fee, 300);
  EXPECT_EQ(+teams.L[1].plac, 2);
  EXPECT_EQ(+teams.L[1].ltid, 5730);
  int count = 0;
  double fee = 0;
  for (int r = 1; r <= kMaxLagRows; ++r) count += teams.L[r].count, fee += teams.L[r].count * teams.L[r].fee;
  EXPECT_EQ(+teams.L[0].count, count);
  EXPECT_DOUBLE_EQ(teams.L[0].fee, fee);
  EXPECT_EQ(+second.Sum.nord, count);
  EXPECT_DOUBLE_EQ(second.Sum.ord, fee);
  EXPECT_DOUBLE_EQ(second.Sum.all, fee);

  // The season's counters, back from the club file: the total row 0 holds
  // the individual entries, and the category rows add up to it.
  const FileSetReport club = CheckFileSet(ClubFileName());
  EXPECT_TRUE(club.ok()) << club.Text();
  const CategoryAnmRec& total = Buf::InfoRec.CategoryAnm[1][0];
  EXPECT_EQ(+total.AnmCount, 2);
  EXPECT_DOUBLE_EQ(total.sumAnmavg, 180);
  EXPECT_EQ(+total.EanmCount, 1);
  EXPECT_DOUBLE_EQ(total.sumEanmavg, 75);
  CategoryAnmRec rows{};
  for (int k = 1; k <= 5; ++k) {
    const CategoryAnmRec& c = Buf::InfoRec.CategoryAnm[1][k];
    rows.AnmCount = static_cast<std::int16_t>(rows.AnmCount + c.AnmCount);
    rows.EanmCount = static_cast<std::int16_t>(rows.EanmCount + c.EanmCount);
    rows.sumAnmavg += c.sumAnmavg;
    rows.sumEanmavg += c.sumEanmavg;
  }
  EXPECT_EQ(+rows.AnmCount, 2);
  EXPECT_EQ(+rows.EanmCount, 1);
  EXPECT_DOUBLE_EQ(rows.sumAnmavg, 180);
  EXPECT_DOUBLE_EQ(rows.sumEanmavg, 75);

  // And through the program's own reader.
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetAnm(FindRtn, "18-05-12A", rec, ok, eof);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Buf::LagRec.L[1].text.str(), "Stafettlaget");
  EXPECT_EQ(AnmTeamCount(), 1);
}

}  // namespace
