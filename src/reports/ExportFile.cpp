#include "reports/ExportFile.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMedlLookup.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/GloDefs.h"
#include "sharedforms/IxportFile.h"

namespace {

constexpr int kProgressLines = 10;
constexpr std::string_view kFilter = ";*.mdl";
constexpr std::string_view kExt = "mdl";

std::string Whole(std::int64_t v) { return IntToStrW(v, 0); }
std::string Bool01(std::uint8_t v) { return v != 0 ? "1" : "0"; }
std::string Shown(std::string_view s) { return std::string(s.substr(0, 72)); }

// Fields joined by ",".
std::string Join(std::initializer_list<std::string> fields) {
  std::string out;
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) out += ',';
    out += f;
    first = false;
  }
  return out;
}

// A line as written: as it stands, or as a comment after the prefix.
bool Plain(std::string_view prefix, std::string_view line) {
  return WriteIxportLine(prefix.empty() ? std::string(line) : CommentText(prefix, line));
}
bool Plain(std::string_view line) { return Plain({}, line); }

// A data line as written: never mistaken for a header or a comment.
bool Data(std::string_view prefix, std::string line) {
  if (!line.empty() && (line[0] == '*' || line[0] == ';')) line.insert(0, 1, ' ');
  return Plain(prefix, line);
}
bool Data(std::string line) { return Data({}, std::move(line)); }

std::string AdressLine(const TAdress& a) {
  std::string out;
  for (int i = 1; i <= 4; ++i) out += ExportText(a[i].view()) + ",";
  return out;
}

std::string ClubCommentLine(std::string_view prefix) {
  return std::string(prefix) + Buf::InfoRec.Klubb.str() + " " + ExportNow();
}

std::string CreditLine() {
  return "; " + W("medlemsregistrets exportfil") + ", " + ExportNow().substr(0, 10);
}

// Opens the export file with the save dialog; the chosen folder is kept.
bool OpenExport(QWidget* owner) { return OpenExportFile(owner, kProgressLines, kFilter, kExt); }

bool Refused(bool ok, std::string_view why) {
  if (ok) return false;
  MyMsg = why;
  ErrorMsg(1);
  ErrorBeep();
  return true;
}

std::string BasLine1(const InfoRec& r) {
  std::string out = Join({ExportText(r.Klubb.view()), ExportText(r.EgetBG.view()),
                          ExportText(r.EgetPG.view()), GiroCode(r.postgiromode)});
  for (int i = 1; i <= 5; ++i)
    out += "," + ExportText(r.Category[i].Name.view()) + "," + ExportMoney(r.Category[i].medlavg);
  out += "," + Join({ExportMoney(r.avge), ExportMoney(r.avgu), ExportMoney(r.avgo), Bool01(r.licens)});
  return out;
}

bool WriteBasRecord(const InfoRec& r) {
  bool ok = Data(BasLine1(r)) && Data(AdressLine(r.adress)) && Data(AdressLine(r.adressS)) &&
            Data(AdressLine(r.adressR)) && Data(AdressLine(r.adressK));
  for (int i = 1; ok && i <= 9; ++i) {
    const std::string text = ExportText(r.girotext[i].view());
    // An empty line (or one of blanks, which a reader skips) is written "."
    // so that the record keeps its 14 lines.
    ok = Data(text.find_first_not_of(' ') == std::string::npos ? std::string(".") : text);
  }
  return ok;
}

std::vector<std::string> CompetitionLines(const AnmRec& a) {
  return {
      Join({ExportText(a.Tvl.view()), ExportText(a.Arr.view()), ExportText(a.arrurl.view())}),
      Join({ExportText(a.Dag.view()), ExportText(a.tDatum.view()), ExportText(a.aDatum.view()),
            ExportText(a.iDatum.view()), ExportText(a.eDatum.view())}),
      Join({ExportMoney(a.avge), ExportMoney(a.avgu), ExportMoney(a.avgo), ExportText(a.efaktor.view()),
            Bool01(a.licens), Bool01(a.vakthund)}),
      Join({ExportText(a.pgiro.view()), ExportText(a.bgiro.view()), GiroCode(a.postgiromode),
            ExportMoney(a.startlista), ExportMoney(a.logi[1]), ExportMoney(a.logi[2]),
            ExportMoney(a.logi[3])}),
      AdressLine(a.adress),
  };
}

}  // namespace

// ---------------------------------------------------------------- formats

