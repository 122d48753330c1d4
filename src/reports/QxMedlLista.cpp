#include "reports/QxMedlLista.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "reports/QxReportFrame.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "sharedforms/EPick.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/ERapport.h"

#include <charconv>
#include <string>

namespace {

// A reference to the shared buffer, not a copy: a kept reference shows the next member after
// another GetPickData.
const MedlRec& M() { return Buf::MedlRec; }

// A field padded with blanks to its width, then two blanks.
std::string Field(std::string_view s, int width) { return PadRight(s, width) + "  "; }
// A caption padded with points to its width, then two blanks.
std::string Caption(std::string_view s, int width) { return PadRightCh(s, '.', width) + "  "; }

// A card number right-aligned in its caption's width of 8, then two blanks
// as after every field, so that it stands under "BrickSI." or "BrickEM.";
// blanks when there is none.
std::string CardNumber(std::int32_t n) { return (n != 0 ? IntToStrW(n, 8) : CharStr(8, ' ')) + "  "; }

// The ranking as "(    n)  "; blanks when there is none.
std::string RankingText(std::int32_t ranking) {
  // Both branches are 9 characters wide: bracket, 5 digits, bracket and two blanks, so a missing
  // ranking does not shift the line.
  return ranking != 0 ? "(" + IntToStrW(ranking, 5) + ")  " : CharStr(9, ' ');
}

// A member file that is not open counts as empty; EUsedRecs is then not called at all.
std::int32_t MedlUsed() { return MedlOpen ? EUsedRecs(MedlFile) : 0; }

// Only the members with a class pass, sorted as the report needs:
// sort[field] = rank, fields 1 lastname, 2 firstname, 9 aktiv, 10 Lnr.
void ActiveMembersSorted(int lnrRank, int aktivRank) {
  InfoRec& info = Buf::InfoRec;
  info.xfilter[1] = 1;
  info.SortO = 0;
  // Ranks left from the club's own sort order would mix with the ones set below, so all are
  // cleared first.
  for (std::int8_t& s : info.SortOrdn) s = 0;
  info.SortOrdn[10] = static_cast<std::int8_t>(lnrRank);
  info.SortOrdn[9] = static_cast<std::int8_t>(aktivRank);
  info.SortOrdn[1] = 3;
  info.SortOrdn[2] = 4;
}

}  // namespace

// Blanks around the number are dropped, then the whole rest must be digits with at most a leading
// minus. " 0012 " gives 12, while "12a", an empty field and a number too large for int give 0. A
// negative number comes through, so callers check the range themselves.
int MedlNumber(std::string_view lnr) {
  while (!lnr.empty() && lnr.front() == ' ') lnr.remove_prefix(1);
  while (!lnr.empty() && lnr.back() == ' ') lnr.remove_suffix(1);
  int n = 0;
  const auto [end, ec] = std::from_chars(lnr.data(), lnr.data() + lnr.size(), n);
  // The end test is what turns down "12a": from_chars itself succeeds there and stops at the "a".
  if (lnr.empty() || ec != std::errc() || end != lnr.data() + lnr.size()) return 0;
  return n;
}

// ---- the member list

void PrintKlubbCategoryLine() {
  if (!MedlOpen) return;
  const InfoRec& info = Buf::InfoRec;
  PrPushFont('N');
  PrNeedLines("", 2);
  PrGotoCol(1);
  PrWrite(info.Lnr.view());
  PrGotoCol(5);
  PrWrite(info.Klubb.view());
  PrWriteLn("");
  std::string line;
  // Six categories, 0 to 5, share one line, which together with the club line makes up the two
  // lines asked for above.
  for (int i = 0; i <= 5; ++i)
    line += PadRight(info.Category[i].Name.view(), 2) + IntToStrW(info.Category[i].Count, 5) + ",  ";
  PrWriteLn(line);
  PrPopFont();
}

void PrintMedlListHeader(int mode) {
  PrintKlubbCategoryLine();
  PrPushFont(mode == 1 ? 'S' : 'N');
  PrNeedLines("", 2);
  PrRule();
  if (mode == 1) {
    // The widths 4, 30, 14, 22, 7 and 12 are also those of the first line in PrintMedlRapportLine.
    // Change them in both places, or the captions no longer stand above their values.
    PrWriteLn(Caption("Lnr", 4) + Caption("Efternamn", 30) + Caption(W("Förnamn"), 14) +
              Caption("Adress", 22) + Caption("Postnr", 7) + Caption("Adrort", 12));
    PrWriteLn(Caption("Telefon", 14) + Caption("Persnr", 11) + Caption("Ut", 2) + Caption("Av", 2) +
              Caption("Funkt", 8) + Caption("BrickSI", 8) + Caption("BrickEM", 8) +
              Caption("Klass", 8) + Caption("Ranking", 7));
  } else {
    PrWriteLn(Caption("Efternamn", 30) + Caption(W("Förnamn"), 14) + Caption("Persnr", 11));
    PrWriteLn(Caption("Adress", 22) + Caption("Postnr", 7) + Caption("Adrort", 12) +
              Caption("Telefon", 14));
  }
  PrRule();
  PrRule();
  PrPopFont();
}

