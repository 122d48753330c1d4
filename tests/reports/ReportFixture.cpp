#include "ReportFixture.h"

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "platform/PrintCanvas.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/EPick.h"
#include "sharedforms/ERapport.h"
#include "support/ClubSetup.h"

#include <QDir>
#include <stdexcept>

namespace {

// A member pick list without a dialog: it holds the members the test chose.
class ScriptedMedlPick final : public TEPick {
 public:
  explicit ScriptedMedlPick(std::shared_ptr<PickScript> script) : script_(std::move(script)) {}

  std::string FormPickStr() override {
    // Builds the text from whichever member is in Buf::MedlRec, so the record must have been read
    // first, as FixtSelect does through GetMedl.
    return Buf::MedlRec.lastname.str() + " " + Buf::MedlRec.firstname.str();
  }
  void FixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& rc, bool& exst,
                  bool& end) override {
    GetMedl(mode, key, rc, exst, end);
  }
  std::int32_t GetPickData(int ix) override {
    // Throws before the base class is asked, so the report meets the error in the middle of its
    // list. The default throwAt of -1 leaves all positions from 0 upwards working.
    if (ix == script_->throwAt) throw std::runtime_error("record read failed");
    return TEPick::GetPickData(ix);
  }

 private:
  std::shared_ptr<PickScript> script_;
};

// Texts recognises page footers by this word, so no report text under test should begin with it
// and a space.
constexpr const char* kFooterText = "FOT";

}  // namespace

std::string T(const char* utf8) { return W(utf8); }

void PrintPdfsInto(const QTemporaryDir& out) {
  platform::InstallCanvasFactory({});  // the real Qt canvas
  ASSERT_TRUE(out.isValid());
  SetZText(TextRoot, platform::Utf8ToW1252(out.path().toStdString()));
}

