#include "pickforms/AnmPick.h"

#include <algorithm>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMisc.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "runtime/Esort.h"
#include "sharedforms/RecordWalk.h"

namespace {

constexpr std::size_t kSortKeyMax = 40;

// The date part of a deadline text, with or without its century.
std::string DatePart(std::string_view deadline, bool shortYear) {
  Strng7 day;
  Strng10 date;
  SplitDayDate(shortYear, deadline, day, date);
  return date.str();
}

std::string CountLine(int k, int n) { return "Antal " + IntToStrW(k, 3) + " [" + IntToStrW(n, 3) + "]"; }

}  // namespace

std::string AnmFullDate(const AnmRec& anm) {
  return Cut(DatePart(anm.eDatum.view(), false), 2) + anm.tDatum.str();
}

std::string FromFirstDigit(std::string_view key) {
  if (key.empty()) return {};
  for (std::size_t i = 0; i + 1 < key.size(); ++i)
    if (key[i] >= '0' && key[i] <= '9') return std::string(key.substr(i));
  return std::string(key.substr(key.size() - 1));
}

std::string AnmDateOrderKey(const AnmRec& anm, int skod, std::string_view today) {
  const std::string a = DatePart(anm.aDatum.view(), true);
  const std::string i = DatePart(anm.iDatum.view(), true);
  const std::string e = DatePart(anm.eDatum.view(), true);
  const std::string t = Cut(AnmFullDate(anm), 10);
  const std::string tDatum = anm.tDatum.str();
  std::string key(17, 'z');
  switch (skod) {
    case 1: key = i + tDatum; break;
    case 2: key = a + tDatum; break;
    case 3: key = e + tDatum; break;
    case 4: key = std::string(today) >= t ? t + i : i + t; break;
    case 5: key = t + a; break;
    default: break;
  }
  return FromFirstDigit(Cut(key, kSortKeyMax));
}

std::string TodayText() {
  const platform::LocalTime now = platform::LocalNow();
  return IntToStrZ(now.year, 4) + "-" + IntToStrZ(now.month, 2) + "-" + IntToStrZ(now.day, 2);
}

void TAnmPick::InitA(QWidget* AOwner, std::string_view Aname, bool amulti, bool Adatum, bool Axonly,
                     std::int32_t Askod) {
  datum = Adatum;
  xonly = Axonly;
  skod = Askod;
  Init(AOwner, Aname, 0, amulti, false);
}

std::string TAnmPick::FormPickStr() {
  const AnmRec& anm = Buf::AnmRec;
  return Cut(PadRightCh(AnmFullDate(anm) + " ", '.', 15) + " " + (AnmHasEntries() ? "X " : "  ") + anm.Arr.str(),
             255);
}

void TAnmPick::FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                          bool& FileEnd) {
  GetAnm(FixtRtn, sStri.substr(0, std::min<std::size_t>(sStri.size(), 30)), Rc, Exst, FileEnd);
}

void TAnmPick::InitTheListData() {
  const std::string today = TodayText();
  nitems = 0;
  eitems.clear();
  if (!AnmOpen) return;
  {
    CounterScope progress(owner, false, 3, W("Vänta listar...!!"));
    const std::int32_t n = EUsedRecs(AnmFile);
    WalkRecords([this](auto&&... a) { FixtSelect(a...); },
                [&](std::int32_t rec) {
                  if (nitems % 25 == 0) CounterText(2, CountLine(nitems + 1, n));
                  const std::string d = Cut(AnmFullDate(Buf::AnmRec), 10);
                  bool take = skod == 4 ? today >= d : (!datum || today <= d);
                  if (take && xonly) take = AnmHasEntries();
                  if (take) AddPickItem(FormPickStr(), rec);
                });
  }
  if (skod != 0 && !eitems.empty()) ApplyDateOrder(today);
}

void TAnmPick::ApplyDateOrder(const std::string& today) {
  const int total = Antal();
  if (!SortInit(total)) {
    SortDone();
    return;
  }
  CounterScope progress(owner, false, 3, "");
  CounterText(2, W("Vänta sorterar...!!"));
  for (int i = 0; i < total; ++i) {
    TSortElem elem{};
    elem.RecNo = i;  // the item's position: text and record move together
    elem.Key = GetPickData(i) < 0 ? FromFirstDigit(std::string(17, 'z')) : AnmDateOrderKey(Buf::AnmRec, skod, today);
    SortAdd(elem);
  }
  TakeSortedOrder();
}
