#include "SeasonFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"

#include <QListWidget>
#include <algorithm>

persanmRec Result(persanmRec e, TPlatsStatus plats, std::uint8_t mark, std::int32_t ltid,
                  std::int32_t segrtid) {
  e.plats = plats;
  e.mark = mark;
  e.ltid = ltid;
  e.segrtid = segrtid;
  return e;
}

std::vector<std::string> Slice(const std::vector<std::string>& texts, const std::string& from,
                               const std::string& to) {
  auto b = std::find(texts.begin(), texts.end(), from);
  auto e = to.empty() ? texts.end() : std::find(b, texts.end(), to);
  return {b, e};
}

std::int32_t SeasonTest::AddTvl(const std::string& tDatum, const std::string& arr,
                                const std::function<void(AnmRec&, LagRec&)>& edit) {
  InitAnmRec();
  InitLagRec();
  AnmRec& a = Buf::AnmRec;
  a.tDatum = tDatum;
  a.Dag = W("Lördag");
  a.Arr = arr;
  a.Tvl = "Tvl " + arr;
  a.aDatum = "Onsdag  2024-01-10";
  a.iDatum = "Fredag  2024-01-05";
  a.eDatum = W("Måndag  2024-01-15");
  a.adress[1] = "Box 1";
  a.adress[2] = "123 45 Byn";
  a.adress[3] = "08-111";
  a.adress[4] = "";
  edit(a, Buf::LagRec);
  AccumulateAnmSums(1);
  // With relay teams the team totals are the competition's ordinary sums,
  // as the competition dialog leaves them.
  if (Buf::LagRec.L[0].count > 0) {
    a.Sum.ord = Buf::LagRec.L[0].fee;
    a.Sum.nord = Buf::LagRec.L[0].count;
    a.Sum.all = a.Sum.ord;
  }
  std::int32_t rec = 0;
  AddAnm(true, rec);
  EXPECT_TRUE(IsamSucceeded) << tDatum;
  return rec;
}

void SeasonTest::PickTvl(std::vector<std::string> organisers) {
  ui.dialog("TEPickForm", [this, organisers](QDialog& d) {
    auto* list = d.findChild<QListWidget*>(QStringLiteral("EPickListBox"));
    ASSERT_NE(list, nullptr);
    offered.clear();
    for (int i = 0; i < list->count(); ++i) {
      const std::string line = platform::QStringToW1252(list->item(i)->text());
      offered.push_back(line);
      bool take = organisers.empty();
      for (const std::string& o : organisers)
        if (line.size() >= o.size() && line.compare(line.size() - o.size(), o.size(), o) == 0) take = true;
      list->item(i)->setSelected(take);
    }
  });
}

void SeasonTest::SetUp() {
  ReportTest::SetUp();
  Buf::InfoRec.adress[1] = "Klubbstugan";
  Buf::InfoRec.adress[2] = "123 45 Byn";
  Buf::InfoRec.adressS[1] = "Sten Start";
  Buf::InfoRec.adressR[1] = "Rut Resultat";
  anna = AddMember({.first = "Anna", .last = "Berg", .persnr = "900101-1234", .aktiv = "D21", .lnr = "0001",
                    .si = 123456, .em = 654321, .ranking = 12});
  bo = AddMember({.first = "Bo", .last = "Ek", .aktiv = "H21", .lnr = "0002", .si = 77});
  cia = AddMember({.first = "Cia", .last = "Falk", .persnr = "100101-2222", .aktiv = "D14", .lnr = "0003"});
  nils = AddMember({.first = "Nils", .last = "Nyman", .aktiv = "H35"});  // no number: "9999"
  const std::int32_t dora = AddMember({.first = "Dora", .last = "Gran", .aktiv = "D45", .lnr = "0004"});

  const persanmRec doraEntry = Entry(dora, "D45", 100);
  AddTvl("24-02-10", "OK Alfa", [&](AnmRec& a, LagRec&) {
    a.persAnm[1] = Result(Entry(anna, "D21", 100), 1, 3, 3000, 3000);
    a.persAnm[2] = Result(Entry(bo, "H21", 100), 5, 1, 3600, 3000);
    a.persAnm[3] = Result(Entry(cia, "D14", 60), 2, 4, 1500, 1400);
    a.persAnm[4] = Result(Entry(nils, "H35", 100), -2, 0);
    a.persAnm[5] = Result(doraEntry, 3, 2, 3300, 3000);
  });
  AddTvl("24-03-05a", "IK Beta", [&](AnmRec& a, LagRec&) {
    a.persAnm[1] = Result(Entry(bo, "H21", 90), 2, 3, 2000, 1900);
    a.persAnm[2] = Result(Entry(cia, "D14", 50), 1, 9, 1000, 1000);
    a.pgiro = "12345-6";
  });
  AddTvl("24-04-20", "Gamma SK", [&](AnmRec& a, LagRec& l) {
    a.persAnm[1] = Entry(anna, "D21", 100);
    l.L[1].count = 1;
    l.L[1].text = "Stafettlag 1";
    l.L[1].fee = 300;
    l.L[1].plac = 2;
    l.L[2].count = 1;
    l.L[2].text = "Stafettlag 2";
    l.L[2].fee = 300;
    l.L[3].text = "Reserv: Bo Ek";
    SumLagTotals();
  });
  AddTvl("24-05-15", "Delta OK", [&](AnmRec& a, LagRec&) {
    a.licens = 1;
    a.vakthund = 1;
    a.iDatum = "Fredag  2024-04-26";
    a.pgiro = "Faktura";
    a.startlista = 20;
    a.resultatlista = 35;
    a.logi[1] = 150;
    a.logi[2] = 40;
    a.avge = 120;
    a.avgu = 60;
    a.avgo = 100;
    persanmRec e1 = Entry(anna, "D21E", 0);  // no fee of her own: elite fee
    e1.avgflag = 1;
    e1.logi[1] = 1;
    e1.logi[2] = 1;
    persanmRec e2 = Entry(cia, "D14", 60);
    e2.avgflag = 2;
    e2.eavgflag = 1;
    e2.logi[1] = 1;
    persanmRec e3 = Entry(nils, "H40", 80);  // other class, but no number
    e3.avgflag = 0;                          // fee category not set
    a.persAnm[1] = e1;
    a.persAnm[2] = e2;
    a.persAnm[3] = e3;
    a.persAnm[4] = doraEntry;  // her record number is Eva's by now
    a.persAnm[4].klass = "D50";
  });
  AddTvl("24-06-01", "Epsilon IF", [](AnmRec& a, LagRec&) { a.iDatum = "Fredag  2024-04-26"; });

  DeleteMedl(RcRtn, "", dora, true);
  eva = AddMember({.first = "Eva", .last = "Hed", .aktiv = "D45", .lnr = "0005"});
  reused = eva == dora;
}
