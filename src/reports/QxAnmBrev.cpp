#include "reports/QxAnmBrev.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMedlLookup.h"
#include "platform/CodePage.h"
#include "reports/QxReportFrame.h"
#include "reports/QxTvlFrame.h"
#include "runtime/ESmall.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/ERapport.h"

#include <algorithm>

namespace {

const AnmRec& Anm() { return Buf::AnmRec; }
bool Licens() { return Anm().licens != 0; }

// A member found by the lookup always has a number; the unknown member
// and fresh members keep "9999", which the letter never prints.
bool NumberedMember() { return Buf::MedlRec.Lnr.view() != "9999"; }

std::string AddressLine(const TAdress& a) {
  return a[1].str() + ", " + a[2].str() + ", " + a[3].str() + ", " + a[4].str();
}

// Writes a number at col, or one blank after the pen without its leading
// blanks when an earlier text on the line already reaches col: a long
// label never hides its amount.
void WriteAtOrAfter(int col, std::string_view number) {
  const int pen = PrPenX();
  PrGotoCol(0);
  const int left = PrPenX();
  PrGotoCol(1);
  const int blank = PrPenX() - left;
  PrGotoCol(col);
  if (PrPenX() < pen) {
    PrGotoX(pen - left + blank);
    number.remove_prefix(std::min(number.size(), number.find_first_not_of(' ')));
  }
  PrWrite(number);
}

// The organiser's address, the club's three addresses and their captions.
void PrintAddressBlock(std::string_view title) {
  const InfoRec& info = Buf::InfoRec;
  const int c = PrColumnChars() / 3;
  PrNeedLines(title, 9);
  WriteAt(1, AddressLine(Anm().adress));
  PrWriteLn("");
  PrRule();
  WriteAt(1, "Klubbadress");
  WriteAt(c, "Startlistemottagare");
  WriteAt(2 * c, "Resultatmottagare");
  PrWriteLn("");
  for (int i = 1; i <= 4; ++i) {
    WriteAt(1, info.adress[i].view());
    WriteAt(c, info.adressS[i].view());
    WriteAt(2 * c, info.adressR[i].view());
    PrWriteLn("");
  }
  PrRule();
  PrRule();
}

void PrintLetterHeading() {
  const AnmRec& anm = Anm();
  PrPushFont('B');
  PrNeedLines("", 3);
  PrWriteLn(W("Anmälan: ") + Quoted(Buf::InfoRec.Klubb.view()));
  PrWriteLn(Quoted(anm.Arr.view()) + " " + anm.Dag.str() + " " + anm.tDatum.str());
  PrWriteLn(Quoted(anm.Tvl.view()) + " ");
  PrPopFont();
  PrNeedLines("", 1);
  PrWriteLn("");
}

// The closing rule with " SLUT " in characters 8 to 13.
void PrintEndRule() {
  PrNeedLines("", 1);
  std::string rule(static_cast<std::size_t>(std::max(0, PrColumnChars())), '=');
  if (rule.size() >= 13) rule.replace(7, 6, " SLUT ");
  PrWriteLn(rule);
}

void PrintAccountHeading() {
  PrRoomFor(true, 15);
  PrWriteLn("Redovisning: " + Quoted(Buf::InfoRec.Klubb.view()));
  PrWriteLn("");
}

// The list fees, the payment line and the amount to pay (amount: the fees
// and extras above).
void PrintAccountTail(double amount) {
  const AnmRec& anm = Anm();
  const auto listFee = [&amount](const char* label, double fee) {
    if (fee != 0) {
      WriteAt(40, label);
      WriteAtOrAfter(58, RealToStr2(fee, 10));
      amount += fee;
    }
    PrWriteLn("");
  };
  listFee("Startlista/utdrag", anm.startlista);
  listFee("Resultatlista/klubbutdrag", anm.resultatlista);
  PrWriteLn("");
  WriteAt(5, AnmBrevPaymentText(anm));
  PrWriteLn("");
  // In the large font: its own character columns.
  PrPushFont('B');
  PrGotoCol(40);
  PrMarkPos();
  PrWrite("Att betala");
  WriteAt(58, RealToStr2(amount, 10));
  PrSumLines();
  PrWriteLn("");
  PrPopFont();
  PrWriteLn("");
  PrRule();
}

void PrintPersonLetter() {
  const AnmRec& anm = Anm();
  PrintAnmBrevHeaderPerson();
  const RefFeeTable ref = ReferenceFees(anm);
  AnmBrevSums sums;
  bool footnote = false;
  for (int slot = 1; slot <= kMaxPersAnm; ++slot) {
    const persanmRec& e = anm.persAnm[slot];
    if (e.prec <= 0) continue;
    FindEntryMedl(e);
    const double fee = EntryFee(e, ref);
    for (int k = 1; k <= 3; ++k)
      if (e.logi[k] > 0) sums.extras[k] += 1;
    const int cat = AnmBrevCategory(e);
    sums.count[cat] += 1;
    sums.fee[cat] += fee;
    PrintAnmBrevEntryLine(e, fee, footnote);
    if (PrAborted()) break;
  }
  PrintAnmBrevSummaryPerson(sums, footnote);
}

void PrintRelayLetter() {
  PrintAnmBrevHeaderKlass();
  for (int r = 1; r <= 20; ++r) {
    const laganmRec& row = Buf::LagRec.L[r];
    if (row.count <= 0 && row.text.view().empty()) continue;
    PrintAnmBrevLagLine(row);
    if (PrAborted()) break;
  }
  PrintAnmBrevSummaryKlass();
}

}  // namespace