std::string CommentText(std::string_view prefix, std::string_view line) {
  std::string out(prefix);
  out.reserve(prefix.size() + line.size());
  for (char c : line) out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  return out;
}

std::string ExportText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == ',') c = ';';
    else if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return out;
}

std::string ExportMoney(double value) {
  if (!std::isfinite(value)) value = 0;
  const double cents = std::nearbyint(value * 100.0);
  if (cents == 0) return "0.00";
  return RealToStr2(cents / 100.0, 0);
}

std::string ExportHundredths(std::int32_t value) {
  const std::int64_t v = value;
  const std::int64_t mag = v < 0 ? -v : v;
  return (v < 0 ? "-" : "") + Whole(mag / 100) + "." + IntToStrZ(mag % 100, 2);
}

std::string GiroCode(Tgirotyp kind) {
  switch (kind) {
    case Tgirotyp::postgiro: return "PN";
    case Tgirotyp::postgiro1: return "PG";
    case Tgirotyp::bankgiro: return "BN";
    case Tgirotyp::bankgiro1: return "BG";
    default: return "PL";
  }
}

Tgirotyp GiroKindOf(std::string_view code) {
  const std::string c = UpperStr(code);
  if (c == "BG") return Tgirotyp::bankgiro1;
  if (c == "BN") return Tgirotyp::bankgiro;
  if (c == "PG") return Tgirotyp::postgiro1;
  if (c == "PN") return Tgirotyp::postgiro;
  return Tgirotyp::plusgiro;
}

std::string ExportNow() {
  int y = 0, mo = 0, d = 0, wd = 0, h = 0, mi = 0, s = 0, hs = 0;
  GetDateNow(y, mo, d, wd);
  GetTimeNow(h, mi, s, hs);
  return IntToStrZ(y, 4) + "-" + IntToStrZ(mo, 2) + "-" + IntToStrZ(d, 2) + " " + IntToStrZ(h, 2) +
         ":" + IntToStrZ(mi, 2) + ":" + IntToStrZ(s, 2);
}

std::string MemberLine(const MedlRec& m) {
  auto orEmpty = [](std::int32_t v) { return v == 0 ? std::string() : Whole(v); };
  return Join({ExportText(m.Lnr.view()), ExportText(m.lastname.view()), ExportText(m.firstname.view()),
               ExportText(m.adress.view()), ExportText(m.postnr.view()), ExportText(m.ort.view()),
               ExportText(m.persnr.view()), ExportText(m.Utdkod.view()), ExportText(m.avgkod.view()),
               ExportText(m.tfn.view()), ExportText(m.funkt.view()), orEmpty(m.bricknummersi),
               orEmpty(m.bricknummerem), ExportText(m.aktiv.view()), orEmpty(m.ranking),
               ExportText(m.emailadr.view()),
               m.rankingpoints == 0 ? std::string() : ExportHundredths(m.rankingpoints)}) +
         ",";
}

std::string EntryLine(const persanmRec& e, std::string_view firstname, std::string_view lastname) {
  return Join({ExportText(firstname), ExportText(lastname), ExportText(e.klass.view()), Whole(e.avgflag),
               Whole(e.eavgflag), Whole(e.logi[1]), Whole(e.logi[2]), Whole(e.logi[3]), Whole(e.plats),
               Whole(e.startande), Whole(e.segrtid), Whole(e.ltid), Whole(e.stid),
               std::string(MarkName(e.mark)), Whole(e.bansize), ExportMoney(e.avgift),
               ExportMoney(e.eavgift)});
}

std::string TeamLine(const laganmRec& row) {
  return Join({Whole(row.count), ExportText(row.text.view()), ExportMoney(row.fee), Whole(row.plac),
               Whole(row.nstart), Whole(row.segrartid), Whole(row.ltid)});
}

// ---------------------------------------------------------------- writers

bool OpenExportFile(QWidget* owner, int progressLines, std::string_view filter, std::string_view ext,
                    std::string_view comment, IxportCommentLine commentLine) {
  std::string folder = ExportDirText();
  std::string file;
  const bool open = OpenIxportFile(owner, 'C', progressLines, filter, ext, folder, file, comment, commentLine);
  if (!file.empty() && file.find('/') != std::string::npos) SetExportDir(folder);
  return open;
}

bool ExportClubChosen() { return !Refused(MedlOpen, W("Ingen förening är vald, inget att exportera")); }