QStringList PdfFilesIn(const QTemporaryDir& out) {
  return QDir(out.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

void ReportTest::SetUp() {
  // A failed ASSERT here ends SetUp and skips the test body, but googletest still runs TearDown.
  ASSERT_TRUE(dir_.isValid());
  testsupport::ResetClubData(dir_.path().toStdString());
  ASSERT_TRUE(testsupport::OpenNewClub("Testklubben OK"));
  ASSERT_TRUE(testsupport::ChooseSeason(1));

  ProgramId = std::string_view("MedlVW64");
  UtskriftSetting = TUtskriftSetting{};
  UtskriftSetting.Fottext = std::string_view(kFooterText);
  UtskriftSetting.Env = testsupport::MakeTestEnv({});
  MyMsg.clear();

  // The lambda holds its own copy of the shared pointer. A test must therefore change the fields
  // of *pick; pointing pick at a new PickScript would not reach the factory.
  InstallMedlPickFactory([script = pick](QWidget*, std::string_view title, bool multi,
                                         const MedlPickOptions& options) -> std::unique_ptr<TEPick> {
    // Counts up over the whole test, while the fields below are overwritten by each new list.
    script->made += 1;
    script->options = options;
    script->title = std::string(title);
    script->multi = multi;
    script->info = Buf::InfoRec;
    auto list = std::make_unique<ScriptedMedlPick>(script);
    for (std::int32_t rec : script->recs) list->AddPickItem("", rec);
    // A cancelled list still holds its items; only OkExecute tells the report that the choice was
    // not confirmed.
    list->OkExecute = !script->cancel;
    return list;
  });
}

void ReportTest::TearDown() {
  PrinterExit(1, 0);
  InstallMedlPickFactory({});
  testsupport::EndClubData();
}

std::int32_t ReportTest::AddMember(const MemberSpec& s) {
  // The buffer may still hold an earlier member and the spec sets only some of the fields, so the
  // record is initialised first.
  InitMedlRec();
  MedlRec& m = Buf::MedlRec;
  m.firstname = s.first;
  m.lastname = s.last;
  m.persnr = s.persnr;
  m.aktiv = s.aktiv;
  m.Lnr = s.lnr;
  m.bricknummersi = s.si;
  m.bricknummerem = s.em;
  m.ranking = s.ranking;
  m.adress = s.adress;
  m.postnr = s.postnr;
  m.ort = s.ort;
  m.tfn = s.tfn;
  m.Utdkod = s.utd;
  m.avgkod = s.avg;
  m.funkt = s.funkt;
  std::int32_t rec = 0;
  AddMedl(true, rec);
  EXPECT_TRUE(IsamSucceeded) << s.last;
  EXPECT_GT(rec, 0);
  return rec;
}

std::vector<std::int32_t> ReportTest::AllMembers() {
  std::vector<std::int32_t> recs;
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  // ClearRtn resets the position, so the first NextRtn gives the first key. An empty file gives an
  // empty list.
  GetMedl(ClearRtn, "", rec, ok, eof);
  for (;;) {
    GetMedl(NextRtn, "", rec, ok, eof);
    if (eof) break;
    // A read that is neither ok nor at the end is skipped and the loop goes on.
    if (ok) recs.push_back(rec);
  }
  return recs;
}

std::int32_t ReportTest::AddCompetition(const std::string& tDatum, const std::string& arr,
                                        const std::vector<persanmRec>& entries, double logi1,
                                        double logi2, double logi3) {
  InitAnmRec();
  AnmRec& a = Buf::AnmRec;
  a.tDatum = tDatum;
  a.Dag = W("Lördag");
  a.Arr = arr;
  a.Tvl = "Tävling " + tDatum;
  a.logi[1] = logi1;
  a.logi[2] = logi2;
  a.logi[3] = logi3;
  // The slots of persAnm count from 1, so entries[0] goes to slot 1 and entries[2] to slot 3.
  for (std::size_t i = 0; i < entries.size(); ++i) a.persAnm[static_cast<int>(i) + 1] = entries[i];
  std::int32_t rec = 0;
  AddAnm(true, rec);
  EXPECT_TRUE(IsamSucceeded) << tDatum;
  return rec;
}

persanmRec ReportTest::Entry(std::int32_t recno, const std::string& klass, double fee) {
  persanmRec e{};
  bool ok = false, eof = false;
  // GetMedl takes the record number by reference, so it gets a copy. The read also replaces
  // Buf::MedlRec, from which the names are then taken.
  std::int32_t rec = recno;
  GetMedl(RcRtn, "", rec, ok, eof);
  EXPECT_TRUE(ok) << recno;
  // The entry keeps the record number in 16 bits, so recno must not exceed 32767.
  e.prec = static_cast<std::int16_t>(recno);
  e.firstname = Buf::MedlRec.firstname.view();
  e.lastname = Buf::MedlRec.lastname.view();
  e.klass = klass;
  e.avgift = fee;
  e.avgflag = 3;
  return e;
}

std::vector<std::string> ReportTest::Texts() {
  std::vector<std::string> out;
  for (const std::string& t : canvas.Log().Texts()) {
    // The rfind from position 0 is a prefix test: "FOT 2024-03-05 14:07:09" is dropped, while
    // "FOTO" would be kept.
    if (t == "  " || t.rfind(std::string(kFooterText) + " ", 0) == 0) continue;
    out.push_back(t);
  }
  return out;
}

const testsupport::CanvasOp* ReportTest::Find(const std::string& text) {
  return canvas.Log().FindText(text);
}

std::vector<std::string> ReportTest::Overlaps() {
  struct Ink {
    int page, y, from, to;
    std::string text;
  };
  std::vector<Ink> inks;
  int points = 10;
  int job = 0;
  for (const testsupport::CanvasOp& op : canvas.Log().ops) {
    if (op.kind == testsupport::CanvasOp::Begin) ++job;
    if (op.kind == testsupport::CanvasOp::Font) points = op.font.points;
    if (op.kind != testsupport::CanvasOp::Text) continue;
    const std::size_t first = op.text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::size_t last = op.text.find_last_not_of(' ');
    const int w = 5 * points;
    inks.push_back({job * 10000 + op.page, op.y, op.x + w * static_cast<int>(first), op.x + w * static_cast<int>(last + 1),
                    op.text});
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < inks.size(); ++i)
    for (std::size_t j = i + 1; j < inks.size(); ++j) {
      const Ink& a = inks[i];
      const Ink& b = inks[j];
      if (a.page == b.page && a.y == b.y && a.from < b.to && b.from < a.to) out.push_back(a.text + "|" + b.text);
    }
  return out;
}

int ReportTest::Rules() { return static_cast<int>(canvas.Log().Of(testsupport::CanvasOp::Line).size()); }
