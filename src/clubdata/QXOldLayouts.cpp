#include "clubdata/QXOldLayouts.h"

#include <cmath>
#include <cstring>

#include "platform/CodePage.h"

namespace {

// Little-endian fields of an old record; offsets past its end read as 0.
class OldRecord {
 public:
  explicit OldRecord(std::string_view bytes) : b_(bytes) {}

  std::uint8_t U8(std::size_t off) const { return off < b_.size() ? static_cast<std::uint8_t>(b_[off]) : 0; }
  std::int16_t I16(std::size_t off) const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(U8(off) | (U8(off + 1) << 8)));
  }
  std::int32_t I32(std::size_t off) const {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | U8(off + static_cast<std::size_t>(i));
    return static_cast<std::int32_t>(v);
  }
  double Real(std::size_t off) const {
    std::uint8_t r[6];
    for (std::size_t i = 0; i < 6; ++i) r[i] = U8(off + i);
    return Real6ToDouble(r);
  }
  // A string[cap]: its length byte, clamped to cap, then the text.
  std::string Str(std::size_t off, std::size_t cap) const {
    const std::size_t len = std::min<std::size_t>(U8(off), cap);
    if (off + 1 >= b_.size()) return {};
    return std::string(b_.substr(off + 1, std::min(len, b_.size() - off - 1)));
  }

 private:
  std::string_view b_;
};

template <typename Address>
void Lines(const OldRecord& r, std::size_t off, Address& adress) {
  for (int line = 1; line <= 4; ++line) adress[line] = r.Str(off + static_cast<std::size_t>(line - 1) * 23, 22);
}

Tgirotyp GiroKind(std::uint8_t b) { return b <= 4 ? static_cast<Tgirotyp>(b) : Tgirotyp::plusgiro; }

std::uint32_t Unsigned(std::int16_t v) { return v < 0 ? 0 : static_cast<std::uint32_t>(v); }

}  // namespace

