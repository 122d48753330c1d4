#include "clubdata/QXMisc.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "clubdata/QXBuffers.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/StrictNumber.h"

namespace {

// Compares plain ASCII, so Windows-1252 letters with negative char values are no problem, as they
// would be for std::isdigit.
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

bool ContainsAny(std::string_view s, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [s](std::string_view p) { return Contains(s, p); });
}

// The result is a view into the caller's text and must not outlive it.
std::string_view First8(std::string_view s) { return s.substr(0, std::min<std::size_t>(s.size(), 8)); }

// The digits at the start of s as a number; digits == 0 when there are none.
std::int64_t LeadingNumber(std::string_view s, std::size_t& digits) {
  std::int64_t n = 0;
  digits = 0;
  // Eighteen digits fit in 64 bits; the limit keeps the sum from overflowing, and further digits
  // are left unread.
  while (digits < s.size() && IsDigit(s[digits]) && digits < 18) {
    n = n * 10 + (s[digits] - '0');
    ++digits;
  }
  return n;
}

// The Windows-1252 letters the rules compare with.
constexpr char kOe = '\xD6';                    // Ö
constexpr std::string_view kOeStr = "\xD6";
constexpr std::string_view kLatt = "L\xC4TT";   // LÄTT

}  // namespace

// ---------------------------------------------------------------- records

namespace {
void Zero(void* rec, std::size_t size) { std::memset(rec, 0, size); }
}  // namespace

// Zeroing must come first, since fields not named here are meant to stay 0. The conversion from
// OEM comes last, as for a record read from the club file.
void InitInfoRec(InfoRec& r) {
  Zero(&r, sizeof r);
  r.datafileversion = kDataFileVersion;
  r.Category[5].Name = "ZZ";
  r.avge = 120.0;
  r.avgu = 35.0;
  r.avgo = 80.0;
  r.slistavg = 10.0;
  r.rlistavg = 20.0;
  r.postgiromode = Tgirotyp::plusgiro;
  // Identity order, entry i holding i; entry 0 keeps the 0 from the zeroing.
  for (int i = 1; i <= 10; ++i) r.SortOrdn[i] = static_cast<std::int8_t>(i);
  r.anmval = 1;
  r.mtabell = 12;
  for (int i = 0; i <= 30; ++i) r.anmFormData1[i] = static_cast<std::int8_t>(i);
  for (int i = 0; i <= 10; ++i) r.anmFormData2[i] = static_cast<std::int8_t>(i);
  InfoRecFromOem(r);
}

// Clearing the club number and the live flag makes InfoRecHoldsCurrentClub false. Otherwise
// WriteBackInfoRec could write these defaults over the club that was current.
void InitInfoRec() {
  InitInfoRec(Buf::InfoRec);
  CurrentClub = 0;
  InfoRecLive = false;
}

void InitMedlRec(MedlRec& r) {
  Zero(&r, sizeof r);
  r.avgkod = "ZZ";
  r.Lnr = IntToStrZ(9999, 4);
  MedlRecFromOem(r);
}

void InitMedlRec() {
  InitMedlRec(Buf::MedlRec);
  // Record number 0 marks the buffer as no stored member.
  MedlPos.RecNo = 0;
}

// Fees, table and list prices are copied from info, so the club record must be filled before this
// call.
void InitAnmRec(AnmRec& r, const InfoRec& info, std::string_view year) {
  Zero(&r, sizeof r);
  // ReadLateRule reads this as a factor of 1.5.
  r.efaktor = "*1.5";
  r.avge = info.avge;
  r.avgu = info.avgu;
  r.avgo = info.avgo;
  r.licens = info.licens;
  r.mtabell = info.mtabell;
  r.startlista = info.slistavg;
  r.resultatlista = info.rlistavg;
  // Runs before the weekday and date texts are set, so those do not go through the conversion.
  AnmRecFromOem(r);
  const std::string yyyy(year.substr(0, 4));
  r.Dag = std::string_view(WeekdayName(0)).substr(0, 7);
  // Only the year's last two digits are kept: "2024" gives "24-00-00".
  r.tDatum = (yyyy.size() >= 2 ? yyyy.substr(2) : std::string()) + "-00-00";
  r.aDatum = WeekdayName(1) + yyyy + "-00-00";
  r.eDatum = WeekdayName(3) + yyyy + "-00-00";
  r.iDatum = WeekdayName(5) + yyyy + "-00-00";
}

