#include "reports/ExportSql.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "platform/CodePage.h"
#include "reports/ExportFile.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "sharedforms/IxportFile.h"

namespace {

constexpr int kProgressLines = 11;
constexpr std::string_view kFilter = ";*.sql";
constexpr std::string_view kExt = "sql";
// The comment of every line that is not SQL, from the first line on.
constexpr std::string_view kComment = "-- ";

// A list of n small numbers joined by "," holds at most 4 characters
// ("-128") for each and n - 1 commas.
constexpr std::size_t ListWidth(std::size_t n) { return 5 * n - 1; }

struct ColumnDef {
  std::string_view open;
  std::size_t length;  // 0: the definition has no length
  std::string_view close;
};

// The column lengths follow the record's fields: the bytes a text field
// takes, three times the size of the category tables, and the widest text
// of the number lists.
const ColumnDef kColumns[] = {
    {"Lnr varchar(", sizeof(Strng2), ") not null"},
    {"Klubb varchar(", sizeof(Strng30), ") not null"},
    {"postgiromode enum('plusgiro','postgiro','postgiro1','bankgiro','bankgiro1') default 'plusgiro'", 0, ""},
    {"Backuppath varchar(", sizeof(TLongPathName), ")"},
    {"EgetPG varchar(", sizeof(Strng14), ")"},
    {"EgetBG varchar(", sizeof(Strng14), ")"},
    {"Category varchar(", 3 * sizeof(CategoryArr), ")"},
    {"CategoryAnm varchar(", 3 * sizeof(CategoryAnmArr), ")"},
    {"xFilter char(", 5, ")"},
    {"persfilter char(", sizeof(Strng3), ")"},
    {"juniorlimit char(", sizeof(Strng3), ")"},
    {"junioravg double", 0, ""},
    {"adress text(", sizeof(TAdress), ")"},
    {"adressS text(", sizeof(TAdress), ")"},
    {"adressR text(", sizeof(TAdress), ")"},
    {"giroText text(", sizeof(TGiroText), ")"},
    {"SortOrdn varchar(", ListWidth(10), ")"},
    {"SortO tinyint(1) zerofill", 0, ""},
    {"adressK text(", sizeof(TAdress), ")"},
    {"anmval smallint(1) zerofill", 0, ""},
    {"avge double", 0, ""},
    {"avgu double", 0, ""},
    {"avgo double", 0, ""},
    {"licens smallint(1) zerofill", 0, ""},
    {"mtabell smallint(1) zerofill", 0, ""},
    {"slistavg double", 0, ""},
    {"rlistavg double", 0, ""},
    {"anmFormData1 varchar(", ListWidth(31), ")"},
    {"anmFormData2 varchar(", ListWidth(11), ")"},
};

constexpr std::string_view kInsertColumns =
    "Lnr,Klubb,postgiromode,Backuppath,EgetPG,EgetBG,Category,CateGoryAnm,"
    "xFilter,persfilter,juniorlimit,junioravg,adress,adressS,adressR,girotext,"
    "SortOrdn,SortO,adressK,anmval,avge,avgu,avgo,licens,mtabell,slistavg,"
    "rlistavg,anmFormData1,anmFormData2";

std::string Whole(std::int64_t v) { return IntToStrW(v, 0); }
std::string Flag(std::uint8_t v) { return v != 0 ? "1" : "0"; }

// An amount of the category texts: two decimals, zero-filled to 4.
std::string Amount4(double v) { return RealToStrZ2(std::isfinite(v) ? v : 0.0, 4); }

template <typename T, int Lo, int Hi>
std::string NumberList(const PArray<T, Lo, Hi>& a) {
  std::string out;
  for (int i = Lo; i <= Hi; ++i) {
    if (i != Lo) out += ',';
    out += Whole(a[i]);
  }
  return out;
}

template <int Lo, int Hi, std::size_t N>
std::string Lines(const PArray<ShortStr<N>, Lo, Hi>& a) {
  std::string out;
  for (int i = Lo; i <= Hi; ++i) {
    if (i != Lo) out += '\n';
    out += a[i].view();
  }
  return out;
}

std::string GiroKindValue(Tgirotyp kind) {
  static constexpr std::string_view kNames[] = {"plusgiro", "postgiro", "postgiro1", "bankgiro", "bankgiro1"};
  const auto v = static_cast<std::uint8_t>(kind);
  return v < std::size(kNames) ? SqlLiteral(kNames[v]) : std::string("NULL");
}

std::string BackupPathText(const InfoRec& r) {
  return std::string(r.BackupPath, strnlen(r.BackupPath, sizeof r.BackupPath));
}

std::string FilterFlags(const InfoRec& r) {
  std::string out;
  for (int i = 1; i <= 5; ++i) out += Flag(r.xfilter[i]);
  return out;
}

bool Line(std::string_view s) { return WriteIxportLine(s); }

}  // namespace