int AnmBrevCategory(const persanmRec& entry) {
  return entry.avgflag == 1 || entry.avgflag == 2 ? entry.avgflag : 3;
}

std::string AnmBrevPaymentText(const AnmRec& anm) {
  std::string kind = "plusgiro ";
  std::string number = anm.pgiro.str();
  switch (anm.postgiromode) {
    case Tgirotyp::postgiro:
    case Tgirotyp::postgiro1: kind = "postgiro "; break;
    case Tgirotyp::bankgiro:
    case Tgirotyp::bankgiro1:
      kind = "bankgiro ";
      number = anm.bgiro.str();
      break;
    default: break;
  }
  const std::string text = "Avgiften betalas till " + kind + Quoted(number);
  const bool noGiro = RemoveSpaces(anm.pgiro.view()).empty() && RemoveSpaces(anm.bgiro.view()).empty();
  if (noGiro || UpperStr(text).find("FAKTUR") != std::string::npos) return "Avgiften faktureras klubbadressen";
  return text;
}

void PrintAnmBrevHeaderPerson() {
  PrPushFont('N');
  PrintAddressBlock("");
  if (Licens())
    WriteAt(83, W("Anmär"));
  else
    WriteAt(76, W("Anmärkningar"));
  PrWriteLn("");
  WriteAt(1, "Nr.  ");
  if (Licens()) {
    WriteAt(6, PadRightCh("Namn", '.', 22));
    WriteAt(29, "Licensnr...");
    WriteAt(41, "S.I. Emit Ranking");
    WriteAt(63, "Klass...");
    WriteAt(76, "Anmavg");
    WriteAt(83, "123 E");
  } else {
    WriteAt(6, PadRightCh("Namn", '.', 26));
    WriteAt(33, "S.I. Emit Ranking");
    WriteAt(55, "Klass...");
    WriteAt(68, "Anmavg.");
    WriteAt(76, "1 2 3 Eftanm");
  }
  PrWriteLn("");
  PrWriteLn("");
  PrPopFont();
}

void PrintAnmBrevHeaderKlass() {
  PrPushFont('N');
  PrintAddressBlock(Anm().Arr.view());
  WriteAt(58, W("Anmärkningar"));
  PrWriteLn("");
  WriteAt(6, PadRightCh("Klass", '.', 30));
  WriteAt(41, "Antal...");
  WriteAt(50, "Anmavg.");
  PrWriteLn("");
  PrWriteLn("");
  PrPopFont();
}

void PrintAnmBrevEntryLine(const persanmRec& e, double fee, bool& footnote) {
  const MedlRec& m = Buf::MedlRec;
  const bool lic = Licens();
  const int o = lic ? 8 : 0;
  PrPushFont('N');
  PrNeedLines(Anm().Arr.view(), 2);
  if (NumberedMember()) PrWrite(m.Lnr.view());
  if (lic) {
    WriteAt(7, Cut(m.lastname.str() + " " + m.firstname.str(), 20));
    WriteAt(29, m.persnr.view());
  } else {
    WriteAt(7, Cut(m.firstname.str() + " " + m.lastname.str(), 26));
  }
  std::string cards;
  if (m.bricknummersi > 0) cards += IntToStrW(m.bricknummersi, 6) + ",";
  if (m.bricknummerem > 0) cards += IntToStrW(m.bricknummerem, 6) + ",";
  if (m.ranking > 0) cards += "(" + IntToStrW(m.ranking, 4) + ")";
  WriteAt(o + 33, cards);
  std::string klass = e.klass.str();
  if (e.klass.view() != m.aktiv.view() && NumberedMember()) {
    klass += " *";
    footnote = true;
  }
  WriteAt(o + 57, klass);
  WriteAt(o + 70, RealToStr2(fee, 6));
  std::string extras;
  for (int k = 1; k <= 3; ++k) {
    extras += e.logi[k] > 0 ? static_cast<char>('0' + k) : ' ';
    if (!lic && k < 3) extras += ' ';
  }
  extras += e.eavgflag != 0 ? " X" : "  ";
  WriteAt(lic ? 85 : 78, extras);
  PrWriteLn("");
  PrWriteLn("");
  PrPopFont();
}