void InitAnmRec() {
  InitAnmRec(Buf::AnmRec, Buf::InfoRec, DateTimeStr(12));
  AnmPos.RecNo = 0;
  InitLagRec();
}

void InitLagRec(LagRec& r) {
  Zero(&r, sizeof r);
  LagRecFromOem(r);
}

void InitLagRec() { InitLagRec(Buf::LagRec); }

// ---------------------------------------------------------------- deadlines

void SplitDayDate(bool shortYear, std::string_view text, Strng7& day, Strng10& date) {
  // Positions are counted from 1 as the deadline texts are described.
  const std::size_t n = text.size();
  // With "Mon 2024-05-01" p becomes 4, day is "Mon" and the date starts at offset 4. Without a
  // blank p is 1, so day is empty and the whole text counts as the date.
  std::size_t p = text.find(' ');
  p = (p == std::string_view::npos) ? 1 : p + 1;
  day = text.substr(0, std::min<std::size_t>(p - 1, 7));
  while (p < n && text[p - 1] == ' ') ++p;
  std::size_t from = p - 1;  // 0-based start of the date
  if (shortYear) from += 2;
  // Skipping the century can move the start past the end of a short text, where substr would
  // throw.
  date = from < n ? text.substr(from, 10) : std::string_view("");
}

// ---------------------------------------------------------------- classes

std::int32_t ClassAge(std::string_view klass) {
  const std::string_view c = First8(klass);
  std::size_t i = 0;
  while (i + 1 < c.size() && !IsDigit(c[i])) ++i;
  std::int32_t n = 0;
  for (; i < c.size(); ++i)
    if (IsDigit(c[i])) n = n * 10 + (c[i] - '0');  // at most 8 digits: fits
  return n;
}

void CheckClassAge(std::int32_t year, std::int32_t birthYear, std::string_view klass,
                   std::string& msg) {
  // The messages are Windows-1252 already, so the old-text repair would
  // change nothing on them; they are only cut to 80.
  auto say = [&msg](std::string_view text) { msg = std::string(text.substr(0, 80)); };
  std::string_view c = First8(klass);
  const char f = c.empty() ? '\0' : c.front();
  if (c == "**") return say("Default klass angiven");
  // Only one leading letter is dropped, so "H16" leaves "16", while "HD16" leaves no number in
  // front and gets the message about the missing age group.
  if (!IsDigit(f) && !c.empty()) c.remove_prefix(1);
  std::size_t digits = 0;
  const std::int64_t n = LeadingNumber(c, digits);
  if (digits == 0 || n == 0) return say("Fel klassbetecking! Ingen \xE5ldersgrupp angiven");
  // Two-digit birth years: born 2000 and later must not come out at 100+.
  const std::int32_t age = (((year - birthYear) % 100) + 100) % 100;
  if (age < 6) return say("\xC5ldern mindre \xE4n sex \xE5r");
  // Accepted before the bands below: "17N" from 17 up, and classes starting with N up to 17,
  // whatever their number. msg stays untouched when a class fits.
  if ((c == "17N" && age >= 17) || (f == 'N' && age <= 17)) return;
  std::int64_t lower = 0, upper = 0;  // the class fits lower <= age < upper
  if (n >= 6 && n <= 20) {
    // "H16" takes ages 15 and 16.
    lower = n - 1;
    upper = n + 1;
  } else if (n == 21) {
    lower = 21;
    upper = 35;
  } else if (n >= 35 && n <= 90) {
    // Five-year bands: "H35" takes 35 to 39.
    lower = n;
    upper = n + 5;
  } else if (n > 90) {
    // The oldest veteran classes (H95 and the like) take every age from
    // their number up.
    lower = n;
    upper = std::numeric_limits<std::int64_t>::max();
  }
  // Age numbers 1..5 and 22..34 name no age band: such a class never fits.
  if (!(lower <= age && age < upper)) say("Fel \xE5lder i klassbeteckningen");
}

