#include "reports/QxReportFrame.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMiscCategories.h"
#include "pickforms/MedlPick.h"
#include "platform/CodePage.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ETider.h"
#include "runtime/GloDefs.h"
#include "sharedforms/EPick.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/ERapport.h"

namespace {

MedlPickFactory& Factory() {
  // Empty until a factory is installed, which is how NewMedlPick knows to use the program's own
  // list.
  static MedlPickFactory factory;
  return factory;
}

std::unique_ptr<TEPick> ProgramMedlPick(QWidget* owner, std::string_view title, bool multi,
                                        const MedlPickOptions& o) {
  auto pick = std::make_unique<TMedlPick>();
  pick->InitM(owner, title, multi, o.sorter, o.sforce, o.filter, o.fforce, o.nrforce);
  return pick;
}

}  // namespace

void InstallMedlPickFactory(MedlPickFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<TEPick> NewMedlPick(QWidget* owner, std::string_view title, bool multi,
                                    const MedlPickOptions& options) {
  // An installed factory has the last word: a null list from it is returned as it is, without
  // falling back on the program's own.
  if (Factory()) return Factory()(owner, title, multi, options);
  return ProgramMedlPick(owner, title, multi, options);
}

std::string MedlPickTitle() { return W("Välj medlem(mar)"); }

std::string NoMembersText() { return W("Inga medlemmar att skriva ut"); }

bool PickEndedEmpty(const TEPick* pick) {
  if (pick == nullptr) return true;
  if (pick->OkExecute) return pick->Antal() == 0;
  if (pick->nitems > 0) return false;  // the list was shown and cancelled
  const auto* medl = dynamic_cast<const TMedlPick*>(pick);
  return medl == nullptr || !medl->askCancelled;
}

bool SayWhenNothingPicked(const TEPick* pick, std::string_view text) {
  if (!PickEndedEmpty(pick)) return false;
  return SayWhenNothingSelected(0, text);
}

bool SayWhenNothingSelected(int count, std::string_view text) {
  if (count > 0) return false;
  MyMsg = text;
  ErrorMsg(1);
  return true;
}

ReportRun::~ReportRun() {
  // A job still running here was left by an error: end it without the
  // closing footer, so that the owner window is usable again.
  if (job_) {
    job_ = false;
    // The fonts the report had pushed when the error came are its own.
    while (RapportState.fontDepth > jobFontDepth_) PrPopFont();
    PrinterExit(1, 0);
  }
  while (counters_ > 0) CloseProgress();
  RestoreFilters();
}

void ReportRun::RestoreFilters() {
  // The pick list goes first, while the report's own settings are still in force, and it goes even
  // when nothing was suspended.
  pick_.reset();
  if (suspended_) {
    suspended_ = false;
    ::RestoreFilters();
  }
}

void ReportRun::SuspendFilters(std::int32_t mode) {
  // A second call is ignored, since by then the report may have changed the settings, and those
  // must not be saved as the club's.
  if (suspended_) return;
  ::SuspendFilters(mode);
  suspended_ = true;
}

bool ReportRun::PickMembers(const MedlPickOptions& options, std::string_view nothingText) {
  pick_ = NewMedlPick(owner_, MedlPickTitle(), true, options);
  if (pick_ && pick_->OkExec()) return true;
  SayWhenNothingPicked(pick_.get(), nothingText.empty() ? std::string_view(NoMembersText()) : nothingText);
  pick_.reset();
  return false;
}

int ReportRun::Total() const { return pick_ ? pick_->Antal() : 0; }


bool ReportRun::StartJob(std::string_view title) {
  if (job_) return true;
  // A job refused because another one runs is not this run's to end.
  job_ = PrinterInit(0, title, UtskriftSetting.Env, owner_);
  // The destructor pops fonts down to this depth, so fonts pushed before the job are left alone.
  jobFontDepth_ = RapportState.fontDepth;
  return job_;
}

void ReportRun::EndJob() {
  if (!job_) return;
  // Cleared so that the destructor does not end the same job again.
  job_ = false;
  PrinterExit(0, 0);
}

void ReportRun::OpenProgress(bool cancel, int lines, std::string_view caption) {
  OpenCounter(owner_, cancel, lines, caption);
  counters_ += 1;
}

void ReportRun::CloseProgress() {
  if (counters_ <= 0) return;
  counters_ -= 1;
  CloseCounter();
}

std::string MedlName() { return Buf::MedlRec.firstname.str() + " " + Buf::MedlRec.lastname.str(); }

std::string CurrentYearText() {
  // Must come first, or a program left running over New Year would still give the old year.
  UpdateNowStr();
  return DateTimeStr(18).substr(0, 4);
}

std::string FitBeforeColumn(std::string_view text, int col, int blanks) {
  // The column's place as PrGotoCol finds it; the pen goes back after.
  const int from = PrPenX();
  PrPushPos();
  PrGotoCol(col);
  const int to = PrPenX();
  PrPopPos();
  const int room = to - from - blanks * PrTextWidth(" ");
  std::size_t n = text.size();
  while (n > 0 && PrTextWidth(text.substr(0, n)) > room) --n;
  return std::string(text.substr(0, n));
}

void PrintReportFooter(std::string_view line) {
  PrNeedLines("", 1);
  PrWriteLn(line);
  PrPrintPictures();
}

int PrintPickedMembers(TEPick& pick, int total, const std::function<void()>& printItem) {
  int count = 0;
  bool aborted = false;
  std::int32_t r = 0;
  for (int p = 0; r >= 0 && !aborted; ++p) {
    r = pick.GetPickData(p);
    // A record of 0 is passed over but its position still counts. If the middle one of 3 gives 0,
    // the dialog shows 1 and then 3 of 3, and the result is 2.
    if (r > 0) {
      count += 1;
      PrShowCount(p + 1, total);
      PrStatus2(MedlName());
      printItem();
    }
    aborted = aborted || PrAborted();
  }
  return count;
}
