#include "OldFolder.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "recordfiles/Efiler.h"

namespace oldfolder {

std::string Real6(double v) {
  std::string r(6, '\0');
  if (v == 0) return r;
  int e = 0;
  const double m = std::frexp(std::fabs(v), &e);  // v = m * 2^e, 0.5 <= m < 1
  const double mantissa = m * 2;                  // 1 <= mantissa < 2
  auto fraction = static_cast<std::uint64_t>(std::llround((mantissa - 1) * 549755813888.0));
  r[0] = static_cast<char>(e - 1 + 129);
  for (int i = 1; i <= 5; ++i) {
    r[static_cast<std::size_t>(i)] = static_cast<char>(fraction & 0xFF);
    fraction >>= 8;
  }
  if (v < 0) r[5] = static_cast<char>(static_cast<unsigned char>(r[5]) | 0x80);
  return r;
}

Bytes& Bytes::I16(std::size_t off, std::int16_t v) {
  std::memcpy(&b_[off], &v, 2);
  return *this;
}
Bytes& Bytes::I32(std::size_t off, std::int32_t v) {
  std::memcpy(&b_[off], &v, 4);
  return *this;
}
Bytes& Bytes::U8(std::size_t off, std::uint8_t v) {
  b_[off] = static_cast<char>(v);
  return *this;
}
Bytes& Bytes::Real(std::size_t off, double v) {
  b_.replace(off, 6, Real6(v));
  return *this;
}
Bytes& Bytes::Str(std::size_t off, std::size_t cap, const std::string& text) {
  const std::string t = text.substr(0, cap);
  b_[off] = static_cast<char>(t.size());
  b_.replace(off + 1, t.size(), t);
  return *this;
}

void WriteSet(const std::string& stem, int recLen, int keyLength, const std::vector<Slot>& slots) {
  KeyDefTable keys{};
  if (keyLength > 0) keys[1] = TKeyDef{static_cast<std::uint8_t>(keyLength), true};
  ECreateFileBlock(stem, recLen, keyLength > 0 ? 1 : 0, keys);
  ASSERT_TRUE(IsamSucceeded) << stem;
  TFileBlockHandle h;
  EOpenFileBlock(h, stem);
  ASSERT_TRUE(IsamSucceeded) << stem;
  for (const Slot& s : slots) {
    std::int32_t rec = 0;
    EAddRecBytes(h, rec, s.bytes.data(), s.bytes.size());
    ASSERT_TRUE(IsamSucceeded);
    if (keyLength > 0 && !s.deleted) EAddKey(h, 1, rec, s.key);
  }
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].deleted) EDeleteRec(h, static_cast<std::int32_t>(i + 1));
  ECloseFileBlock(h);
}