void PrintMedlRapportLine(int mode) {
  const MedlRec& m = M();
  PrPushFont(mode == 1 ? 'S' : 'N');
  // Room for both lines is asked in one call, so that a member is not split between two pages.
  PrNeedLines("medlemsrapport", 2);
  if (mode == 1) {
    PrWriteLn(Field(m.Lnr.view(), 4) + Field(m.lastname.view(), 30) + Field(m.firstname.view(), 14) +
              Field(m.adress.view(), 22) + Field(m.postnr.view(), 7) + Field(m.ort.view(), 12));
    PrWriteLn(Field(m.tfn.view(), 14) + Field(m.persnr.view(), 11) + Field(m.Utdkod.view(), 2) +
              Field(m.avgkod.view(), 2) + Field(m.funkt.view(), 8) + CardNumber(m.bricknummersi) +
              CardNumber(m.bricknummerem) + Field(m.aktiv.view(), 8) + RankingText(m.ranking));
  } else {
    PrWriteLn(Field(m.lastname.view(), 30) + Field(m.firstname.view(), 14) + Field(m.persnr.view(), 11));
    PrWriteLn(Field(m.adress.view(), 22) + Field(m.postnr.view(), 7) + Field(m.ort.view(), 12) +
              Field(m.tfn.view(), 14));
  }
  PrRule();
  PrPopFont();
}

void PrintMedlLista(QWidget* owner, int mode) {
  ReportRun run(owner);
  // Sorter and filter are both forced, so the user is asked for order and selection before the
  // list appears; the other reports here fix these themselves.
  if (!run.PickMembers({.sorter = true, .sforce = true, .filter = true, .fforce = true, .nrforce = false}))
    return;
  const int total = run.Total();
  const std::string title = "medlemsrapport";
  if (run.StartJob(title)) {
    PrintReportHeading(title);
    PrintMedlListHeader(mode);
    const int count = PrintPickedMembers(run.Pick(), total, [mode] { PrintMedlRapportLine(mode); });
    PrintReportFooter("Antal utskrivna medlemmar:" + IntToStrW(count, 3));
  }
  // Also reached when the job did not start; EndJob then does nothing.
  run.EndJob();
}

// ---- the blank entry form

void PrintAnmBlankettHeader() {
  const InfoRec& info = Buf::InfoRec;
  PrPushFont('N');
  // The three addresses stand side by side, starting at column 1, one third and two thirds of the
  // line. With 90 characters that is 1, 30 and 60.
  const int c = PrColumnChars() / 3;
  PrNeedLines("", 5);
  PrGotoCol(1);
  PrWrite("Klubbadress");
  PrGotoCol(c);
  PrWrite("Startlistemottagare");
  PrGotoCol(2 * c);
  PrWrite("Resultatmottagare");
  PrWriteLn("");
  // The address lines are taken from index 1 to 4; with the caption line they fill the five lines
  // asked for.
  for (int k = 1; k <= 4; ++k) {
    PrGotoCol(1);
    PrWrite(info.adress[k].view());
    PrGotoCol(c);
    PrWrite(info.adressS[k].view());
    PrGotoCol(2 * c);
    PrWrite(info.adressR[k].view());
    PrWriteLn("");
  }
  PrRule();
  PrRule();
  // Pushed on top of the 'N' font, hence the two pops at the end.
  PrPushFont('S');
  PrNeedLines("", 1);
  // Columns 1, 6, 43 and 50 are the ones PrintMedlShortLine uses in the left half, so move them
  // together.
  PrGotoCol(1);
  PrWrite("Nr..");
  PrGotoCol(6);
  PrWrite(".");
  PrGotoCol(10);
  PrWrite(" S.I.  Emit  ..Namn........");
  PrGotoCol(43);
  PrWrite("Rnr..");
  PrGotoCol(50);
  PrWrite("Klass");
  PrWriteLn("");
  PrRule();
  PrPopFont();
  PrPopFont();
}

