#include "reports/QxVentura.h"

#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMedlLookup.h"
#include "platform/CodePage.h"
#include "reports/ExportFile.h"
#include "reports/QxReportFrame.h"
#include "reports/QxResultatbors.h"
#include "reports/QxTvlFrame.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "sharedforms/EPick.h"
#include "sharedforms/IxportFile.h"

namespace {

constexpr int kProgressLines = 5;
constexpr std::string_view kFilter = ";*.mdl";
constexpr std::string_view kExt = "mdl";

// The program's own texts below hold their letters in code page 850
// (\x84 is ä, \x94 is ö), which the byte rules write as <132> and <148>.
constexpr std::string_view kResultHead = "@Resultat_huvu = ";
constexpr std::string_view kResultTvl = "@Resultat_t\x84vl = ";
constexpr std::string_view kResultEntry = "@Resultat_entr = ";
constexpr std::string_view kMarkHead = "@Mark_huvud = ";
constexpr std::string_view kMarkValue = "@Mark_value = ";
constexpr std::string_view kMarkEntry = "@Mark_entry = ";
constexpr std::string_view kUnknownFirstname850 = "Ok\x84nd";

// The badge levels in the order of the list, with their level index.
struct BadgeLevel {
  std::uint8_t index;
  std::string_view name;
};
constexpr BadgeLevel kBadgeLevels[] = {
    {3, "Guld"},
    {2, "Silver"},
    {1, "Brons"},
    {9, "ungdomens M\x84starm\x84rke"},
    {8, "ungdomens Elitm\x84rke"},
    {7, "ungdomens Guld"},
    {6, "ungdomens Silver"},
    {5, "ungdomens Brons"},
    {4, "ungdomens J\x84rn"},
};

std::string Shown(std::string_view s) { return std::string(s.substr(0, 72)); }

// The halves of the byte rules joined.
std::string Converted(std::string_view s) {
  std::string first, second;
  StrToVentura(s, first, second);
  return first + second;
}

bool WriteParagraph(std::string_view tag, std::string_view text, bool bold = false) {
  return WriteIxportLine(VenturaParagraph(tag, text, bold));
}

// The member's names of an entry; an entry whose member is not found is
// written under the unknown member, its first name in code page 850.
std::string EntryName(const persanmRec& e) {
  if (FindEntryMedl(e) > 0) return MedlName();
  return std::string(kUnknownFirstname850) + " " + std::string(kUnknownMedlLastname);
}

// The best level of a picked member; a record number beyond the table is
// none.
std::uint8_t BestOf(const std::vector<std::uint8_t>& best, std::int32_t rec) {
  return rec >= 1 && static_cast<std::size_t>(rec) < best.size() ? best[static_cast<std::size_t>(rec)] : 0;
}

// One level's heading and the picked members whose best level it is; false
// when the list ends here (Cancel or a failed write).
bool WriteBadgeLevel(const BadgeLevel& level, const std::vector<PickedMember>& members,
                     const std::vector<std::uint8_t>& best, int total) {
  CounterText(2, Shown(level.name));
  if (!WriteParagraph(kMarkValue, level.name)) return false;
  int count = 0;
  for (const PickedMember& m : members) {
    count += 1;
    CounterText(3, "Antal:" + IntToStrW(count, 4) + " Totalt:" + IntToStrW(total, 4));
    if (BestOf(best, m.rec) == level.index) {
      CounterText(4, Shown(m.name));
      if (!WriteParagraph(kMarkEntry, m.name)) return false;
    }
    if (CounterAborted()) return false;
  }
  return true;
}

}  // namespace

std::string VenturaParagraph(std::string_view tag, std::string_view text, bool bold) {
  const std::string head = Converted("\xFF" + std::string(tag));
  std::string body = Converted("\xFF" + std::string(tag) + std::string(text)).substr(head.size());
  if (!bold) return (head + body).substr(0, 255);
  // The bold opens inside the paragraph, after its tag, and always closes.
  body.resize(std::min(body.size(), 255 - head.size() - 6));
  return head + "<B>" + body + "<D>";
}

std::string VenturaResultText(const TvlResult& r) {
  if (r.team) return r.row.text.str() + "\t\t" + IntToStrW(r.row.plac, 0);
  const persanmRec& e = r.entry;
  std::string result = PassedResultWord(e.plats);
  if (result.empty()) result = IntToStrW(e.plats, 0);
  return e.klass.str() + "\t" + EntryName(e) + "\t" + result + "\t" + std::string(MarkName(e.mark));
}

int VenturaResultLines(bool write) {
  const std::vector<TvlResult> results = SelectTvlResults(true);
  if (!write) return static_cast<int>(results.size());
  for (const TvlResult& r : results) {
    const std::string text = VenturaResultText(r);
    CounterText(4, Shown(text));
    if (!WriteParagraph(kResultEntry, text, r.Winner())) break;
  }
  return static_cast<int>(results.size());
}

void ExportResultatborsVentura(QWidget* owner) {
  if (!SeasonHasCompetitions()) return;
  std::unique_ptr<TAnmPick> pick = PickCompetitions(owner, false, true, 5);
  if (!pick) return;
  const int total = pick->Antal();
  if (OpenExportFile(owner, kProgressLines, kFilter, kExt)) {
    bool ok = WriteParagraph(kResultHead, "Resultatb\x94rs " + TodayDateText());
    std::int32_t rec = 0;
    for (int i = 0; rec >= 0; ++i) {
      rec = pick->GetPickData(i);
      if (rec > 0 && VenturaResultLines(false) > 0) {
        const AnmRec& a = Buf::AnmRec;
        IxportExported(a.Tvl.str() + " " + a.Arr.str(), ok ? 1 : 0, total);
        const std::string heading = a.Arr.str() + "\t" + a.tDatum.str();
        CounterText(3, Shown(heading));
        ok = WriteParagraph(kResultTvl, heading);
        VenturaResultLines(true);
      }
      if (CounterAborted() || IxportIoResult() != 0) break;
    }
  }
  CloseIxportFile();
}

void ExportMarkestagningVentura(QWidget* owner) {
  ReportRun run(owner);
  run.SuspendFilters(0);
  Buf::InfoRec.xfilter[1] = 1;  // only members with a class are offered
  // The run frees the pick list and restores the filters on every way out.
  if (!run.PickMembers({.sorter = false, .sforce = false, .filter = true, .fforce = false, .nrforce = false}))
    return;
  const int total = run.Total();
  if (OpenExportFile(owner, kProgressLines, kFilter, kExt)) {
    const std::vector<std::uint8_t> best = CollectBestBadges();
    const std::vector<PickedMember> members = ReadPickedMembers(run.Pick());
    if (WriteParagraph(kMarkHead, "Er\x94vrade m\x84rken " + TodayDateText()))
      for (const BadgeLevel& level : kBadgeLevels)
        if (!WriteBadgeLevel(level, members, best, total)) break;
  }
  CloseIxportFile();
}
