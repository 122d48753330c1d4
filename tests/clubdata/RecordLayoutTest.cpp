// The club records are the file format: each field must sit at its byte
// offset with its width and little-endian byte order. Every case writes a
// marker value through the field and looks for its bytes in the raw image.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "clubdata/QXDefs.h"

namespace {

// One expectation about a record's raw image: the marker bytes that a setter must leave at the
// given offset. Everything outside them is expected to stay zero, so a case also says which bytes
// the field must not touch.
struct FieldCase {
  const char* name;
  // Counted from the start of the record. For arrays it is written as start + index * element size
  // + field offset. A one-based array has its element 1 at the start, so index 5 adds only four
  // elements.
  std::size_t offset;
  std::vector<unsigned char> bytes;  // expected at offset
};

// Each case runs its setter on an empty image and compares the whole record, so a wrong offset, a
// wrong width and a write into a neighbour all fail. Callers must name Rec themselves, because it
// cannot be deduced from the braced list of lambdas.
template <typename Rec>
void CheckFields(const std::vector<std::pair<FieldCase, std::function<void(Rec&)>>>& cases) {
  for (const auto& [c, set] : cases) {
    // A new zeroed image for every case, so that no marker from an earlier case can hide or cause
    // a difference.
    std::vector<unsigned char> image(sizeof(Rec), 0);
    // The record is laid over the bytes without running a constructor or the Init functions. It
    // therefore starts as plain zeros and not with the defaults of a fresh record.
    Rec& r = *reinterpret_cast<Rec*>(image.data());
    set(r);
    std::vector<unsigned char> expected(sizeof(Rec), 0);
    // The copy has no bounds check: offset plus marker size must stay within sizeof(Rec). A new
    // case for the last byte of a record may hold one byte only.
    std::memcpy(expected.data() + c.offset, c.bytes.data(), c.bytes.size());
    // Comparing the full vectors, and not just the marker, is what catches a field that is too
    // wide or stored twice.
    EXPECT_EQ(image, expected) << c.name << " should be at offset " << c.offset;
  }
}

// Little-endian bytes of an int32 / int16 marker and of the double 1.0.
const std::vector<unsigned char> kI32 = {0x04, 0x03, 0x02, 0x01};
// The setters write 0x0102. Its two bytes differ, so a swapped byte order shows up as well as a
// wrong position.
const std::vector<unsigned char> kI16 = {0x02, 0x01};
// The double 1.0 is 0x3FF0000000000000, which stored low byte first gives six zeros, then F0 and
// 3F. Only the last two bytes are visible in the image, and they fix where the eight-byte field
// ends.
const std::vector<unsigned char> kOne = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
// A text "AB" as a length-prefixed string.
const std::vector<unsigned char> kAB = {2, 'A', 'B'};

}  // namespace

