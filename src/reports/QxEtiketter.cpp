#include "reports/QxEtiketter.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMedlLookup.h"
#include "girolabels/EtikettPrint.h"
#include "pickforms/AnmPick.h"
#include "platform/CodePage.h"
#include "reports/QxReportFrame.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "sharedforms/ERapport.h"

namespace {

constexpr std::size_t kLabelMax = 240;
constexpr int kAddressSlots = 75;
constexpr std::size_t kAddressKeyMax = 32;

// The label job of a run, ended on every way out.
struct LabelJob {
  bool started = false;
  bool Start(std::string_view title, QWidget* owner) {
    started = true;
    return StartEtikettPrint(title, owner);
  }
  void Stop() {
    if (started) StopEtikettPrint();
    started = false;
  }
  ~LabelJob() { Stop(); }
};

void PrintLabel(const std::string& text) { PrintEtikettSheet(PrintEtikettText, &text, "", 0); }

std::string ClubLine() { return Buf::InfoRec.Klubb.str() + " \r"; }

bool ReadMedl(std::int32_t rec) {
  bool ok = false, eof = false;
  GetMedl(RcRtn, "", rec, ok, eof);
  return ok;
}

bool ReadAnm(std::int32_t rec) {
  bool ok = false, eof = false;
  GetAnm(RcRtn, "", rec, ok, eof);
  return ok;
}

std::string AddressKey(const MedlRec& m) { return Cut(m.adress.str() + m.ort.str(), kAddressKeyMax); }

// The collection of the entries run: competitions as negative, members as
// positive record numbers, with the address keys of the first 75 positions.
struct Collection {
  std::vector<std::int32_t> list;
  std::vector<std::string> addresses = std::vector<std::string>(kAddressSlots);
  bool full = false;

  bool Append(std::int32_t entry) {
    if (static_cast<int>(list.size()) >= kMaxAnmEtiketter) {
      full = true;
      return false;
    }
    list.push_back(entry);
    return true;
  }
  bool Listed(std::int32_t rec) const {
    for (std::int32_t e : list)
      if (e == rec) return true;
    return false;
  }
  bool SameAddress(const std::string& key) const {
    if (key.empty()) return false;
    const std::size_t n = std::min<std::size_t>(list.size(), kAddressSlots);
    for (std::size_t i = 0; i < n; ++i)
      if (list[i] > 0 && addresses[i] == key) return true;
    return false;
  }
  // A member entered in the competition in Buf::AnmRec.
  void AddMember(const persanmRec& entry) {
    const std::int32_t rec = FindEntryMedl(entry);
    if (rec <= 0) return;  // no member, no label
    const std::string key = AddressKey(Buf::MedlRec);
    if (Listed(rec) || SameAddress(key)) return;
    if (!Append(rec)) return;
    if (list.size() <= kAddressSlots) addresses[list.size() - 1] = key;
    CounterText(3, "Tvl&MedlAntal:" + IntToStrW(static_cast<std::int64_t>(list.size()), 4) + " [" +
                       IntToStrW(200, 4) + "]");
  }
};

void Collect(TAnmPick& pick, int total, Collection& c) {
  int count = 0;
  for (int p = 0; !c.full; ++p) {
    const std::int32_t rec = pick.GetPickData(p);
    if (rec < 0) break;
    if (rec == 0) continue;
    count += 1;
    CounterText(2, "TvlAntal:" + IntToStrW(count, 3) + " [" + IntToStrW(total, 3) + "]");
    if (!c.Append(-rec)) break;
    for (int slot = 1; slot <= 200 && !c.full; ++slot) {
      const persanmRec entry = Buf::AnmRec.persAnm[slot];
      if (entry.prec > 0) c.AddMember(entry);
    }
  }
}

}  // namespace

void GetMedlAdressText(std::string& text) {
  const MedlRec& m = Buf::MedlRec;
  text = Cut(m.lastname.str() + " " + m.firstname.str() + "\r" + m.adress.str() + "\r" + m.postnr.str() + " " +
                 m.ort.str(),
             kLabelMax);
}