std::string SqlLiteral(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) {
    switch (c) {
      case '\'': out += "''"; break;
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c; break;
    }
  }
  out += '\'';
  return out;
}

std::vector<std::string> SqlColumnDefinitions() {
  std::vector<std::string> out;
  for (const ColumnDef& c : kColumns)
    out.push_back(std::string(c.open) + (c.length != 0 ? Whole(static_cast<std::int64_t>(c.length)) : "") +
                  std::string(c.close));
  return out;
}

std::string SqlCategoryText(const InfoRec& r) {
  std::string out;
  for (int i = 0; i <= 5; ++i) {
    const CategoryRec& c = r.Category[i];
    out += PadRight(c.Name.view(), 2) + IntToStrZ(c.Count, 3) + Amount4(c.medlavg) + Amount4(c.sumavg) +
           Flag(c.filter);
  }
  return out;
}

std::string SqlCategoryAnmText(const InfoRec& r) {
  std::string out;
  for (int season = 1; season <= 10; ++season) {
    for (int i = 0; i <= 5; ++i) {
      const CategoryAnmRec& c = r.CategoryAnm[season][i];
      out += IntToStrZ(c.AnmCount, 3) + IntToStrZ(c.EanmCount, 3) + Amount4(c.sumAnmavg) + Amount4(c.sumEanmavg);
    }
  }
  return out;
}

std::vector<std::string> SqlKlubbValues(const InfoRec& r) {
  auto text = [](std::string_view s) { return SqlLiteral(s); };
  auto money = [](double v) { return SqlLiteral(ExportMoney(v)); };
  auto number = [](std::int64_t v) { return SqlLiteral(Whole(v)); };
  return {
      text(r.Lnr.view()),          text(r.Klubb.view()),        GiroKindValue(r.postgiromode),
      text(BackupPathText(r)),     text(r.EgetPG.view()),       text(r.EgetBG.view()),
      text(SqlCategoryText(r)),    text(SqlCategoryAnmText(r)), text(FilterFlags(r)),
      text(r.persfilter.view()),   text(r.juniorlimit.view()),  money(r.junioravg),
      text(Lines(r.adress)),       text(Lines(r.adressS)),      text(Lines(r.adressR)),
      text(Lines(r.girotext)),     text(NumberList(r.SortOrdn)), SqlLiteral(Flag(r.SortO)),
      text(Lines(r.adressK)),      number(r.anmval),            money(r.avge),
      money(r.avgu),               money(r.avgo),               SqlLiteral(Flag(r.licens)),
      number(r.mtabell),           money(r.slistavg),           money(r.rlistavg),
      text(NumberList(r.anmFormData1)), text(NumberList(r.anmFormData2)),
  };
}

std::string SqlInsertStatement(const InfoRec& r) {
  std::string out = "insert into MedlVemo_klubb (" + std::string(kInsertColumns) + ") values(";
  bool first = true;
  for (const std::string& v : SqlKlubbValues(r)) {
    if (!first) out += ',';
    out += v;
    first = false;
  }
  return out + ");";
}

bool WriteSqlKlubb() {
  const InfoRec& r = Buf::InfoRec;
  bool ok = Line(CommentText("# ", r.Klubb.str() + " " + ExportNow()));
  IxportExported(r.Klubb.view(), ok ? 1 : 0, 1);
  ok = ok && Line("# medlemsregistrets databasexport") && Line("# MySql- databas export") &&
       Line("SET NAMES latin1;") && Line("Drop table if exists MedlVemo_klubb;") &&
       Line("create table MedlVemo_klubb (");
  const std::vector<std::string> columns = SqlColumnDefinitions();
  for (std::size_t i = 0; ok && i < columns.size(); ++i)
    ok = Line(columns[i] + (i + 1 < columns.size() ? "," : ""));
  // The statement runs past the length of a data line: written raw, whole.
  return ok && Line(");") && Line("") && WriteIxportStr(SqlInsertStatement(r) + "\r\n");
}

void ExportDataSql(QWidget* owner) {
  if (!ExportClubChosen()) return;
  if (OpenExportFile(owner, kProgressLines, kFilter, kExt, kComment, IxportCommentLine::Always) &&
      WriteSqlKlubb()) {
    WritePersonerSection(kComment);
    if (AnmOpen && IxportIoResult() == 0) {
      // Cancel ends the member walk only; the competitions get a progress
      // window of their own, whose Cancel ends theirs.
      if (CounterAborted()) {
        CounterScope competitions(owner, true, kProgressLines, IxportFileName());
        WriteTavlingSections(kComment);
      } else {
        WriteTavlingSections(kComment);
      }
    }
  }
  CloseIxportFile();
}