// The offsets check each other where arrays meet. Category has 6 elements of 22 bytes, so 1094 +
// 132 = 1226 is where CategoryAnm starts. That has 10 * 6 elements of 20 bytes, and 1226 + 1200 =
// 2426 is xfilter[1]. Changing the size of one field moves everything after it, and old files no
// longer fit.
TEST(RecordLayout, InfoRecFields) {
  using R = InfoRec;
  CheckFields<R>({
      {{"DataStatus", 0, kI32}, [](R& r) { r.DataStatus = 0x01020304; }},
      {{"Lnr", 4, kAB}, [](R& r) { r.Lnr = "AB"; }},
      {{"Klubb", 7, kAB}, [](R& r) { r.Klubb = "AB"; }},
      {{"postgiromode", 38, {3}}, [](R& r) { r.postgiromode = Tgirotyp::bankgiro; }},
      {{"BackupPath", 39, {'/'}}, [](R& r) { r.BackupPath[0] = '/'; }},
      {{"BackupPath end", 39 + 1024, {'x'}}, [](R& r) { r.BackupPath[1024] = 'x'; }},
      {{"EgetPG", 1064, kAB}, [](R& r) { r.EgetPG = "AB"; }},
      {{"EgetBG", 1079, kAB}, [](R& r) { r.EgetBG = "AB"; }},
      {{"Category[0].Name", 1094, kAB}, [](R& r) { r.Category[0].Name = "AB"; }},
      {{"Category[5].Count", 1094 + 5 * 22 + 3, kI16}, [](R& r) { r.Category[5].Count = 0x0102; }},
      {{"Category[1].medlavg", 1094 + 22 + 5, kOne}, [](R& r) { r.Category[1].medlavg = 1.0; }},
      {{"Category[1].sumavg", 1094 + 22 + 13, kOne}, [](R& r) { r.Category[1].sumavg = 1.0; }},
      {{"Category[2].filter", 1094 + 44 + 21, {1}}, [](R& r) { r.Category[2].filter = 1; }},
      {{"CategoryAnm[1][0].AnmCount", 1226, kI16}, [](R& r) { r.CategoryAnm[1][0].AnmCount = 0x0102; }},
      {{"CategoryAnm[3][2].EanmCount", 1226 + 2 * 120 + 2 * 20 + 2, kI16},
       [](R& r) { r.CategoryAnm[3][2].EanmCount = 0x0102; }},
      {{"CategoryAnm[10][5].sumEanmavg", 1226 + 9 * 120 + 5 * 20 + 12, kOne},
       [](R& r) { r.CategoryAnm[10][5].sumEanmavg = 1.0; }},
      {{"xfilter[1]", 2426, {1}}, [](R& r) { r.xfilter[1] = 1; }},
      {{"xfilter[5]", 2430, {1}}, [](R& r) { r.xfilter[5] = 1; }},
      {{"persfilter", 2431, kAB}, [](R& r) { r.persfilter = "AB"; }},
      {{"juniorlimit", 2435, kAB}, [](R& r) { r.juniorlimit = "AB"; }},
      {{"junioravg", 2439, kOne}, [](R& r) { r.junioravg = 1.0; }},
      {{"adress[1]", 2447, kAB}, [](R& r) { r.adress[1] = "AB"; }},
      {{"adressS[2]", 2562 + 23, kAB}, [](R& r) { r.adressS[2] = "AB"; }},
      {{"adressR[5]", 2677 + 4 * 23, kAB}, [](R& r) { r.adressR[5] = "AB"; }},
      {{"girotext[9]", 2792 + 8 * 31, kAB}, [](R& r) { r.girotext[9] = "AB"; }},
      {{"SortOrdn[1..10]", 3071, {0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 10}},
       [](R& r) { r.SortOrdn[1] = -1; r.SortOrdn[10] = 10; }},
      {{"SortO", 3081, {1}}, [](R& r) { r.SortO = 1; }},
      {{"adressK[1]", 3082, kAB}, [](R& r) { r.adressK[1] = "AB"; }},
      {{"anmval", 3197, kI16}, [](R& r) { r.anmval = 0x0102; }},
      {{"avge", 3199, kOne}, [](R& r) { r.avge = 1.0; }},
      {{"avgu", 3207, kOne}, [](R& r) { r.avgu = 1.0; }},
      {{"avgo", 3215, kOne}, [](R& r) { r.avgo = 1.0; }},
      {{"licens", 3223, {1}}, [](R& r) { r.licens = 1; }},
      {{"mtabell", 3224, kI16}, [](R& r) { r.mtabell = 0x0102; }},
      {{"slistavg", 8830, kOne}, [](R& r) { r.slistavg = 1.0; }},
      {{"rlistavg", 8838, kOne}, [](R& r) { r.rlistavg = 1.0; }},
      {{"anmFormData1[0], [30]", 8846, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
       [](R& r) { r.anmFormData1[0] = 7; r.anmFormData1[30] = 8; }},
      {{"anmFormData2[10]", 8877 + 10, {9}}, [](R& r) { r.anmFormData2[10] = 9; }},
      {{"datafileversion", 8888, {0x83, 0x03}}, [](R& r) { r.datafileversion = 899; }},
      {{"reserv end", 9219, {1}}, [](R& r) { r.reserv[329] = 1; }},
  });
}

// The fields follow each other without padding, so numbers may lie at odd offsets, as iLnr does at
// 9. The distance between two texts is the capacity plus the length byte: lastname at 44 and
// firstname at 75 leave room for 30 characters.
TEST(RecordLayout, MedlRecFields) {
  using R = MedlRec;
  CheckFields<R>({
      {{"DataStatus", 0, kI32}, [](R& r) { r.DataStatus = 0x01020304; }},
      {{"Lnr", 4, kAB}, [](R& r) { r.Lnr = "AB"; }},
      {{"iLnr", 9, kI32}, [](R& r) { r.iLnr = 0x01020304; }},
      {{"SortOrdn", 13, kAB}, [](R& r) { r.SortOrdn = "AB"; }},
      {{"lastname", 44, kAB}, [](R& r) { r.lastname = "AB"; }},
      {{"firstname", 75, kAB}, [](R& r) { r.firstname = "AB"; }},
      {{"adress", 90, kAB}, [](R& r) { r.adress = "AB"; }},
      {{"postnr", 113, kAB}, [](R& r) { r.postnr = "AB"; }},
      {{"ort", 121, kAB}, [](R& r) { r.ort = "AB"; }},
      {{"tfn", 134, kAB}, [](R& r) { r.tfn = "AB"; }},
      {{"persnr", 149, kAB}, [](R& r) { r.persnr = "AB"; }},
      {{"Utdkod", 161, kAB}, [](R& r) { r.Utdkod = "AB"; }},
      {{"avgkod", 164, kAB}, [](R& r) { r.avgkod = "AB"; }},
      {{"funkt", 167, kAB}, [](R& r) { r.funkt = "AB"; }},
      {{"aktiv", 176, kAB}, [](R& r) { r.aktiv = "AB"; }},
      {{"ranking", 185, kI32}, [](R& r) { r.ranking = 0x01020304; }},
      {{"reserv3", 189, kI16}, [](R& r) { r.reserv3 = 0x0102; }},
      {{"reserv4", 191, kI16}, [](R& r) { r.reserv4 = 0x0102; }},
      {{"bricknummersi", 997, kI32}, [](R& r) { r.bricknummersi = 0x01020304; }},
      {{"bricknummerem", 1001, kI32}, [](R& r) { r.bricknummerem = 0x01020304; }},
      {{"rankingpoints", 1005, kI32}, [](R& r) { r.rankingpoints = 0x01020304; }},
      {{"emailadr", 1009, kAB}, [](R& r) { r.emailadr = "AB"; }},
      {{"reserv end", 1124, {1}}, [](R& r) { r.reserv[84] = 1; }},
  });
}

// The entry array has slots 0 to 200 of 228 bytes each: 348 + 201 * 228 = 46176, which is where
// adress[1] must start. The case for reserv1[120] marks the last byte before it.
TEST(RecordLayout, AnmRecFields) {
  using R = AnmRec;
  // 348 + 1596 = 1944. A slot in the middle tests the element size along with the field offsets
  // inside an entry, while the case for slot 0 fixes the start of the array.
  constexpr std::size_t e7 = 348 + 7 * 228;  // entry slot 7
  // In Sum the amounts run e, o, u but the counts run ne, nu, no. That difference belongs to the
  // file format and must not be tidied up. Plats::Utgatt is stored as the 16-bit value -2, hence
  // FE FF.
  CheckFields<R>({
      {{"DataStatus", 0, kI32}, [](R& r) { r.DataStatus = 0x01020304; }},
      {{"iLnr", 4, kI16}, [](R& r) { r.iLnr = 0x0102; }},
      {{"Dag", 6, kAB}, [](R& r) { r.Dag = "AB"; }},
      {{"tDatum", 14, kAB}, [](R& r) { r.tDatum = "AB"; }},
      {{"aDatum", 25, kAB}, [](R& r) { r.aDatum = "AB"; }},
      {{"eDatum", 44, kAB}, [](R& r) { r.eDatum = "AB"; }},
      {{"iDatum", 63, kAB}, [](R& r) { r.iDatum = "AB"; }},
      {{"Arr", 82, kAB}, [](R& r) { r.Arr = "AB"; }},
      {{"Tvl", 113, kAB}, [](R& r) { r.Tvl = "AB"; }},
      {{"pgiro", 144, kAB}, [](R& r) { r.pgiro = "AB"; }},
      {{"bgiro", 159, kAB}, [](R& r) { r.bgiro = "AB"; }},
      {{"postgiromode", 174, {4}}, [](R& r) { r.postgiromode = Tgirotyp::bankgiro1; }},
      {{"startlista", 175, kOne}, [](R& r) { r.startlista = 1.0; }},
      {{"logi[1]", 183, kOne}, [](R& r) { r.logi[1] = 1.0; }},
      {{"logi[3]", 199, kOne}, [](R& r) { r.logi[3] = 1.0; }},
      {{"avge", 207, kOne}, [](R& r) { r.avge = 1.0; }},
      {{"avgu", 215, kOne}, [](R& r) { r.avgu = 1.0; }},
      {{"avgo", 223, kOne}, [](R& r) { r.avgo = 1.0; }},
      {{"avgee", 231, kOne}, [](R& r) { r.avgee = 1.0; }},
      {{"avgeu", 239, kOne}, [](R& r) { r.avgeu = 1.0; }},
      {{"avgeo", 247, kOne}, [](R& r) { r.avgeo = 1.0; }},
      {{"Sum.e", 255, kOne}, [](R& r) { r.Sum.e = 1.0; }},
      {{"Sum.o", 255 + 8, kOne}, [](R& r) { r.Sum.o = 1.0; }},
      {{"Sum.u", 255 + 16, kOne}, [](R& r) { r.Sum.u = 1.0; }},
      {{"Sum.ee", 255 + 24, kOne}, [](R& r) { r.Sum.ee = 1.0; }},
      {{"Sum.eo", 255 + 32, kOne}, [](R& r) { r.Sum.eo = 1.0; }},
      {{"Sum.eu", 255 + 40, kOne}, [](R& r) { r.Sum.eu = 1.0; }},
      {{"Sum.eft", 255 + 48, kOne}, [](R& r) { r.Sum.eft = 1.0; }},
      {{"Sum.ord", 255 + 56, kOne}, [](R& r) { r.Sum.ord = 1.0; }},
      {{"Sum.all", 255 + 64, kOne}, [](R& r) { r.Sum.all = 1.0; }},
      {{"Sum.ne", 255 + 72, kI16}, [](R& r) { r.Sum.ne = 0x0102; }},
      {{"Sum.nu", 255 + 74, kI16}, [](R& r) { r.Sum.nu = 0x0102; }},
      {{"Sum.no", 255 + 76, kI16}, [](R& r) { r.Sum.no = 0x0102; }},
      {{"Sum.nee", 255 + 78, kI16}, [](R& r) { r.Sum.nee = 0x0102; }},
      {{"Sum.neu", 255 + 80, kI16}, [](R& r) { r.Sum.neu = 0x0102; }},
      {{"Sum.neo", 255 + 82, kI16}, [](R& r) { r.Sum.neo = 0x0102; }},
      {{"Sum.nord", 255 + 84, kI16}, [](R& r) { r.Sum.nord = 0x0102; }},
      {{"Sum.neft", 255 + 86, kI16}, [](R& r) { r.Sum.neft = 0x0102; }},
      {{"efaktor", 343, kAB}, [](R& r) { r.efaktor = "AB"; }},
      {{"persAnm[0].lastname", 348, kAB}, [](R& r) { r.persAnm[0].lastname = "AB"; }},
      {{"persAnm[7].firstname", e7 + 31, kAB}, [](R& r) { r.persAnm[7].firstname = "AB"; }},
      {{"persAnm[7].prec", e7 + 46, kI16}, [](R& r) { r.persAnm[7].prec = 0x0102; }},
      {{"persAnm[7].eavgflag", e7 + 48, {1}}, [](R& r) { r.persAnm[7].eavgflag = 1; }},
      {{"persAnm[7].avgflag", e7 + 49, {3}}, [](R& r) { r.persAnm[7].avgflag = 3; }},
      {{"persAnm[7].logi[1..3]", e7 + 50, {1, 0, 2}},
       [](R& r) { r.persAnm[7].logi[1] = 1; r.persAnm[7].logi[3] = 2; }},
      {{"persAnm[7].klass", e7 + 53, kAB}, [](R& r) { r.persAnm[7].klass = "AB"; }},
      {{"persAnm[7].plats", e7 + 62, {0xFE, 0xFF}}, [](R& r) { r.persAnm[7].plats = Plats::Utgatt; }},
      {{"persAnm[7].startande", e7 + 64, kI16}, [](R& r) { r.persAnm[7].startande = 0x0102; }},
      {{"persAnm[7].segrtid", e7 + 66, kI32}, [](R& r) { r.persAnm[7].segrtid = 0x01020304; }},
      {{"persAnm[7].ltid", e7 + 70, kI32}, [](R& r) { r.persAnm[7].ltid = 0x01020304; }},
      {{"persAnm[7].stid", e7 + 74, kI32}, [](R& r) { r.persAnm[7].stid = 0x01020304; }},
      {{"persAnm[7].mark", e7 + 78, {9}}, [](R& r) { r.persAnm[7].mark = 9; }},
      {{"persAnm[7].avgift", e7 + 83, kOne}, [](R& r) { r.persAnm[7].avgift = 1.0; }},
      {{"persAnm[7].eavgift", e7 + 91, kOne}, [](R& r) { r.persAnm[7].eavgift = 1.0; }},
      {{"persAnm[7].bansize", e7 + 99, kI32}, [](R& r) { r.persAnm[7].bansize = 0x01020304; }},
      {{"persAnm[7].kmtid", e7 + 103, kI32}, [](R& r) { r.persAnm[7].kmtid = 0x01020304; }},
      {{"persAnm[200].reserv1 end", 348 + 200 * 228 + 227, {1}},
       [](R& r) { r.persAnm[200].reserv1[120] = 1; }},
      {{"adress[1]", 46176, kAB}, [](R& r) { r.adress[1] = "AB"; }},
      {{"laganm", 46291, kI32}, [](R& r) { r.laganm = 0x01020304; }},
      {{"vakthund", 46295, {1}}, [](R& r) { r.vakthund = 1; }},
      {{"licens", 46296, {1}}, [](R& r) { r.licens = 1; }},
      {{"mtabell", 46297, kI16}, [](R& r) { r.mtabell = 0x0102; }},
      {{"klubbledare", 46299, kI32}, [](R& r) { r.klubbledare = 0x01020304; }},
      {{"resultatlista", 46303, kOne}, [](R& r) { r.resultatlista = 1.0; }},
      {{"arrurl", 46311, kAB}, [](R& r) { r.arrurl = "AB"; }},
      {{"reserv end", 46610, {1}}, [](R& r) { r.reserv[178] = 1; }},
  });
}

// The rows are zero-based, 0 to 20, and 69 bytes long. Testing the last row shows at once that the
// row size is right and that there are 21 of them.
TEST(RecordLayout, LagRecFields) {
  using R = LagRec;
  // 4 bytes of DataStatus and 20 whole rows: 4 + 1380 = 1384. The last byte of the row is then
  // 1384 + 68 = 1452, as the final case expects.
  constexpr std::size_t row20 = 4 + 20 * 69;
  CheckFields<R>({
      {{"DataStatus", 0, kI32}, [](R& r) { r.DataStatus = 0x01020304; }},
      {{"L[0].count", 4, kI16}, [](R& r) { r.L[0].count = 0x0102; }},
      {{"L[20].count", row20, kI16}, [](R& r) { r.L[20].count = 0x0102; }},
      {{"L[20].text", row20 + 2, kAB}, [](R& r) { r.L[20].text = "AB"; }},
      {{"L[20].fee", row20 + 33, kOne}, [](R& r) { r.L[20].fee = 1.0; }},
      {{"L[20].plac", row20 + 41, kI16}, [](R& r) { r.L[20].plac = 0x0102; }},
      {{"L[20].nstart", row20 + 43, kI16}, [](R& r) { r.L[20].nstart = 0x0102; }},
      {{"L[20].segrartid", row20 + 45, kI32}, [](R& r) { r.L[20].segrartid = 0x01020304; }},
      {{"L[20].ltid", row20 + 49, kI32}, [](R& r) { r.L[20].ltid = 0x01020304; }},
      {{"L[20] end", 1452, {1}}, [](R& r) { r.L[20].reserv[15] = 1; }},
  });
}

// EXPECT_DEATH runs each statement in a child process, so the stopped write does not touch the
// records here. The empty pattern accepts whatever the dying process prints.
TEST(RecordLayout, OneBasedArraysRefuseOutOfRangeIndexes) {
  // An index past the end would write over the next field of the record.
  static AnmRec anm{};
  // Slot 200 is the last one. Slot 201 would begin at 46176, on top of adress[1].
  EXPECT_DEATH(anm.persAnm[201].prec = 1, "");
  // logi is valid from 1. Index 0 would fall 8 bytes before 183, which is startlista at 175.
  EXPECT_DEATH(anm.logi[0] = 1.0, "");
  static InfoRec info{};
  // The first index goes from 1 to 10. An eleventh row would start at 2426 and overwrite the
  // xfilter bytes.
  EXPECT_DEATH(info.CategoryAnm[11][0].AnmCount = 1, "");
  // Index 0 would be byte 2425, the last byte of CategoryAnm[10][5].sumEanmavg.
  EXPECT_DEATH(info.xfilter[0] = 1, "");
}

// The two functions must be inverse to each other for the levels 0 to 9, and anything outside the
// table falls back to level 0 or its blank name.
TEST(RecordLayout, MarkNamesAndTheirLevels) {
  // Every name is exactly two characters, padded with a blank on the left. The blank is part of
  // the name: level 3 is " G", not "G".
  const std::vector<std::pair<int, std::string_view>> table = {
      {0, "  "}, {1, " B"}, {2, " S"}, {3, " G"}, {4, "uJ"},
      {5, "uB"}, {6, "uS"}, {7, "uG"}, {8, "uE"}, {9, "uM"}};
  for (const auto& [level, code] : table) {
    EXPECT_EQ(MarkName(level), code);
    EXPECT_EQ(MarkIndex(code), level) << code;
  }
  EXPECT_EQ(MarkName(10), "  ");   // a damaged level counts as none
  EXPECT_EQ(MarkName(255), "  ");
  // An unknown name gives 0, the same result as the blank name, so a caller cannot tell the two
  // apart.
  EXPECT_EQ(MarkIndex("xx"), 0);
}