void PrintAnmBrevLagLine(const laganmRec& row) {
  PrPushFont('N');
  PrNeedLines(Anm().Arr.view(), 2);
  WriteAt(6, row.text.view());
  if (row.count != 0) WriteAt(41, IntToStrW(row.count, 3));
  if (row.fee != 0) WriteAt(50, RealToStr2(row.fee, 7));
  PrWriteLn("");
  PrWriteLn("");
  PrPopFont();
}

void PrintAnmBrevSummaryPerson(const AnmBrevSums& s, bool footnote) {
  const AnmRec& anm = Anm();
  PrPushFont('N');
  if (footnote) {
    PrNeedLines("", 1);
    PrWriteLn(W("* klassbeteckningen annan än enl. soft-listan"));
  }
  PrintEndRule();
  PrintAccountHeading();
  const bool extras = s.extras[1] + s.extras[2] + s.extras[3] > 0;
  int x1 = 0;
  if (extras) {
    WriteAt(5, W("Anmärkning"));
    WriteAt(16, "Antal");
    WriteAt(22, "Avgift....");
    x1 = PrPenX();
  }
  WriteAt(47, "Antal");
  WriteAt(58, "Avgift....");
  const int x2 = PrPenX();
  PrWriteLn("");

  static const char* const kLabels[4] = {"", "Elit..", "Ungdom", "\xD6vriga"};
  int extrasCount = 0, count = 0;
  double extrasAmount = 0, fees = 0;
  for (int k = 1; k <= 3; ++k) {
    if (s.extras[k] != 0) {
      const double amount = s.extras[k] * static_cast<double>(anm.logi[k]);
      WriteAt(5, std::string(1, static_cast<char>('0' + k)));
      WriteAt(16, IntToStrW(s.extras[k], 5));
      WriteAt(22, RealToStr2(amount, 10));
      extrasCount += s.extras[k];
      extrasAmount += amount;
    }
    if (s.count[k] != 0) {
      WriteAt(40, kLabels[k]);
      WriteAt(47, IntToStrW(s.count[k], 5));
      WriteAt(58, RealToStr2(s.fee[k], 10));
      count += s.count[k];
      fees += s.fee[k];
    }
    PrWriteLn("");
  }
  if (extras) SumRule(5, x1);
  SumRule(40, x2);
  PrWriteLn("");
  if (extras) {
    WriteAt(5, "Totalt");
    WriteAt(16, IntToStrW(extrasCount, 5));
    WriteAt(22, RealToStr2(extrasAmount, 10));
  }
  WriteAt(40, "Totalt");
  WriteAt(47, IntToStrW(count, 5));
  WriteAt(58, RealToStr2(fees, 10));
  PrWriteLn("");
  PrintAccountTail(fees + extrasAmount);
  PrPopFont();
}

void PrintAnmBrevSummaryKlass() {
  const SumRec& sum = Anm().Sum;
  PrPushFont('N');
  PrintEndRule();
  PrintAccountHeading();
  WriteAt(47, "Antal");
  WriteAt(58, "Avgift....");
  const int x = PrPenX();
  PrWriteLn("");
  const int count = sum.nord + sum.neft;
  const double fees = sum.ord + sum.eft;
  if (count != 0) {
    WriteAt(40, "Avg...");
    WriteAt(47, IntToStrW(count, 5));
    WriteAt(58, RealToStr2(fees, 10));
    PrWriteLn("");
  }
  SumRule(40, x);
  PrWriteLn("");
  WriteAt(40, "Totalt");
  WriteAt(47, IntToStrW(count, 5));
  WriteAt(58, RealToStr2(fees, 10));
  PrWriteLn("");
  PrintAccountTail(fees);
  PrPopFont();
}

void PrintAnmBrev(QWidget* owner) {
  if (!SeasonHasCompetitions()) return;
  ReportRun run(owner);
  // Competitions dated today or later that have entries.
  std::unique_ptr<TAnmPick> pick = PickCompetitions(owner, true, true, 0);
  if (!pick) return;
  const std::string title = W("anmälan");
  const int total = pick->Antal();
  int count = 0;
  std::int32_t r = 0;
  for (int p = 0; r >= 0; ++p) {
    r = pick->GetPickData(p);
    if (r <= 0) continue;
    count += 1;
    // One job per letter; a letter whose job cannot start is left out.
    if (!run.StartJob(title)) continue;
    PrStatus1(title);
    PrShowCount(count, total);
    PrStatus2(AnmStatusText());
    PrintLetterHeading();
    if (Anm().laganm < 1)
      PrintPersonLetter();
    else
      PrintRelayLetter();
    PrPrintPictures();
    const bool aborted = PrAborted();
    run.EndJob();
    if (aborted) break;
  }
}