void GetArrAdressText(std::string& text) {
  const AnmRec& a = Buf::AnmRec;
  text = a.Arr.str();
  for (int i = 1; i <= 3; ++i) text += "\r" + a.adress[i].str();
  text = Cut(text, kLabelMax);
}

void PrintMedlEtiketter(QWidget* owner) {
  ReportRun run(owner);
  if (!run.PickMembers({.sorter = true, .sforce = true, .filter = true, .fforce = true})) return;
  TEPick& pick = run.Pick();
  const bool all = pick.Alla();
  const int total = run.Total();
  LabelJob job;
  if (!job.Start("medlemsadresser", owner)) return;

  std::string first = "Adresser. ..";
  if (!all) first += " Urval.";
  first += "\r" + ClubLine();
  for (int k = 1; k <= 5; ++k)
    if (Buf::InfoRec.Category[k].filter != 0) first += Buf::InfoRec.Category[k].Name.str() + " ";
  first += "\r";
  PrintLabel(first);

  int count = 0;
  std::int32_t rec = 0;
  for (int p = 0; rec >= 0 && !PrAborted(); ++p) {
    rec = pick.GetPickData(p);
    if (rec <= 0) continue;
    count += 1;
    std::string text;
    GetMedlAdressText(text);
    PrintLabel(text);
  }
  if (PrAborted()) return;
  std::string last = "Utskrivna etiketter:" + IntToStrW(count, 3) + " [" + IntToStrW(total, 3) + "]\r";
  if (!all) last += "Urval.";
  last += "\r";
  PrintLabel(last);
}

void PrintAnmMedlEtiketter(QWidget* owner) {
  if (!AnmOpen || !MedlOpen) return;
  ReportRun run(owner);
  Collection c;
  {
    TAnmPick pick;
    pick.InitA(owner, W("Välj tävling(ar)"), true, false, true, 0);
    if (!pick.OkExec()) return;
    run.OpenProgress(false, 5, "");
    Collect(pick, pick.Antal(), c);
    run.CloseProgress();
  }
  if (c.list.empty()) return;
  LabelJob job;
  if (!job.Start("anm.medl.etiketter", owner)) return;

  PrintLabel("Adresser. ..\r" + ClubLine() + W("Anmälning\r"));
  std::string text;
  int lines = 0;
  for (std::size_t i = 0; i < c.list.size(); ++i) {
    if (c.list[i] < 0 && ReadAnm(-c.list[i])) {
      text += Buf::AnmRec.Arr.str() + " " + Buf::AnmRec.tDatum.str() + "\r";
      lines += 1;
    }
    const bool last = i + 1 == c.list.size();
    if (lines > 0 && (lines == 4 || last)) {
      PrintLabel(Cut(text, kLabelMax));
      text.clear();
      lines = 0;
    }
  }
  for (const TAdress* a : {&Buf::InfoRec.adressS, &Buf::InfoRec.adressR, &Buf::InfoRec.adressK}) {
    std::string club = Buf::InfoRec.Klubb.str() + "\r";
    for (int i = 1; i <= 3; ++i) club += (*a)[i].str() + "\r";
    PrintLabel(Cut(club, kLabelMax));
  }
  for (std::int32_t entry : c.list) {
    if (PrAborted()) break;
    std::string label;
    if (entry < 0) {
      if (!ReadAnm(-entry)) continue;
      GetArrAdressText(label);
    } else {
      if (!ReadMedl(entry)) continue;
      GetMedlAdressText(label);
    }
    PrintLabel(label);
  }
  job.Stop();
  if (c.full) {
    MyMsg = W("Högst ") + IntToStrW(kMaxAnmEtiketter, 0) + W(" etiketter per utskrift, resten skrevs inte ut");
    ErrorMsg(1);
  }
}
