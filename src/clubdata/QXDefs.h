// The records of the club data files: the club record, the member record,
// the competition with its individual entries and sums, and the relay-team
// record with its rows.
//
// These structures ARE the file format: they are read and written whole,
// byte for byte, so every size and offset is pinned by a static_assert
// below. All texts are length-prefixed Windows-1252 strings (ShortStr<N>),
// money is an 8-byte double in kronor, and a Boolean is one byte held as
// uint8_t, since old files may hold other values than 0 and 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/OvkTypes.h"

// A fixed array indexed Lo..Hi, as the record layouts number their
// elements (seasons 1..10, entry slots 0..200, team rows 0..20, ...).
// It has exactly the bytes of its elements, and an index outside Lo..Hi
// stops the program rather than write over the neighbouring fields.
// Inside a record the element type must have alignment 1 (texts, bytes,
// packed structures, PackedDouble).
template <typename T, int Lo, int Hi>
struct PArray {
  static_assert(Hi >= Lo);
  static constexpr int lo = Lo;
  static constexpr int hi = Hi;
  static constexpr std::size_t count = static_cast<std::size_t>(Hi - Lo + 1);

  T items[count];

  T& operator[](int i) { return items[checked(i)]; }
  const T& operator[](int i) const { return items[checked(i)]; }

  T* begin() { return items; }
  T* end() { return items + count; }
  const T* begin() const { return items; }
  const T* end() const { return items + count; }

 private:
  static std::size_t checked(int i) {
    if (i < Lo || i > Hi) [[unlikely]]
      std::abort();
    return static_cast<std::size_t>(i - Lo);
  }
};

#pragma pack(push, 1)

// A double as an element of an array inside a record. Packed records give
// their fields no alignment, so an array element must not be a plain
// double: a reference to it would be misaligned. This one has alignment 1
// and reads and writes like a double.
struct PackedDouble {
  double v;
  operator double() const { return v; }  // NOLINT: reads like a double
  PackedDouble& operator=(double x) { v = x; return *this; }
  PackedDouble& operator+=(double x) { v += x; return *this; }
  PackedDouble& operator-=(double x) { v -= x; return *this; }
};

// The address kept in the club and competition records: lines 1..5.
using TAdress = PArray<Strng22, 1, 5>;

// The nine lines of the club's giro message text.
using TGiroText = PArray<Strng30, 1, 9>;

// One member-fee category of a club.
struct CategoryRec {
  Strng2 Name;            // category code, compared with MedlRec.avgkod
  std::int16_t Count;     // members counted in the category
  double medlavg;         // member fee of the category
  double sumavg;          // Count x medlavg
  std::uint8_t filter;    // ticked in the member filter
};

// Element 0 holds the totals of 1..5; element 5 also catches members whose
// code matches no category.
using CategoryArr = PArray<CategoryRec, 0, 5>;

// Entry counters of one fee category in one season.
struct CategoryAnmRec {
  std::int16_t AnmCount;   // ordinary entries
  std::int16_t EanmCount;  // late entries
  double sumAnmavg;        // fees of the ordinary entries
  double sumEanmavg;       // fees of the late entries
};

// [season 1..10][category 0..5]; category 0 holds the season's totals.
using CategoryAnmArr = PArray<PArray<CategoryAnmRec, 0, 5>, 1, 10>;

// The club record: record n of the club file is club n.
struct InfoRec {
  std::int32_t DataStatus;       // 0 = in use
  Strng2 Lnr;                    // club number "01".."08"
  Strng30 Klubb;                 // club name
  Tgirotyp postgiromode;         // plusgiro or bankgiro for the club's forms
  TLongPathName BackupPath;      // folder of the last backup copy
  Strng14 EgetPG;                // own postgiro number
  Strng14 EgetBG;                // own bankgiro number
  CategoryArr Category;          // member-fee categories
  CategoryAnmArr CategoryAnm;    // entry counters per season and category
  PArray<std::uint8_t, 1, 5> xfilter;  // [1] active members, [2] officials
  Strng3 persfilter;             // birth-year filter: "<", ">", "=" + year
  Strng3 juniorlimit;            // carried over from old versions
  double junioravg;              // carried over from old versions
  TAdress adress;                // the club's address
  TAdress adressS;               // recipient of start lists
  TAdress adressR;               // recipient of result lists
  TGiroText girotext;            // giro text of the member-fee forms
  PArray<std::int8_t, 1, 10> SortOrdn;  // member sort: sign = direction, |v| = priority
  std::uint8_t SortO;            // saved filter state of SuspendFilters
  TAdress adressK;               // the club's cashier
  std::int16_t anmval;           // current season 1..10 (0 = none)
  double avge;                   // default entry fee, elite classes
  double avgu;                   // default entry fee, youth classes
  double avgo;                   // default entry fee, other classes
  std::uint8_t licens;           // members hold competition licences
  std::int16_t mtabell;          // default badge table of new competitions
  std::uint8_t reserv2[5604];
  double slistavg;               // default start-list fee
  double rlistavg;               // default result-list fee
  PArray<std::int8_t, 0, 30> anmFormData1;  // column order, individual grid
  PArray<std::int8_t, 0, 10> anmFormData2;  // column order, relay grid
  std::int16_t datafileversion;  // 899
  std::uint8_t reserv[330];
};