namespace {

Slot Club(const std::string& lnr, const std::string& name, std::int16_t season, std::uint8_t giro) {
  Bytes b(7892);
  b.Str(4, 2, lnr).Str(7, 30, name).U8(38, giro).Str(39, 64, "A:\\BACKUP").Str(104, 14, "12345-6").Str(119, 14, "123-4567");
  // Category 1: "S", 2 members, fee 120, sum 240, ticked.
  b.Str(134 + 18, 2, "S").I16(134 + 18 + 3, 2).Real(134 + 18 + 5, 120).Real(134 + 18 + 11, 240).U8(134 + 18 + 17, 1);
  // Season 1, category 1; season 10, category 0.
  b.I16(242 + 16, 3).I16(242 + 16 + 2, 1).Real(242 + 16 + 4, 1500).Real(242 + 16 + 10, 0.5);
  b.I16(242 + 9 * 6 * 16, 7);
  b.U8(1202, 1).Str(1207, 3, "<80").Str(1211, 3, "20").Real(1215, 1);
  b.Str(1221, 22, "Box 1").Str(1221 + 23, 22, "123 45 Byn").Str(1221 + 69, 22, "Sverige");
  b.Str(1313, 22, "Startlistor").Str(1405, 22, "Resultat").Str(1787, 22, "Kass\x94r");
  b.Str(1497, 30, "Medlemsavgift 2018").U8(1776, 1).U8(1777, static_cast<std::uint8_t>(-2)).U8(1786, 1);
  b.I16(1879, season).Real(1881, 120).Real(1887, -1).Real(1893, 0.5).U8(1899, 1).I16(1900, 2);
  b.Real(7506, 1500).Real(7512, 0);
  return {b.str(), "", false};
}

Slot Member(const std::string& lnr, std::int32_t ilnr, const std::string& key, const std::string& last,
            const std::string& first, bool deleted = false) {
  Bytes b(1113);
  b.Str(4, 4, lnr).I32(9, ilnr).Str(13, 30, key).Str(44, 18, last).Str(63, 14, first).Str(78, 22, "Storg 1");
  b.Str(101, 7, "12345").Str(109, 12, "Byn").Str(122, 14, "08-1").Str(137, 11, "800101-1234").Str(149, 2, "A");
  b.Str(152, 2, "S").Str(155, 8, "K").Str(164, 8, "D21").I32(173, 5).I32(985, 123456).I32(989, 654321);
  b.I32(993, 1234).Str(997, 30, "anna@example.org");
  return {b.str(), key, deleted};
}

// An old entry at its slot: member, fee category, late-fee category,
// class, badge, course length and kilometre time.
void Entry(Bytes& b, int slot, std::int16_t prec, std::uint8_t fee, std::uint8_t late, const char* klass,
           std::uint8_t mark = 0, std::int16_t bansize = 0, std::int16_t kmtid = 0) {
  const std::size_t c = 310 + static_cast<std::size_t>(slot) * 38;
  b.I16(c, prec).U8(c + 2, late).U8(c + 3, fee).U8(c + 4, 1).Str(c + 7, 8, klass).I16(c + 16, 3).I16(c + 18, 10);
  b.I32(c + 20, 3000).I32(c + 24, 3200).I32(c + 28, 600).U8(c + 32, mark).I16(c + 33, bansize).I16(c + 35, kmtid);
}

Bytes Competition(const std::string& date, bool fees) {
  Bytes b(5318);
  b.I16(4, 9).Str(6, 7, "L\x94rdag").Str(14, 10, date).Str(25, 18, "18-04-20").Str(82, 30, "OK \x8Elgen");
  b.Str(113, 30, "V\x86rsprinten").Str(144, 14, "111-2").U8(174, 0).Real(175, 10).Real(181, 50);
  if (fees) b.Real(199, 120).Real(205, 60).Real(211, 80).Real(217, 40).Real(223, 20).Real(229, 30);
  b.Real(235 + 8 * 6, 300).I16(289, 2).Str(305, 4, "*1.5");
  b.Str(5098, 22, "Box 9").I32(5190, 1).U8(5194, 1).U8(5195, 1).I16(5196, 3).I32(5198, 2).Real(5202, 15);
  return b;
}

}  // namespace

void WriteFixture(const std::string& folder) {
  WriteSet(folder + "/MedlVemo", 7892, 0,
           {Club("01", "OK \x8Elgen", 1, 3), Club("02", "IFK B\x94" "da", 10, 7),
            {Club("03", "Gammal", 1, 0).bytes, "", true}});
  WriteSet(folder + "/Medl01", 1113, 30,
           {Member("0001", 1, "ANDERSSON ANNA", "Andersson", "Anna"), Member("0002", 2, "BERG BO", "Berg", "Bo"),
            Member("0003", 3, "BORTA BERTIL", "Borta", "Bertil", true),
            Member("0004", 4, "\x99" "BERG OLLE", "\x99" "berg", "Olle")});
  std::vector<Slot> many;
  for (int i = 1; i <= kMedl02Slots; ++i)
    many.push_back(Member("9999", i, "M" + std::to_string(1000 + i), "M" + std::to_string(i), "Nr"));
  WriteSet(folder + "/Medl02", 1113, 30, many);

  Bytes first = Competition("18-05-01", true);
  Entry(first, 0, 1, 1, 0, "D21", 2, 5200, 380);
  Entry(first, 1, 2, 2, 2, "H12", 12, -5, -1);
  Entry(first, 3, 99, 3, 3, "H35");
  Entry(first, 125, 4, 1, 1, "H21");
  Bytes gone = Competition("18-06-01", true);
  Bytes free = Competition("18-07-01", false);
  Entry(free, 0, 2, 1, 1, "H12");
  WriteSet(folder + "/Anm0101", 5318, 18,
           {{first.str(), "18-05-01"}, {gone.str(), "18-06-01", true}, {free.str(), "18-07-01"}});
  Bytes late = Competition("27-01-01", true);
  Entry(late, 4, 1, 1, 0, "D21");
  WriteSet(folder + "/Anm1001", 5318, 18, {{late.str(), "27-01-01"}});

  Bytes teams(741);
  teams.I16(4, 10);
  for (int row = 1; row <= 10; ++row) {
    const std::size_t c = 4 + static_cast<std::size_t>(row) * 67;
    teams.I16(c, 1).Str(c + 2, 30, "Lag " + std::to_string(row)).Real(c + 33, 100 + row).I16(c + 39, row);
    teams.I16(c + 41, 10).I32(c + 43, 1000 + row).I32(c + 47, 900);
  }
  WriteSet(folder + "/Lag0101", 741, 0, {{teams.str(), ""}});
}

}  // namespace oldfolder