void PrintMedlShortLine(int half) {
  const MedlRec& m = M();
  const int o = half == 1 ? 0 : PrColumnChars() / 2;
  PrPushFont('S');
  const int number = MedlNumber(m.Lnr.view());
  if (number >= 1 && number <= 998) {
    PrGotoCol(o + 1);
    PrWrite(IntToStrW(number, 4));
  }
  PrGotoCol(o + 6);
  PrWrite("O  ");
  std::string text;
  if (m.bricknummersi != 0) text += IntToStrW(m.bricknummersi, 6) + ",";
  if (m.bricknummerem != 0) text += IntToStrW(m.bricknummerem, 6) + ",";
  text += m.firstname.str() + " " + m.lastname.str();
  if (text.size() > 36) text.resize(36);
  const std::string ranking = m.ranking != 0 ? IntToStrW(m.ranking, 5) : std::string();
  // Long card numbers and names end a blank before the ranking's digits.
  if (!ranking.empty()) {
    const int firstDigit = static_cast<int>(ranking.find_first_not_of(' '));
    text = FitBeforeColumn(text, o + 43 + firstDigit, 1);
  }
  PrWrite(text);
  if (!ranking.empty()) {
    PrGotoCol(o + 43);
    PrWrite(ranking);
  }
  PrGotoCol(o + 50);
  PrWrite(m.aktiv.view());
  PrPopFont();
}

namespace {

// One member of the blank form printed: counted and shown in the dialog.
void ShowBlankettMember(int& count, int position, int total, std::int32_t used) {
  count += 1;
  PrShowCount(position, total);
  PrStatus1(IntToStrW(count, 3) + " [" + IntToStrW(used, 3) + "]");
  PrStatus2("\"" + MedlName() + "\"");
}

}  // namespace

void PrintAnmBlankett(QWidget* owner) {
  const std::int32_t used = MedlUsed();
  ReportRun run(owner);
  run.SuspendFilters(1);
  // Order by Lnr, then class, last name and first name, so members appear in the order of the
  // numbers RenumberMedlLnr gave them.
  ActiveMembersSorted(1, 2);
  if (!run.PickMembers({.sorter = true, .sforce = false, .filter = true, .fforce = false, .nrforce = true}))
    return;
  const int total = run.Total();
  const std::string title = W("anmälningslista");
  if (run.StartJob(title)) {
    PrStatus1(title);
    PrPushFont('B');
    PrNeedLines("", 4);
    PrWriteLn(title + " " + CurrentYearText());
    PrWriteLn(Buf::InfoRec.Klubb.view());
    PrWriteLn("");
    PrWriteLn(W("Tävling: ............................."));
    PrPopFont();
    PrRule();
    PrintAnmBlankettHeader();

    // The left half holds positions 0..h, the right half j and on; an odd
    // count puts the middle member on the left.
    int h = total / 2;
    // With 5 members h stays 2 and j becomes 3: the left half gets 0 to 2, the right 3 and 4. With
    // 4 members h becomes 1 and j stays 2: 0 and 1 against 2 and 3. In both cases j starts one
    // past h.
    int j = h;
    if (total % 2 != 0)
      j += 1;
    else
      h -= 1;
    int count = 0;
    PrPushFont('S');
    for (int i = 0;; ++i, ++j) {
      PrNeedLines(title, 1);
      if (i <= h && run.Pick().GetPickData(i) > 0) {
        PrintMedlShortLine(1);
        ShowBlankettMember(count, i + j - h, total, used);
      }
      const std::int32_t r = run.Pick().GetPickData(j);
      if (r > 0) {
        PrintMedlShortLine(2);
        ShowBlankettMember(count, i + j - h, total, used);
      }
      PrWriteLn("");
      PrRule();
      // The right half decides the end, since it reaches the end of the list no earlier than the
      // left runs out. With 5 members the third row prints position 2 on the left, finds nothing
      // at 5 and stops. A cancel takes effect only after a complete row.
      if (r < 0 || PrAborted()) break;
    }
    PrPopFont();
    PrPushFont('N');
    PrNeedLines("", 1);
    PrRule();
    PrRule();
    PrWriteLn("Antal aktiva medlemmar:" + IntToStrW(count, 3));
    PrPopFont();
    PrPrintPictures();
  }
  run.EndJob();
}

// ---- renumbering

