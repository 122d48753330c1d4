#include "pickforms/MedlPick.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "pickforms/QxFilterForm.h"
#include "pickforms/QxSorterForm.h"
#include "platform/CodePage.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "runtime/Esort.h"
#include "sharedforms/RecordWalk.h"

namespace {

constexpr std::size_t kSortKeyMax = 40;
constexpr int kKeyWidth[10] = {8, 2, 20, 7, 2, 2, 2, 8, 8, 4};
constexpr int kLineWidth[10] = {0, 10, 14, 6, 6, 2, 2, 8, 8, 4};  // field 1: the longest last name
constexpr int kLnrField = 10;

// The stored text of sort field f (1..10).
std::string StoredText(const MedlRec& m, int f) {
  switch (f) {
    case 1: return m.lastname.str();
    case 2: return m.firstname.str();
    case 3: return m.adress.str();
    case 4: return m.postnr.str();
    case 5: return m.persnr.str();
    case 6: return m.Utdkod.str();
    case 7: return m.avgkod.str();
    case 8: return m.funkt.str();
    case 9: return m.aktiv.str();
    default: return m.Lnr.str();
  }
}

// The sort text of field f, aligned to its key width where it is aligned.
std::string SortText(const MedlRec& m, int f) {
  const int w = kKeyWidth[f - 1];
  switch (f) {
    case 4: return PadRight(RemoveSpaces(m.postnr.view()), w);
    case 6: case 7: case 8: case 10: return PadLeftCh(StoredText(m, f), ' ', w);
    case 9: return ClassSortKey(m.aktiv.view());
    default: return StoredText(m, f);
  }
}

// Calls fn(field, descending) for the chosen fields in priority order.
template <typename Fn>
void ForChosenFields(const PArray<std::int8_t, 1, 10>& order, Fn fn) {
  for (int p = 1; p <= 10; ++p)
    for (int f = 1; f <= 10; ++f)
      if (std::abs(order[f]) == p) fn(f, order[f] < 0);
}

// The progress line "Antal nnn [mmm]".
std::string CountLine(int k, int n) { return "Antal " + IntToStrW(k, 3) + " [" + IntToStrW(n, 3) + "]"; }

}  // namespace

std::string MedlPickLine(const MedlRec& medl, bool nrforce) {
  std::string line = Cut(medl.lastname.str() + " ", 31) + Cut(medl.firstname.view(), 45);
  if (nrforce) line = Cut(medl.Lnr.str() + " ", 5) + line;
  return Cut(line, 255);
}

std::string MedlClubSortKey(const MedlRec& medl, const PArray<std::int8_t, 1, 10>& order) {
  std::string key;
  ForChosenFields(order, [&](int f, bool descending) {
    const auto w = static_cast<std::size_t>(kKeyWidth[f - 1]);
    std::string part = PadRight(Cut(Cut(SortText(medl, f), kSortKeyMax), w), static_cast<int>(w));
    if (descending)
      for (char& ch : part) ch = static_cast<char>(255 - static_cast<unsigned char>(ch));
    key += part;
  });
  return Cut(key, kSortKeyMax);
}

std::string MedlClubSortLine(const MedlRec& medl, const PArray<std::int8_t, 1, 10>& order, int lastWidth,
                             bool nrforce) {
  std::string line;
  bool numberShown = false;
  ForChosenFields(order, [&](int f, bool) {
    const int w = f == 1 ? lastWidth : kLineWidth[f - 1];
    line += PadRight(Cut(Cut(StoredText(medl, f), kSortKeyMax), static_cast<std::size_t>(w)), w) + " ";
    numberShown = numberShown || f == kLnrField;
  });
  if (line.empty()) return MedlPickLine(medl, nrforce);
  if (nrforce && !numberShown) line = Cut(medl.Lnr.str() + " ", 5) + line;
  return Cut(line, 255);
}

void TMedlPick::InitM(QWidget* Aowner, std::string_view Aname, bool amulti, bool Asorter, bool Asforce,
                      bool Afilter, bool Afforce, bool Anrforce) {
  sorter = Asorter;
  sforce = Asforce;
  filter = Afilter;
  fforce = Afforce;
  nrforce = Anrforce;
  Init(Aowner, Aname, 0, amulti, false);
}

std::string TMedlPick::FormPickStr() { return MedlPickLine(Buf::MedlRec, nrforce); }

void TMedlPick::FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                           bool& FileEnd) {
  GetMedl(FixtRtn, sStri.substr(0, std::min<std::size_t>(sStri.size(), 30)), Rc, Exst, FileEnd);
}

void TMedlPick::InitTheListData() {
  nitems = 0;
  eitems.clear();
  askCancelled = (filter && fforce && !ExecFilterDlg(owner)) || (sorter && sforce && !ExecSorterDlg(owner));
  if (askCancelled) return;
  if (!MedlOpen) return;

  const std::int32_t n = EUsedRecs(MedlFile);
  {
    CounterScope progress(owner, false, 3, W("Vänta medlemslista...!!"));
    if (!SortInit(n)) {
      SortDone();
      return;
    }
    int count = 0;
    WalkRecords([this](auto&&... a) { FixtSelect(a...); },
                [&](std::int32_t rec) {
                  if (count % 25 == 0) CounterText(2, CountLine(count + 1, n));
                  if (!MedlPassesFilter(filter)) return;
                  TSortElem elem{};
                  elem.RecNo = rec;
                  elem.Key = Cut(FormPickStr(), kSortKeyMax);
                  SortAdd(elem);
                  ++count;
                });
    if (count > 0) {
      SortRun();
      for (int i = 0; i < count; ++i) {
        TSortElem elem{};
        SortGet(elem);
        AddPickItem(elem.Key.view(), elem.RecNo);
      }
    }
    SortDone();
  }
  if (sorter && !eitems.empty()) ApplyClubSort();
}

void TMedlPick::ApplyClubSort() {
  const int total = Antal();
  if (!SortInit(total)) {
    SortDone();
    return;
  }
  CounterScope progress(owner, false, 3, W("vänta sorterar .."));
  const auto& order = Buf::InfoRec.SortOrdn;
  int last = 20;
  for (int i = 0; i < total; ++i) {
    TSortElem elem{};
    elem.RecNo = i;  // the item's position: text and record move together
    if (GetPickData(i) < 0) {
      elem.Key = std::string(kSortKeyMax, '\xFF');  // sorts last
    } else {
      last = std::max(last, static_cast<int>(Buf::MedlRec.lastname.size()));
      std::string key = MedlClubSortKey(Buf::MedlRec, order);
      if (key.empty()) key = Buf::MedlRec.SortOrdn.str();
      elem.Key = key;
    }
    SortAdd(elem);
  }
  TakeSortedOrder([&](int k) {
    if (GetPickData(k) < 0) return;
    if ((k + 1) % 25 == 0) CounterText(2, CountLine(k + 1, total));
    eitems[static_cast<std::size_t>(k)].text = MedlClubSortLine(Buf::MedlRec, order, last, nrforce);
  });
}