// One member of the member file.
struct MedlRec {
  std::int32_t DataStatus;       // 0 = in use
  Strng4 Lnr;                    // member number; "9999" when fresh
  std::int32_t iLnr;             // the record's own record number
  Strng30 SortOrdn;              // the member key (key 1 of the file)
  Strng30 lastname;
  Strng14 firstname;
  Strng22 adress;
  Strng7 postnr;
  Strng12 ort;
  Strng14 tfn;
  Strng11 persnr;                // "yymmdd-xxxx"; first two = birth year
  Strng2 Utdkod;                 // internal code
  Strng2 avgkod;                 // member-fee category code; "ZZ" when fresh
  Strng8 funkt;                  // official's code (empty = none)
  Strng8 aktiv;                  // class the member runs in (empty = none)
  std::int32_t ranking;
  std::int16_t reserv3;
  std::int16_t reserv4;
  std::uint8_t reserv2[804];
  std::int32_t bricknummersi;    // SportIdent card number
  std::int32_t bricknummerem;    // Emit card number
  std::int32_t rankingpoints;    // ranking points x 100
  Strng30 emailadr;              // mobile number and/or e-mail address
  std::uint8_t reserv[85];
};

// The result code of an entry or a team row: above 0 the placing, 0 no
// result, the negative codes name the outcome. Stored, never interpreted
// by the data layer.
using TPlatsStatus = std::int16_t;
namespace Plats {
constexpr TPlatsStatus NoResult = 0;
constexpr TPlatsStatus Felstamplat = -1;   // mispunched
constexpr TPlatsStatus Utgatt = -2;        // retired
constexpr TPlatsStatus EjStartat = -3;     // did not start
constexpr TPlatsStatus Installt = -4;      // cancelled
constexpr TPlatsStatus Code5 = -5;         // approved/completed, see the grids
constexpr TPlatsStatus Diskad = -6;        // disqualified
constexpr TPlatsStatus EjGodkand = -7;     // not approved
constexpr TPlatsStatus Installt2 = -8;     // cancelled
constexpr TPlatsStatus Struken = -9;       // struck off
constexpr TPlatsStatus EjFullfoljt = -10;  // did not complete
constexpr TPlatsStatus Code11 = -11;       // approved/completed, see the grids
constexpr TPlatsStatus Lowest = -11;       // below this the code shows "fel"
}  // namespace Plats

// One individual entry of a competition.
struct persanmRec {
  Strng30 lastname;
  Strng14 firstname;
  std::int16_t prec;             // member's record number; 0 = empty slot
  std::uint8_t eavgflag;         // 0 ordinary, 1 late entry
  std::uint8_t avgflag;          // 1 elite, 2 youth, 3 others, 0 not set
  PArray<std::uint8_t, 1, 3> logi;  // extra services taken (> 0)
  Strng8 klass;                  // class designation
  TPlatsStatus plats;            // placing or result code
  std::int16_t startande;        // starters in the class
  std::int32_t segrtid;          // winner's time, seconds
  std::int32_t ltid;             // the runner's time, seconds
  std::int32_t stid;             // start time, seconds
  std::uint8_t mark;             // badge level, index into MarkNames
  std::uint8_t reserv[4];
  double avgift;                 // entry fee
  double eavgift;                // late-entry supplement
  std::uint32_t bansize;         // course length, metres
  std::uint32_t kmtid;           // seconds per kilometre
  std::uint8_t reserv1[121];
};