void ExportBas(QWidget* owner) {
  if (!ExportClubChosen()) return;
  if (OpenExport(owner)) {
    bool ok = Plain(ClubCommentLine("; "));
    IxportExported(Buf::InfoRec.Klubb.view(), ok ? 1 : 0, 1);
    ok = ok && Plain(CreditLine()) && Plain("*Bas") && WriteBasRecord(Buf::InfoRec);
  }
  CloseIxportFile();
}

void ExportPersoner(QWidget* owner) {
  if (!ExportClubChosen()) return;
  if (OpenExport(owner)) WritePersonerSection();
  CloseIxportFile();
}

void ExportTavlingar(QWidget* owner) {
  if (!ExportClubChosen()) return;
  if (Refused(AnmOpen, W("Ingen säsong är vald, inga tävlingar att exportera"))) return;
  if (OpenExport(owner)) WriteTavlingSections();
  CloseIxportFile();
}

void WritePersonerSection(std::string_view prefix) {
  const std::int32_t total = EFileLen(MedlFile) - 1;
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetMedl(ClearRtn, "", rec, ok, eof);
  if (!(Plain(prefix, ClubCommentLine(";")) && Plain(prefix, CreditLine()) && Plain(prefix, "*Personer")))
    return;
  int count = 0;
  for (GetMedl(NextRtn, "", rec, ok, eof); !eof; GetMedl(NextRtn, "", rec, ok, eof)) {
    if (!ok) continue;
    const MedlRec& m = Buf::MedlRec;
    ++count;
    CounterText(count % 8 + 3, Shown(m.Lnr.str() + "," + m.lastname.str() + "," + m.firstname.str()));
    const bool written = Data(prefix, MemberLine(m));
    IxportExported(m.firstname.str() + " " + m.lastname.str(), written ? 1 : 0, total);
    if (!written || CounterAborted()) break;
  }
}

void WriteTavlingSections(std::string_view prefix) {
  const std::int32_t total = EFileLen(AnmFile) - 1;
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetAnm(ClearRtn, "", rec, ok, eof);
  if (!(Plain(prefix, ClubCommentLine(";")) && Plain(prefix, CreditLine()) && Plain(prefix, "*AnmVal") &&
        Data(prefix, Whole(Buf::InfoRec.anmval)) && Plain(prefix, W("*Tävling"))))
    return;
  int count = 0;
  bool previousHadEntries = false;
  for (GetAnm(NextRtn, "", rec, ok, eof); !eof; GetAnm(NextRtn, "", rec, ok, eof)) {
    if (!ok) continue;
    if (previousHadEntries && !Plain(prefix, W("*Tävling"))) break;
    ++count;
    CounterText(2, "Antal:" + IntToStrW(count, 4) + " Totalt:" + IntToStrW(total, 4));
    bool written = true;
    int line = 3;
    for (const std::string& l : CompetitionLines(Buf::AnmRec)) {
      CounterText(line++, Shown(l));
      written = written && Data(prefix, l);
    }
    const int entries = written ? ExportAnmLines(prefix) : 0;
    written = written && IxportIoResult() == 0;
    IxportExported(Buf::AnmRec.Tvl.str() + " " + Buf::AnmRec.Arr.str(), written ? 1 : 0, total);
    previousHadEntries = entries > 0;
    if (!written || CounterAborted()) break;
  }
}

int ExportAnmLines(std::string_view prefix) {
  int n = 0;
  if (Buf::LagRec.L[0].count > 0) {
    for (int r = 1; r <= kMaxLagRows; ++r) {
      const laganmRec& row = Buf::LagRec.L[r];
      if (row.count <= 0) continue;
      const std::string line = TeamLine(row);
      if (!(Plain(prefix, "*Laganm") && Data(prefix, line))) return n;
      CounterText(8, Shown(line));
      ++n;
    }
    return n;
  }
  for (int i = 1; i <= kMaxPersAnm; ++i) {
    const persanmRec e = Buf::AnmRec.persAnm[i];
    if (e.prec <= 0) continue;
    // The register's names when the member is found, else the names of
    // an unknown member (both left in Buf::MedlRec by the lookup).
    FindEntryMedl(e);
    const std::string line = EntryLine(e, Buf::MedlRec.firstname.view(), Buf::MedlRec.lastname.view());
    if (!(Plain(prefix, "*MedlAnm") && Data(prefix, line))) return n;
    CounterText(8, Shown(line));
    ++n;
  }
  return n;
}