// ---------------------------------------------------------------- fees

namespace {

// A number as the fee texts hold it: digits with at most one decimal mark,
// point or comma ("1.5", "1,5"), blanks around it ignored. Anything else,
// and the empty text, reads as 0, which the fee rule turns into its
// default.
double ReadFeeNumber(std::string_view s) {
  // The rule takes no sign, and a comma reads like the point.
  std::string text(s);
  std::replace(text.begin(), text.end(), ',', '.');
  const std::size_t first = text.find_first_not_of(' ');
  // A signed number counts as unreadable, so "-5" gives 0 and the caller's default applies.
  if (first != std::string::npos && (text[first] == '+' || text[first] == '-')) return 0;
  return ReadDecimalNumber(text).value_or(0);
}

}  // namespace

// "*1.5" is a factor of 1.5, "50" a flat addition of 50. Text before the star is ignored.
LateRule ReadLateRule(std::string_view efaktor) {
  const std::size_t star = efaktor.find('*');
  if (star != std::string_view::npos) {
    double v = ReadFeeNumber(efaktor.substr(star + 1));
    // A star with no usable number, such as "*" or "*12", doubles the fee.
    if (v <= 0 || v >= 10) v = 2.0;
    return {true, v};
  }
  double v = ReadFeeNumber(efaktor);
  // An unusable flat amount becomes 0, so a late entry then costs the ordinary fee.
  if (v <= 0 || v >= 1000) v = 0;
  return {false, v};
}

double CalcEntryFee(const AnmRec& anm, char late, std::string_view klass,
                    std::string_view altKlass, std::uint8_t& cat) {
  // Set before the first return; the age branch for 1 to 16 below relies on it too.
  cat = kFeeYouth;
  // Returns before the late rule, so these classes pay no late charge. "U1" also matches U10 to
  // U19.
  if (ContainsAny(klass, {"INSK", "HU", "DU", "U1", "U2", "U3", "U4", "U5"})) return anm.avgu;
  if (Contains(klass, "O") || Contains(klass, kOeStr)) {
    std::string_view a = First8(altKlass);
    // An alternative class that is itself of this kind is replaced by a blank, so the call
    // recurses only once. A blank has no age and gets avgo.
    if (Contains(a, "O") || Contains(a, kOeStr)) a = " ";
    return CalcEntryFee(anm, late, a, " ", cat);
  }
  double fee = 0;
  if (Contains(klass, "E")) {
    fee = anm.avge;
    cat = kFeeElite;
  } else {
    const std::int32_t n = ClassAge(klass);
    // A class without a number is charged like those over 16.
    if (n > 16 || n == 0) {
      fee = anm.avgo;
      cat = kFeeOther;
    } else {
      fee = anm.avgu;
    }
  }
  if (late == 'E' || late == 'e') {
    // For "H21" with avgo 80, "*1.5" gives 120 and "50" gives 130.
    const LateRule rule = ReadLateRule(anm.efaktor.view());
    fee = rule.factor ? fee * rule.value : fee + rule.value;
  }
  return fee;
}

double CalcEntryFee(char late, std::string_view klass, std::string_view altKlass,
                    std::uint8_t& cat) {
  return CalcEntryFee(Buf::AnmRec, late, klass, altKlass, cat);
}

// ---------------------------------------------------------------- badges

