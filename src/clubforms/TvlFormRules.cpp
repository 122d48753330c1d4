#include "clubforms/TvlFormRules.h"

#include <QUrl>

#include "clubdata/QXFilerA.h"
#include "clubforms/EntryNumbers.h"
#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"

// Two-digit years starting with 8 or 9 become 1980 to 1999, the rest fall in the 2000s; an empty
// key gives just "20".
std::string TvlDateEditText(std::string_view tDatum) {
  const bool nineteen = !tDatum.empty() && (tDatum[0] == '9' || tDatum[0] == '8');
  return std::string(nineteen ? "19" : "20") + std::string(tDatum);
}

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool DateReads(std::string_view text) {
  int y = 0, m = 0, d = 0;
  return ReadDateText(text, y, m, d) != DateKind::Bad;
}

}  // namespace

TvlDateCheck CheckTvlDate(std::string_view typed, const std::function<bool(std::string_view)>& exists) {
  TvlDateCheck check;
  if (!AnmDateKey(typed, check.key) || !DateReads(Trimmed(typed))) {
    check.result = TvlDateCheck::Malformed;
    check.key.clear();
    check.message = W("fel på tävlingsdatum, ange ÅÅÅÅ-MM-DD och ev. en littera (A-Z)");
    return check;
  }
  if (!exists(check.key)) {
    check.result = TvlDateCheck::Ok;
    return check;
  }
  check.result = TvlDateCheck::Exists;
  check.message = W("Tävlingsdatumet finns redan registrerad. \"") + check.key +
                  W("\" Måste vara unik, lägg till littera.");
  const char littera = check.key.size() > 8 ? check.key[8] : '@';
  // The date with its century, then the next letter; after "Z" none is left.
  check.proposal = TvlDateEditText(check.key.substr(0, 8));
  if (littera < 'Z') check.proposal += static_cast<char>(littera + 1);
  return check;
}

bool DeadlineDateReads(std::string_view typed) {
  const std::string_view t = Trimmed(typed);
  return t.empty() || (t.size() == 10 && DateReads(t));
}

std::string TvlDayFor(std::string_view dateText, std::string_view shownDay) {
  const std::string name = WeekdayOfDateText(Trimmed(dateText).substr(0, 10));
  if (name.empty()) return std::string(shownDay);
  return name.substr(0, 7);
}

std::string TvlFeeText(double fee) { return fee == 0 ? std::string() : RealToStrZ0(fee, 0); }

FeeRead ReadTvlFee(std::string_view text, double& value) {
  // Blanks alone count as empty and leave value untouched.
  if (text.find_first_not_of(' ') == std::string_view::npos) return FeeRead::Empty;
  return ReadRealText(text, value) ? FeeRead::Number : FeeRead::Bad;
}

bool OrganiserWebAddress(std::string_view typed, std::string& url) {
  std::size_t from = 0, to = typed.size();
  while (from < to && typed[from] == ' ') ++from;
  while (to > from && typed[to - 1] == ' ') --to;
  std::string t(typed.substr(from, to - from));
  if (t.empty()) return false;
  if (LowerStr(t.substr(0, 4)) == "www.") t = "http://" + t;
  const QUrl u(platform::W1252ToQString(t), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || u.isRelative() || (scheme != "http" && scheme != "https") || u.host().isEmpty())
    return false;
  url = platform::QStringToW1252(u.toString(QUrl::FullyEncoded));
  return true;
}

TvlEntryButtons TvlButtonsFor(int teams, int individuals) {
  TvlEntryButtons b;
  if (teams != 0) {
    b.anmal = false;
    b.tabell = false;
    b.lag = true;
  }
  // Tested second, so individual entries win when both counts are nonzero; with both 0 all three
  // controls stay enabled.
  if (individuals != 0) {
    b.anmal = true;
    b.tabell = true;
    b.lag = false;
  }
  return b;
}