// Slots 1..200 hold entries; slot 0 is never used and stays zero.
using persAnmArr = PArray<persanmRec, 0, 200>;

// Fee sums and entry counts of a competition.
struct SumRec {
  double e, o, u;       // ordinary fees: elite, others, youth
  double ee, eo, eu;    // late fees: elite, others, youth
  double eft;           // all late fees
  double ord;           // all ordinary fees
  double all;           // all fees including the extra services
  std::int16_t ne, nu, no;     // ordinary counts: elite, youth, others
  std::int16_t nee, neu, neo;  // late counts: elite, youth, others
  std::int16_t nord;           // all ordinary entries
  std::int16_t neft;           // all late entries
};

// One competition of a season with its individual entries.
struct AnmRec {
  std::int32_t DataStatus;       // 0 = in use
  std::int16_t iLnr;             // the record's own record number
  Strng7 Dag;                    // weekday of the competition
  Strng10 tDatum;                // YY-MM-DD [+ letter]; key 1 of the file
  Strng18 aDatum;                // last entry day with the organiser
  Strng18 eDatum;                // last late-entry day
  Strng18 iDatum;                // last entry day with the club
  Strng30 Arr;                   // organiser
  Strng30 Tvl;                   // competition name
  Strng14 pgiro;                 // organiser's postgiro number
  Strng14 bgiro;                 // organiser's bankgiro number
  Tgirotyp postgiromode;         // which account the entry giro forms use
  double startlista;             // start-list fee
  PArray<PackedDouble, 1, 3> logi;  // prices of the three extra services
  double avge, avgu, avgo;       // entry fees: elite, youth, others
  double avgee, avgeu, avgeo;    // late supplements: elite, youth, others
  SumRec Sum;
  Strng4 efaktor;                // late rule: "*" + factor, or an amount
  persAnmArr persAnm;            // the individual entries, slots 1..200
  TAdress adress;                // organiser's address
  std::int32_t laganm;           // record number of the team record; 0 = none
  std::uint8_t vakthund;         // the dialog's "vakthund" box
  std::uint8_t licens;           // entries need a licence number
  std::int16_t mtabell;          // badge table
  std::int32_t klubbledare;      // carried over from old versions
  double resultatlista;          // result-list fee
  Strng120 arrurl;               // organiser's web address
  std::uint8_t reserv[179];
};

// One row of a competition's team entries.
struct laganmRec {
  std::int16_t count;            // teams in the row (shown when > 0)
  Strng30 text;                  // team name, class or runners' names
  double fee;                    // entry fee of one team
  TPlatsStatus plac;             // placing or result code
  std::int16_t nstart;           // starting teams
  std::int32_t segrartid;        // winner's time, seconds
  std::int32_t ltid;             // the team's time, seconds
  std::uint8_t reserv[16];
};

// All relay-team entries of one competition: row 0 = totals, 1..20 teams.
struct LagRec {
  std::int32_t DataStatus;       // 0 = in use
  PArray<laganmRec, 0, 20> L;
};

#pragma pack(pop)

// The badge codes of levels 0..9, indexed by persanmRec.mark.
inline constexpr std::array<std::string_view, 10> MarkNames = {
    "  ", " B", " S", " G", "uJ", "uB", "uS", "uG", "uE", "uM"};

// The code of a stored badge level; a level above 9 (a damaged record)
// counts as none.
inline std::string_view MarkName(int mark) {
  return mark >= 0 && mark <= 9 ? MarkNames[static_cast<std::size_t>(mark)] : MarkNames[0];
}

// The level of a badge code; 0 for a code that is no badge.
inline std::uint8_t MarkIndex(std::string_view code) {
  for (std::size_t i = 1; i < MarkNames.size(); ++i)
    if (MarkNames[i] == code) return static_cast<std::uint8_t>(i);
  return 0;
}

// Record sizes and the version written into new club records.
constexpr std::size_t kInfoRecSize = 9220;
constexpr std::size_t kMedlRecSize = 1125;
constexpr std::size_t kAnmRecSize = 46611;
constexpr std::size_t kLagRecSize = 1453;
constexpr std::int16_t kDataFileVersion = 899;