namespace {

// Rounds seconds up to a whole minute.
std::int64_t UpToMinute(std::int64_t s) { return s % 60 == 0 ? s : (s / 60 + 1) * 60; }

// The limit of p percent of the winner's time; 0 = level not available.
std::int64_t Limit(std::int64_t w, int p) { return p == 0 ? 0 : UpToMinute(w * p / 100); }

// The first code whose limit is available and not exceeded.
std::string FirstWithin(std::int64_t t, std::int64_t w, std::initializer_list<std::pair<const char*, int>> levels) {
  // The first hit wins, so callers list the strictest level first. A time equal to the limit still
  // counts.
  for (const auto& [code, p] : levels) {
    const std::int64_t lim = Limit(w, p);
    if (lim != 0 && t <= lim) return code;
  }
  return "  ";
}

bool ContainsU1to5(std::string_view k) { return ContainsAny(k, {"U1", "U2", "U3", "U4", "U5"}); }

std::string YouthBadge(std::int16_t table, std::int64_t t, std::int64_t w, std::string_view k) {
  if (table == 11) {
    if (ContainsAny(k, {"A", "B", "L", "M", "C", "INS", "HU", "DU"}) || ContainsU1to5(k)) return "  ";
    return FirstWithin(t, w, {{"uM", 130}, {"uE", 150}, {"uG", 175}, {"uS", 200}, {"uB", 200}, {"uJ", 200}});
  }
  // These classes get their code for any time, and must be caught before the tests on "12" and
  // "14", which they would also match.
  if (ContainsAny(k, {"14B", "12B", "14L", "12L", "INSKOL", "HU", "DU"}) || ContainsU1to5(k)) return "uJ";
  if (ContainsAny(k, {"16B", "16L"})) return "uB";
  if (Contains(k, "10")) return FirstWithin(t, w, {{"uB", 150}, {"uJ", 200}});
  if (Contains(k, "12")) return FirstWithin(t, w, {{"uG", 110}, {"uS", 130}, {"uB", 150}, {"uJ", 200}});
  if (Contains(k, "14"))
    return FirstWithin(t, w, {{"uE", 110}, {"uG", 120}, {"uS", 150}, {"uB", 175}, {"uJ", 200}});
  return FirstWithin(t, w, {{"uM", 110}, {"uE", 120}, {"uG", 130}, {"uS", 150}, {"uB", 175}, {"uJ", 200}});
}

std::string AdultBadge(std::int16_t table, std::int64_t t, std::int64_t w, std::string_view k) {
  // A level left at 0 is skipped by FirstWithin, so a table not listed below yields two blanks.
  int g = 0, s = 0, b = 0;
  const bool hasC = Contains(k, "C");
  const bool hasBM = Contains(k, "B") || Contains(k, "M");
  switch (table) {
    case 11:
      if (!ContainsAny(k, {"A", "B", kLatt, "M", "C", "INS", "HU", "DU"}) && !ContainsU1to5(k)) {
        g = 120, s = 140, b = 150;
      }
      break;
    case 12:
    case 21:
      // C is tested before B and M, so a class text holding both gets the C limit.
      if (hasC) b = 130;
      else if (hasBM) s = 120, b = 150;
      else g = 110, s = 140, b = 150;
      break;
    case 13:
    case 22:
      if (hasC) b = 130;
      else if (hasBM) s = 120, b = 150;
      else s = 140, b = 150;
      break;
    case 14:
    case 23:
      b = 130;
      break;
    default:
      break;
  }
  return FirstWithin(t, w, {{" G", g}, {" S", s}, {" B", b}});
}

}  // namespace

std::string BadgeLevel(std::int16_t mtabell, std::string_view old, std::int32_t t, std::int32_t w,
                       std::string_view klass) {
  // Without a table or both times there is nothing to work out, and the old code is kept, cut to
  // two characters.
  if (mtabell == 0 || t <= 0 || w <= 0 || (!klass.empty() && klass.front() == kOe))
    return std::string(old.substr(0, 2));
  // The winner's time is rounded up here and each limit again later: 1810 s becomes 1860, 110
  // percent is 2046, and the limit is 2100.
  const std::int64_t wr = UpToMinute(w);
  // Must precede the youth test: "N16" and "HD14" also contain youth numbers but get no badge.
  if (ContainsAny(klass, {"P", "08", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "HD"}))
    return "  ";
  const bool youth = ContainsAny(klass, {"16", "14", "12", "10", "INSKOL", "HU", "DU"}) ||
                     ContainsU1to5(klass);
  return youth ? YouthBadge(mtabell, t, wr, klass) : AdultBadge(mtabell, t, wr, klass);
}

std::string BadgeLevel(std::string_view old, std::int32_t t, std::int32_t w, std::string_view klass) {
  return BadgeLevel(Buf::AnmRec.mtabell, old, t, w, klass);
}
