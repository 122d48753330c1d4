// The member and competition pick lists on a real club folder: the club's
// sort order (keys and lines), the member filter, the forced filter and
// sort dialogs, equal lines chosen by position, the date selection and the
// date orders of competitions.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "support/RegisterFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "pickforms/AnmPick.h"
#include "pickforms/MedlPick.h"
#include "platform/CodePage.h"
#include "support/FakeClock.h"

namespace {

using SortOrder = PArray<std::int8_t, 1, 10>;

SortOrder Order(std::initializer_list<int> values) {
  SortOrder o{};
  int i = 1;
  for (int v : values) o[i++] = static_cast<std::int8_t>(v);
  return o;
}

MedlRec Medl(const char* lnr, const char* last, const char* first, const char* postnr, const char* aktiv) {
  MedlRec m{};
  m.Lnr = lnr;
  m.lastname = W(last);
  m.firstname = W(first);
  m.postnr = postnr;
  m.aktiv = aktiv;
  return m;
}

std::string Inverted(std::string s) {
  for (char& c : s) c = static_cast<char>(255 - static_cast<unsigned char>(c));
  return s;
}

TEST(MedlClubSort, KeysAndLines) {
  const MedlRec m = Medl("12", "Andersson", "Karl", "712 31", "H21");
  struct Case {
    const char* what;
    SortOrder order;
    bool nrforce;
    std::string key;
    std::string line;
  };
  const Case cases[] = {
      {"no field", Order({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), true, "", "12 Andersson Karl"},
      {"surname descending", Order({-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), false, Inverted("Andersso"),
       "Andersson            "},
      {"postnr without blanks, then surname", Order({2, 0, 0, 1, 0, 0, 0, 0, 0, 0}), false,
       "71231  Andersso", "712 31 Andersson            "},
      {"number once, in its place", Order({3, 0, 0, 0, 0, 0, 0, 0, 2, 1}), true,
       "  12" + ClassSortKey("H21") + "Andersso", "12   H21      Andersson            "},
      {"number in front when not sorted by it", Order({1, 2, 0, 0, 0, 0, 0, 0, 0, 0}), true,
       "AnderssoKa", "12 Andersson            Karl       "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MedlClubSortKey(m, c.order), c.key) << c.what;
    EXPECT_EQ(MedlClubSortLine(m, c.order, 20, c.nrforce), c.line) << c.what;
  }
  // Every field chosen: the key stops at 40.
  EXPECT_EQ(MedlClubSortKey(m, Order({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})).size(), 40u);
  EXPECT_EQ(MedlClubSortLine(m, Order({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 24, false).size(), 25u);
}

TEST(AnmDateOrder, FullDateAndKeys) {
  AnmRec a{};
  a.tDatum = "18-05-12";
  a.eDatum = "Fredag  2018-05-01";
  a.aDatum = "Torsdag 2018-04-30";
  a.iDatum = "Onsdag  2018-04-25";
  EXPECT_EQ(AnmFullDate(a), "2018-05-12");
  EXPECT_EQ(AnmDateOrderKey(a, 1, "2018-05-10"), "18-04-2518-05-12");
  EXPECT_EQ(AnmDateOrderKey(a, 2, "2018-05-10"), "18-04-3018-05-12");
  EXPECT_EQ(AnmDateOrderKey(a, 3, "2018-05-10"), "18-05-0118-05-12");
  EXPECT_EQ(AnmDateOrderKey(a, 4, "2018-05-20"), "2018-05-1218-04-25");  // past: by date
  EXPECT_EQ(AnmDateOrderKey(a, 4, "2018-05-10"), "18-04-252018-05-12");
  EXPECT_EQ(AnmDateOrderKey(a, 5, "2018-05-10"), "2018-05-1218-04-30");
  EXPECT_EQ(AnmDateOrderKey(a, 7, "2018-05-10"), "z");
  a.eDatum = "";
  EXPECT_EQ(AnmFullDate(a), "18-05-12");
  EXPECT_EQ(FromFirstDigit("abc"), "c");
  EXPECT_EQ(FromFirstDigit("ab1c"), "1c");
}

// The lines of the pick dialog.
QStringList Lines(QDialog& d) {
  QStringList lines;
  auto* list = d.findChild<QListWidget*>(QStringLiteral("EPickListBox"));
  for (int i = 0; list && i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

void SelectRows(QDialog& d, std::initializer_list<int> rows) {
  auto* list = d.findChild<QListWidget*>(QStringLiteral("EPickListBox"));
  ASSERT_NE(list, nullptr);
  for (int r : rows) list->item(r)->setSelected(true);
}

QString Q(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

class MemberPick : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    ek_ = AddMember("Ek", "Eva", "D21", "650101-1111");
    berg1_ = AddMember("Berg", "Anna", "", "700101-1111");
    berg2_ = AddMember("Berg", "Anna", "", "700101-1111");  // same key, other member
    ohman_ = AddMember(W("Öhman"), "Per", "H21", "550101-1111");
  }
  std::int32_t ek_ = 0, berg1_ = 0, berg2_ = 0, ohman_ = 0;
};

TEST_F(MemberPick, EqualLinesAreChosenByPosition) {
  TMedlPick pick;
  std::int32_t second = 0;
  script_.dialog("TEPickForm", [&](QDialog& d) {
    EXPECT_EQ(Lines(d), (QStringList{"Berg Anna", "Berg Anna", "Ek Eva", Q("Öhman Per")}));
    auto* list = d.findChild<QListWidget*>(QStringLiteral("EPickListBox"));
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "nothing preselected";
    second = pick.eitems[1].rec;
    SelectRows(d, {1});
  });
  pick.InitM(nullptr, W("Välj medlem(mar)"), true, false, false, false, false, false);
  script_.finish();
  ASSERT_TRUE(pick.OkExec());
  ASSERT_EQ(pick.Antal(), 1);
  EXPECT_TRUE(second == berg1_ || second == berg2_);
  EXPECT_EQ(pick.GetPickData(0), second);
  EXPECT_LT(pick.GetPickData(1), 0);
}

TEST_F(MemberPick, ClubSortOrderAndFilter) {
  // Active members only, descending by surname.
  Buf::InfoRec.xfilter[1] = 1;
  Buf::InfoRec.SortOrdn = Order({-1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  TMedlPick pick;
  script_.dialog("TEPickForm", [&](QDialog& d) {
    EXPECT_EQ(Lines(d), (QStringList{Q("Öhman                "), "Ek                   "}));
    EXPECT_EQ(pick.eitems[0].rec, ohman_);
    EXPECT_EQ(pick.eitems[1].rec, ek_);
    SelectRows(d, {0, 1});
  });
  pick.InitM(nullptr, W("Välj medlem(mar)"), true, true, false, true, false, false);
  script_.finish();
  ASSERT_EQ(pick.Antal(), 2);
  EXPECT_EQ(pick.GetPickData(0), ohman_);
  EXPECT_EQ(Buf::MedlRec.lastname.str(), W("Öhman"));
  EXPECT_EQ(pick.GetPickData(1), ek_);
}

TEST_F(MemberPick, NoSortFieldKeepsKeyOrderWithNumbers) {
  Buf::InfoRec.SortOrdn = Order({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  TMedlPick pick;
  script_.cancelDialog("TEPickForm", [&](QDialog& d) {
    EXPECT_EQ(Lines(d), (QStringList{"9999 Berg Anna", "9999 Berg Anna", "9999 Ek Eva", Q("9999 Öhman Per")}));
  });
  pick.InitM(nullptr, W("Välj medlem(mar)"), true, true, false, false, false, true);
  script_.finish();
  EXPECT_FALSE(pick.OkExec());
}

TEST_F(MemberPick, CancelledForcedDialogsGiveAnEmptyList) {
  struct Case { bool filterDialog; const char* name; };
  for (const Case& c : {Case{true, "TFilterDlg"}, Case{false, "TsorterDlg"}}) {
    const std::int8_t before = Buf::InfoRec.SortOrdn[1];
    TMedlPick pick;
    script_.cancelDialog(c.name);  // no pick dialog follows
    pick.InitM(nullptr, W("Välj medlem(mar)"), true, true, !c.filterDialog, true, c.filterDialog, false);
    script_.finish();
    EXPECT_FALSE(pick.OkExec()) << c.name;
    EXPECT_EQ(pick.Antal(), 0) << c.name;
    EXPECT_EQ(Buf::InfoRec.SortOrdn[1], before) << c.name;
  }
  // The filter dialog's OK applies its settings to the same list.
  TMedlPick pick;
  script_.dialog("TFilterDlg", [](QDialog& d) {
    uiscript::Check(d, "rgFilter1", true);
    uiscript::Click(d, "BitBtn1");
  });
  script_.cancelDialog("TEPickForm", [](QDialog& d) { EXPECT_EQ(Lines(d).size(), 2); });
  pick.InitM(nullptr, W("Välj medlem(mar)"), true, false, false, true, true, false);
  script_.finish();
}

class CompetitionPick : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    ASSERT_TRUE(ChooseSeason(1));
  }
  // A competition on date (YY-MM-DD) with the club's entry deadline iDatum
  // and, when entered, one entry.
  std::int32_t AddCompetition(const char* tDatum, const char* iDatum, const char* arr, bool entered,
                              const char* eDatum = "Fredag  2018-05-01") {
    InitAnmRec();
    InitLagRec();
    Buf::AnmRec.tDatum = tDatum;
    Buf::AnmRec.iDatum = iDatum;
    Buf::AnmRec.eDatum = eDatum;
    Buf::AnmRec.Arr = W(arr);
    if (entered) {
      Buf::AnmRec.persAnm[1].prec = 1;
      Buf::AnmRec.persAnm[1].lastname = "Ek";
    }
    std::int32_t rec = 0;
    AddAnm(true, rec);
    EXPECT_TRUE(IsamSucceeded) << tDatum;
    return rec;
  }
  // The lines a pick list offers.
  QStringList Offered(bool datum, bool xonly, int skod) {
    QStringList lines;
    TAnmPick pick;
    script_.cancelDialog("TEPickForm", [&](QDialog& d) {
      lines = Lines(d);
      // Every line stands for the competition that choosing it yields.
      for (int i = 0; i < pick.Antal(); ++i) {
        ASSERT_GE(pick.GetPickData(i), 0);
        EXPECT_TRUE(lines[i].startsWith(platform::W1252ToQString(AnmFullDate(Buf::AnmRec)))) << i;
        EXPECT_TRUE(lines[i].endsWith(platform::W1252ToQString(Buf::AnmRec.Arr.view()))) << i;
      }
    });
    pick.InitA(nullptr, W("Välj tävling(ar)"), true, datum, xonly, skod);
    script_.finish();
    return lines;
  }
  FakeClock clock_{2018, 5, 12};
};

TEST_F(CompetitionPick, DatesEntriesAndOrders) {
  AddCompetition("18-05-11", "Onsdag  2018-05-02", "Igår", true);
  AddCompetition("18-05-12", "Onsdag  2018-05-09", "Idag", false);
  AddCompetition("18-05-13", "Onsdag  2018-04-20", "Imorgon", true);
  struct Case {
    bool datum, xonly;
    int skod;
    QStringList lines;
  };
  const QString past = "2018-05-11 .... X Igår";
  const QString today = "2018-05-12 ....   Idag";
  const QString future = "2018-05-13 .... X Imorgon";
  const Case cases[] = {
      {false, false, 0, {past, today, future}},
      {true, false, 1, {future, today}},   // by the club's entry deadline
      {false, true, 0, {past, future}},
      {false, false, 4, {past, today}},     // dated today or earlier, by date
      {false, true, 5, {past, future}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Offered(c.datum, c.xonly, c.skod), c.lines) << c.datum << c.xonly << c.skod;
}

TEST_F(CompetitionPick, EmptyLateDeadlineShowsTheDateWithoutCentury) {
  AddCompetition("18-05-12", "", "Idag", false, "");
  AddCompetition("18-05-20", "", "Sen", false);
  // "18-05-12" is compared as text: it is below today and not offered with
  // datum, but counts as past for skod 4.
  EXPECT_EQ(Offered(false, false, 0), (QStringList{"18-05-12 ......   Idag", "2018-05-20 ....   Sen"}));
  EXPECT_EQ(Offered(true, false, 0), (QStringList{"2018-05-20 ....   Sen"}));
}

}  // namespace