static_assert(sizeof(PackedDouble) == 8 && alignof(PackedDouble) == 1);
static_assert(sizeof(TAdress) == 115);
static_assert(sizeof(TGiroText) == 279);
static_assert(sizeof(CategoryRec) == 22);
static_assert(sizeof(CategoryArr) == 132);
static_assert(sizeof(CategoryAnmRec) == 20);
static_assert(sizeof(CategoryAnmArr) == 1200);
static_assert(sizeof(InfoRec) == kInfoRecSize);
static_assert(sizeof(MedlRec) == kMedlRecSize);
static_assert(sizeof(persanmRec) == 228);
static_assert(sizeof(persAnmArr) == 45828);
static_assert(sizeof(SumRec) == 88);
static_assert(sizeof(AnmRec) == kAnmRecSize);
static_assert(sizeof(laganmRec) == 69);
static_assert(sizeof(LagRec) == kLagRecSize);
static_assert(alignof(InfoRec) == 1 && alignof(AnmRec) == 1 && alignof(MedlRec) == 1 &&
              alignof(LagRec) == 1);

// Field offsets of the file format.
#define QX_AT(rec, field, off) static_assert(offsetof(rec, field) == (off), #rec "." #field)
QX_AT(CategoryRec, Name, 0);
QX_AT(CategoryRec, Count, 3);
QX_AT(CategoryRec, medlavg, 5);
QX_AT(CategoryRec, sumavg, 13);
QX_AT(CategoryRec, filter, 21);
QX_AT(CategoryAnmRec, AnmCount, 0);
QX_AT(CategoryAnmRec, EanmCount, 2);
QX_AT(CategoryAnmRec, sumAnmavg, 4);
QX_AT(CategoryAnmRec, sumEanmavg, 12);
QX_AT(InfoRec, DataStatus, 0);
QX_AT(InfoRec, Lnr, 4);
QX_AT(InfoRec, Klubb, 7);
QX_AT(InfoRec, postgiromode, 38);
QX_AT(InfoRec, BackupPath, 39);
QX_AT(InfoRec, EgetPG, 1064);
QX_AT(InfoRec, EgetBG, 1079);
QX_AT(InfoRec, Category, 1094);
QX_AT(InfoRec, CategoryAnm, 1226);
QX_AT(InfoRec, xfilter, 2426);
QX_AT(InfoRec, persfilter, 2431);
QX_AT(InfoRec, juniorlimit, 2435);
QX_AT(InfoRec, junioravg, 2439);
QX_AT(InfoRec, adress, 2447);
QX_AT(InfoRec, adressS, 2562);
QX_AT(InfoRec, adressR, 2677);
QX_AT(InfoRec, girotext, 2792);
QX_AT(InfoRec, SortOrdn, 3071);
QX_AT(InfoRec, SortO, 3081);
QX_AT(InfoRec, adressK, 3082);
QX_AT(InfoRec, anmval, 3197);
QX_AT(InfoRec, avge, 3199);
QX_AT(InfoRec, avgu, 3207);
QX_AT(InfoRec, avgo, 3215);
QX_AT(InfoRec, licens, 3223);
QX_AT(InfoRec, mtabell, 3224);
QX_AT(InfoRec, reserv2, 3226);
QX_AT(InfoRec, slistavg, 8830);
QX_AT(InfoRec, rlistavg, 8838);
QX_AT(InfoRec, anmFormData1, 8846);
QX_AT(InfoRec, anmFormData2, 8877);
QX_AT(InfoRec, datafileversion, 8888);
QX_AT(InfoRec, reserv, 8890);
QX_AT(MedlRec, DataStatus, 0);
QX_AT(MedlRec, Lnr, 4);
QX_AT(MedlRec, iLnr, 9);
QX_AT(MedlRec, SortOrdn, 13);
QX_AT(MedlRec, lastname, 44);
QX_AT(MedlRec, firstname, 75);
QX_AT(MedlRec, adress, 90);
QX_AT(MedlRec, postnr, 113);
QX_AT(MedlRec, ort, 121);
QX_AT(MedlRec, tfn, 134);
QX_AT(MedlRec, persnr, 149);
QX_AT(MedlRec, Utdkod, 161);
QX_AT(MedlRec, avgkod, 164);
QX_AT(MedlRec, funkt, 167);
QX_AT(MedlRec, aktiv, 176);
QX_AT(MedlRec, ranking, 185);
QX_AT(MedlRec, reserv3, 189);
QX_AT(MedlRec, reserv4, 191);
QX_AT(MedlRec, reserv2, 193);
QX_AT(MedlRec, bricknummersi, 997);
QX_AT(MedlRec, bricknummerem, 1001);
QX_AT(MedlRec, rankingpoints, 1005);
QX_AT(MedlRec, emailadr, 1009);
QX_AT(MedlRec, reserv, 1040);
QX_AT(persanmRec, lastname, 0);
QX_AT(persanmRec, firstname, 31);
QX_AT(persanmRec, prec, 46);
QX_AT(persanmRec, eavgflag, 48);
QX_AT(persanmRec, avgflag, 49);
QX_AT(persanmRec, logi, 50);
QX_AT(persanmRec, klass, 53);
QX_AT(persanmRec, plats, 62);
QX_AT(persanmRec, startande, 64);
QX_AT(persanmRec, segrtid, 66);
QX_AT(persanmRec, ltid, 70);
QX_AT(persanmRec, stid, 74);
QX_AT(persanmRec, mark, 78);
QX_AT(persanmRec, reserv, 79);
QX_AT(persanmRec, avgift, 83);
QX_AT(persanmRec, eavgift, 91);
QX_AT(persanmRec, bansize, 99);
QX_AT(persanmRec, kmtid, 103);
QX_AT(persanmRec, reserv1, 107);
QX_AT(SumRec, e, 0);
QX_AT(SumRec, o, 8);
QX_AT(SumRec, u, 16);
QX_AT(SumRec, ee, 24);
QX_AT(SumRec, eo, 32);
QX_AT(SumRec, eu, 40);
QX_AT(SumRec, eft, 48);
QX_AT(SumRec, ord, 56);
QX_AT(SumRec, all, 64);
QX_AT(SumRec, ne, 72);
QX_AT(SumRec, nu, 74);
QX_AT(SumRec, no, 76);
QX_AT(SumRec, nee, 78);
QX_AT(SumRec, neu, 80);
QX_AT(SumRec, neo, 82);
QX_AT(SumRec, nord, 84);
QX_AT(SumRec, neft, 86);
QX_AT(AnmRec, DataStatus, 0);
QX_AT(AnmRec, iLnr, 4);
QX_AT(AnmRec, Dag, 6);
QX_AT(AnmRec, tDatum, 14);
QX_AT(AnmRec, aDatum, 25);
QX_AT(AnmRec, eDatum, 44);
QX_AT(AnmRec, iDatum, 63);
QX_AT(AnmRec, Arr, 82);
QX_AT(AnmRec, Tvl, 113);
QX_AT(AnmRec, pgiro, 144);
QX_AT(AnmRec, bgiro, 159);
QX_AT(AnmRec, postgiromode, 174);
QX_AT(AnmRec, startlista, 175);
QX_AT(AnmRec, logi, 183);
QX_AT(AnmRec, avge, 207);
QX_AT(AnmRec, avgu, 215);
QX_AT(AnmRec, avgo, 223);
QX_AT(AnmRec, avgee, 231);
QX_AT(AnmRec, avgeu, 239);
QX_AT(AnmRec, avgeo, 247);
QX_AT(AnmRec, Sum, 255);
QX_AT(AnmRec, efaktor, 343);
QX_AT(AnmRec, persAnm, 348);
QX_AT(AnmRec, adress, 46176);
QX_AT(AnmRec, laganm, 46291);
QX_AT(AnmRec, vakthund, 46295);
QX_AT(AnmRec, licens, 46296);
QX_AT(AnmRec, mtabell, 46297);
QX_AT(AnmRec, klubbledare, 46299);
QX_AT(AnmRec, resultatlista, 46303);
QX_AT(AnmRec, arrurl, 46311);
QX_AT(AnmRec, reserv, 46432);
QX_AT(laganmRec, count, 0);
QX_AT(laganmRec, text, 2);
QX_AT(laganmRec, fee, 33);
QX_AT(laganmRec, plac, 41);
QX_AT(laganmRec, nstart, 43);
QX_AT(laganmRec, segrartid, 45);
QX_AT(laganmRec, ltid, 49);
QX_AT(laganmRec, reserv, 53);
QX_AT(LagRec, DataStatus, 0);
QX_AT(LagRec, L, 4);
#undef QX_AT