double Real6ToDouble(const std::uint8_t* p) {
  if (p[0] == 0) return 0.0;
  std::uint64_t fraction = p[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | p[i];
  const double mantissa = 1.0 + static_cast<double>(fraction) / 549755813888.0;  // 2^39
  const double value = std::ldexp(mantissa, static_cast<int>(p[0]) - 129);
  return (p[5] & 0x80) ? -value : value;
}

void OldInfoToInfoRec(std::string_view old, InfoRec& rec) {
  rec = {};
  const OldRecord r(old);
  rec.DataStatus = r.I32(0);
  rec.Lnr = r.Str(4, 2);
  rec.Klubb = r.Str(7, 30);
  rec.postgiromode = GiroKind(r.U8(38));
  const std::string backup = r.Str(39, 64);
  std::memcpy(rec.BackupPath, backup.data(), backup.size());
  rec.EgetPG = r.Str(104, 14);
  rec.EgetBG = r.Str(119, 14);
  for (int k = 0; k < 6; ++k) {
    const std::size_t c = 134 + static_cast<std::size_t>(k) * 18;
    CategoryRec& cat = rec.Category[k];
    cat.Name = r.Str(c, 2);
    cat.Count = r.I16(c + 3);
    cat.medlavg = r.Real(c + 5);
    cat.sumavg = r.Real(c + 11);
    cat.filter = r.U8(c + 17);
  }
  for (int s = 1; s <= 10; ++s)
    for (int k = 0; k < 6; ++k) {
      const std::size_t c = 242 + static_cast<std::size_t>((s - 1) * 6 + k) * 16;
      CategoryAnmRec& a = rec.CategoryAnm[s][k];
      a.AnmCount = r.I16(c);
      a.EanmCount = r.I16(c + 2);
      a.sumAnmavg = r.Real(c + 4);
      a.sumEanmavg = r.Real(c + 10);
    }
  for (int i = 1; i <= 5; ++i) rec.xfilter[i] = r.U8(1202 + static_cast<std::size_t>(i - 1));
  rec.persfilter = r.Str(1207, 3);
  rec.juniorlimit = r.Str(1211, 3);
  rec.junioravg = r.Real(1215);
  Lines(r, 1221, rec.adress);
  Lines(r, 1313, rec.adressS);
  Lines(r, 1405, rec.adressR);
  for (int line = 1; line <= 9; ++line) rec.girotext[line] = r.Str(1497 + static_cast<std::size_t>(line - 1) * 31, 30);
  for (int i = 1; i <= 10; ++i) rec.SortOrdn[i] = static_cast<std::int8_t>(r.U8(1776 + static_cast<std::size_t>(i - 1)));
  rec.SortO = r.U8(1786);
  Lines(r, 1787, rec.adressK);
  const std::int16_t season = r.I16(1879);
  rec.anmval = season >= 1 && season <= 10 ? season : 0;
  rec.avge = r.Real(1881);
  rec.avgu = r.Real(1887);
  rec.avgo = r.Real(1893);
  rec.licens = r.U8(1899);
  rec.mtabell = r.I16(1900);
  rec.slistavg = r.Real(7506);
  rec.rlistavg = r.Real(7512);
}

void OldMedlToMedlRec(std::string_view old, MedlRec& rec) {
  rec = {};
  const OldRecord r(old);
  rec.Lnr = r.Str(4, 4);
  rec.iLnr = r.I32(9);
  rec.SortOrdn = r.Str(13, 30);
  rec.lastname = r.Str(44, 18);
  rec.firstname = r.Str(63, 14);
  rec.adress = r.Str(78, 22);
  rec.postnr = r.Str(101, 7);
  rec.ort = r.Str(109, 12);
  rec.tfn = r.Str(122, 14);
  rec.persnr = r.Str(137, 11);
  rec.Utdkod = r.Str(149, 2);
  rec.avgkod = r.Str(152, 2);
  rec.funkt = r.Str(155, 8);
  rec.aktiv = r.Str(164, 8);
  rec.ranking = r.I32(173);
  rec.bricknummersi = r.I32(985);
  rec.bricknummerem = r.I32(989);
  rec.rankingpoints = r.I32(993);
  rec.emailadr = r.Str(997, 30);
}

void OldLagToLagRec(std::string_view old, LagRec& rec) {
  rec = {};
  const OldRecord r(old);
  for (int row = 0; row < kOldTeamRows; ++row) {
    const std::size_t c = 4 + static_cast<std::size_t>(row) * 67;
    laganmRec& l = rec.L[row];
    l.count = r.I16(c);
    l.text = r.Str(c + 2, 30);
    l.fee = r.Real(c + 33);
    l.plac = r.I16(c + 39);
    l.nstart = r.I16(c + 41);
    l.ltid = r.I32(c + 43);
    l.segrartid = r.I32(c + 47);
  }
}

namespace {

double CategoryFee(std::uint8_t flag, double elite, double youth, double others) {
  return flag == 1 ? elite : flag == 2 ? youth : flag == 3 ? others : 0.0;
}

void OldEntry(const OldRecord& r, std::size_t c, persanmRec& e, const AnmRec& anm, const OldEntryNames& names) {
  e.prec = r.I16(c);
  const std::uint8_t lateCategory = r.U8(c + 2);
  e.avgflag = r.U8(c + 3);
  // The old byte names the late fee's category; the current flag only
  // says whether the entry is late.
  e.eavgflag = lateCategory >= 1 && lateCategory <= 3 ? 1 : 0;
  for (int i = 1; i <= 3; ++i) e.logi[i] = r.U8(c + 3 + static_cast<std::size_t>(i));
  e.klass = r.Str(c + 7, 8);
  e.plats = r.I16(c + 16);
  e.startande = r.I16(c + 18);
  e.segrtid = r.I32(c + 20);
  e.ltid = r.I32(c + 24);
  e.stid = r.I32(c + 28);
  const std::uint8_t mark = r.U8(c + 32);
  e.mark = mark <= 9 ? mark : 0;
  e.bansize = Unsigned(r.I16(c + 33));
  e.kmtid = Unsigned(r.I16(c + 35));
  e.avgift = CategoryFee(e.avgflag, anm.avge, anm.avgu, anm.avgo);
  e.eavgift = CategoryFee(lateCategory, anm.avgee, anm.avgeu, anm.avgeo);
  if (e.prec == 0) return;
  std::string first, last;
  if (!names(e.prec, first, last)) {
    first = platform::Utf8ToW1252("Okänd");
    last = "ev. raderad medlem";
  }
  e.firstname = first;
  e.lastname = last;
}

}  // namespace

void OldAnmToAnmRec(std::string_view old, AnmRec& rec, const OldEntryNames& names) {
  rec = {};
  const OldRecord r(old);
  rec.iLnr = r.I16(4);
  rec.Dag = r.Str(6, 7);
  rec.tDatum = r.Str(14, 10);
  rec.aDatum = r.Str(25, 18);
  rec.eDatum = r.Str(44, 18);
  rec.iDatum = r.Str(63, 18);
  rec.Arr = r.Str(82, 30);
  rec.Tvl = r.Str(113, 30);
  rec.pgiro = r.Str(144, 14);
  rec.bgiro = r.Str(159, 14);
  rec.postgiromode = GiroKind(r.U8(174));
  rec.startlista = r.Real(175);
  for (int i = 1; i <= 3; ++i) rec.logi[i] = r.Real(181 + static_cast<std::size_t>(i - 1) * 6);
  rec.avge = r.Real(199);
  rec.avgu = r.Real(205);
  rec.avgo = r.Real(211);
  rec.avgee = r.Real(217);
  rec.avgeu = r.Real(223);
  rec.avgeo = r.Real(229);
  SumRec& sum = rec.Sum;
  sum.e = r.Real(235);
  sum.o = r.Real(241);
  sum.u = r.Real(247);
  sum.ee = r.Real(253);
  sum.eo = r.Real(259);
  sum.eu = r.Real(265);
  sum.eft = r.Real(271);
  sum.ord = r.Real(277);
  sum.all = r.Real(283);
  sum.ne = r.I16(289);
  sum.nu = r.I16(291);
  sum.no = r.I16(293);
  sum.nee = r.I16(295);
  sum.neu = r.I16(297);
  sum.neo = r.I16(299);
  sum.nord = r.I16(301);
  sum.neft = r.I16(303);
  rec.efaktor = r.Str(305, 4);
  for (int slot = 0; slot < kOldEntrySlots; ++slot)
    OldEntry(r, 310 + static_cast<std::size_t>(slot) * 38, rec.persAnm[slot], rec, names);
  Lines(r, 5098, rec.adress);
  rec.laganm = r.I32(5190);
  rec.vakthund = r.U8(5194);
  rec.licens = r.U8(5195);
  rec.mtabell = r.I16(5196);
  rec.klubbledare = r.I32(5198);
  rec.resultatlista = r.Real(5202);
}

bool MedlNamesOfRecord(std::string_view record, std::string& first, std::string& last) {
  if (record.size() == kMedlRecSize) {
    MedlRec m;
    std::memcpy(&m, record.data(), sizeof m);
    first = m.firstname.str();
    last = m.lastname.str();
    return true;
  }
  if (record.size() == kOldMedlRecSize) {
    const OldRecord r(record);
    last = r.Str(44, 18);
    first = r.Str(63, 14);
    return true;
  }
  return false;
}