void RenumberMedlLnr(QWidget* owner) {
  MyMsg = W("Anmälningsnumren kommer att förstöras. Fortsätta");
  if (!ErrorMsg(101)) {
    MyMsg.clear();
    return;
  }
  MyMsg.clear();
  const std::int32_t used = MedlUsed();
  ReportRun run(owner);
  run.SuspendFilters(1);
  ActiveMembersSorted(2, 1);
  if (!run.PickMembers({.sorter = true, .sforce = false, .filter = true, .fforce = false, .nrforce = false},
                       W("Inga medlemmar att numrera")))
    return;
  run.OpenProgress(false, 3, W("Skapar anmälningslista"));
  int count = 0;
  std::string failure;
  for (int p = 0; !CounterAborted(); ++p) {
    std::int32_t r = run.Pick().GetPickData(p);
    if (r < 0) break;
    if (r == 0) continue;
    const std::string key = Buf::MedlRec.SortOrdn.str();
    CounterText(2, "Antal:" + IntToStrW(count + 1, 3) + " [" + IntToStrW(used, 3) + "] \"" + key + "\"");
    Buf::MedlRec.Lnr = IntToStrZ(count + 1, 4);
    PutMedl(r);
    if (!IsamSucceeded) {
      // Stop at the first member that could not be written and say how far
      // the numbering came, so that it can be run again.
      failure = W("Medlemmen \"") + key + W("\" kunde inte sparas (fel ") + IntToStrW(IsamError, 0) +
                W("). Nya nummer fick ") + IntToStrW(count, 0) + W(" medlemmar.");
      break;
    }
    count += 1;
  }
  run.CloseProgress();
  if (!failure.empty()) {
    ShowMsg(201, failure);
    MyMsg = failure;
  } else {
    MyMsg = W("Anmälningsnummer satta för ") + IntToStrW(count, 0) + W(" medlemmar");
  }
}

// ---- the class check

void PrintKlasskontroll(QWidget* owner) {
  if (MedlUsed() < 1) {
    MyMsg = W("Inga aktiva medlemmar inmatade!");
    ErrorMsg(1);
    return;
  }
  ReportRun run(owner);
  run.SuspendFilters(0);
  Buf::InfoRec.xfilter[1] = 1;
  if (!run.PickMembers({.sorter = true, .sforce = false, .filter = true, .fforce = false, .nrforce = false}))
    return;
  const int total = run.Total();
  const std::string yearText = CurrentYearText();
  int parsedYear = 0;
  std::from_chars(yearText.data(), yearText.data() + yearText.size(), parsedYear);
  const std::int32_t year = parsedYear - 1900;
  const std::string title = "klasskontroll";
  if (run.StartJob(title)) {
    PrStatus1(title);
    PrPushFont('B');
    PrNeedLines("", 3);
    PrWriteLn(title + " " + yearText);
    PrWriteLn(Buf::InfoRec.Klubb.view());
    PrWriteLn("");
    PrPopFont();
    PrRule();
    int count = 0;
    bool aborted = false;
    std::int32_t r = 0;
    for (int p = 0; r >= 0 && !aborted; ++p) {
      r = run.Pick().GetPickData(p);
      if (r > 0) {
        const MedlRec& m = M();
        PrShowCount(p + 1, total);
        PrStatus2(m.SortOrdn.view());
        const std::string msg = KlassKontrollMsg(year, m.persnr.view(), m.aktiv.view());
        if (!msg.empty()) {
          PrStatus3(msg);
          count += 1;
          PrNeedLines("", 3);
          // The name leaves at least one blank before the class.
          PrWrite(FitBeforeColumn(MedlName(), 40, 1));
          PrGotoCol(40);
          PrWrite(" " + m.aktiv.str());
          PrGotoCol(50);
          PrWrite(" " + m.persnr.str());
          PrWriteLn("");
          PrWriteLn("\"" + msg + "\"");
          PrWriteLn("");
        }
      }
      aborted = aborted || PrAborted();
    }
    PrNeedLines("", 1);
    PrRule();
    PrWriteLn("Antal: " + IntToStrW(count, 3) + " [" + IntToStrW(total, 3) + "]");
    PrPrintPictures();
  }
  run.EndJob();
}

std::string KlassKontrollMsg(std::int32_t year, std::string_view persnr, std::string_view aktiv) {
  // A shorter number gives a shorter piece rather than an error, so an empty one or "7" is
  // reported as a missing birth year.
  const std::string_view b = persnr.substr(0, 2);
  if (b.size() != 2) return W("Födelseår saknas!!");
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(b[0]) || !digit(b[1])) return W("Fel tecken i personnumret, endast numerer tillåtna");
  // Passed on as 0 to 99 without a century: "07" becomes 7, although year may be above 100.
  const std::int32_t birthYear = (b[0] - '0') * 10 + (b[1] - '0');
  std::string msg;
  CheckClassAge(year, birthYear, aktiv, msg);
  return msg;
}
