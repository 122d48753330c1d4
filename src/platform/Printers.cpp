#include "platform/Printers.h"

#include "platform/CupsPrinters.h"

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

const char* const kPdfPrinterName = "Skriv till PDF";

namespace {

using Clock = std::chrono::steady_clock;

// One call on a worker thread: the GUI thread waits for it within a limit
// and, when the limit passes, goes on without it. The worker keeps what it
// needs (the source, the result) alive by itself, so a call that answers
// late, or never, harms nothing.
template <typename Result>
struct Pending {
  std::mutex m;
  std::condition_variable cv;
  std::optional<Result> result;

  void Put(Result r) {
    {
      std::lock_guard lock(m);
      result = std::move(r);
    }
    cv.notify_all();
  }
  // Waits at most d; true when the result is there.
  bool WaitFor(std::chrono::milliseconds d) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, d, [this] { return result.has_value(); });
  }
};

struct SystemList {
  std::vector<PrinterDescription> printers;
  QString defaultName;
};

struct State {
  std::shared_ptr<const PrinterSource> source;
  PrintSystemLimits limits;
  std::shared_ptr<Pending<SystemList>> lookup;  // in flight or answered
  bool waitedOnce = false;
  std::optional<std::vector<PrinterDescription>> printers;  // the answered list
  QString defaultName;
  std::optional<PrinterSelection> current;
};

State& state() {
  static State s;
  return s;
}

PrinterDescription MakePdfPrinter() {
  PrinterDescription d;
  d.name = QString::fromUtf8(kPdfPrinterName);
  d.makeAndModel = QStringLiteral("PDF");
  d.isPdf = true;
  d.defaultPageSize = QPageSize(QPageSize::A4);
  d.minimumMarginsMm = QMarginsF(kPdfBorderMm, kPdfBorderMm, kPdfBorderMm, kPdfBorderMm);
  d.resolution = kPdfResolution;
  return d;
}

// The list while the print system has not answered: the PDF printer alone.
// It lives for the run, so references into it stay valid after the answer.
const std::vector<PrinterDescription>& PdfOnly() {
  static const std::vector<PrinterDescription> list{MakePdfPrinter()};
  return list;
}

std::shared_ptr<const PrinterSource> Source() {
  State& s = state();
  if (!s.source) s.source = std::make_shared<CupsPrinters>();
  return s.source;
}

void StartLookup() {
  State& s = state();
  auto pending = std::make_shared<Pending<SystemList>>();
  s.lookup = pending;
  std::thread([pending, source = Source()] {
    SystemList list;
    list.printers = source->SystemPrinters();
    list.defaultName = source->SystemDefaultName();
    pending->Put(std::move(list));
  }).detach();
}

// Takes the system's answer when it has come; waits for it (within the
// lookup limit) only the first time.
void LoadList() {
  State& s = state();
  if (s.printers) return;
  if (!s.lookup) StartLookup();
  const auto wait = s.waitedOnce ? std::chrono::milliseconds(0) : s.limits.lookup;
  s.waitedOnce = true;
  if (!s.lookup->WaitFor(wait)) return;
  SystemList answer = std::move(*s.lookup->result);
  answer.printers.push_back(MakePdfPrinter());
  s.defaultName = answer.defaultName;
  s.printers = std::move(answer.printers);
}

const std::vector<PrinterDescription>& List() {
  LoadList();
  return state().printers ? *state().printers : PdfOnly();
}

const PrinterDescription* FindExact(const QString& name) {
  for (const PrinterDescription& d : List())
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace

SubmitOutcome PrinterSource::Submit(const SubmitJob&, const std::function<bool()>&) const {
  return {SubmitOutcome::Refused, QStringLiteral("no print system")};
}

void InstallPrinterSource(std::unique_ptr<PrinterSource> source) {
  State& s = state();
  s.source = std::shared_ptr<const PrinterSource>(std::move(source));
  s.lookup.reset();
  s.waitedOnce = false;
  s.printers.reset();
  s.defaultName.clear();
  s.current.reset();
}

void SetPrintSystemLimits(const PrintSystemLimits& limits) { state().limits = limits; }
PrintSystemLimits CurrentPrintSystemLimits() { return state().limits; }

const std::vector<PrinterDescription>& Printers() { return List(); }

bool PrintSystemAnswered() {
  LoadList();
  return state().printers.has_value();
}

const PrinterDescription& PdfPrinter() { return List().back(); }

const PrinterDescription& DefaultPrinter() {
  const std::vector<PrinterDescription>& list = List();
  const State& s = state();
  if (!s.defaultName.isEmpty()) {
    if (const PrinterDescription* d = FindExact(s.defaultName)) return *d;
  }
  // No system default: the first system queue would be a guess; the PDF
  // printer is always there.
  return list.back();
}

const PrinterDescription* FindPrinter(const QString& name) {
  if (name.isEmpty()) return &DefaultPrinter();
  if (const PrinterDescription* d = FindExact(name)) return d;
  for (const PrinterDescription& d : List())
    if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

// The first call stores the default printer as the selection, so later calls return the same
// object. SelectPrinter assigns into that object, so a reference kept from here shows the new
// selection afterwards.
const PrinterSelection& CurrentPrinter() {
  State& s = state();
  if (!s.current) {
    PrinterSelection sel;
    const PrinterDescription& d = DefaultPrinter();
    sel.device = d.name;
    // The driver text is never empty: a queue without a description gets "CUPS", and a long one is
    // cut to 80 characters.
    sel.driver = d.makeAndModel.isEmpty() ? QStringLiteral("CUPS") : d.makeAndModel.left(80);
    sel.port = d.location;
    s.current = sel;
  }
  return *s.current;
}

void SelectPrinter(const PrinterSelection& sel) { state().current = sel; }

const PrinterDescription& CurrentPrinterDescription() {
  const PrinterDescription* d = FindPrinter(CurrentPrinter().device);
  return d ? *d : DefaultPrinter();
}

// ---- the hand-off of a job ----

namespace {

struct HandOff : Pending<SubmitOutcome> {
  std::atomic<bool> stop{false};
};

}  // namespace

SubmitOutcome SubmitPrintJob(const SubmitJob& job, const std::function<bool()>& pump) {
  const auto limit = state().limits.submit;
  const Clock::time_point deadline = Clock::now() + limit;
  auto handOff = std::make_shared<HandOff>();
  std::thread([handOff, job, deadline, source = Source()] {
    const auto stop = [&] { return handOff->stop.load() || Clock::now() >= deadline; };
    SubmitOutcome outcome = source->Submit(job, stop);
    QFile::remove(job.pdfFile);
    handOff->Put(std::move(outcome));
  }).detach();
  // A little beyond the worker's own limit, so that a submit that stops in
  // time reports its own outcome.
  const Clock::time_point giveUp = deadline + std::chrono::milliseconds(500);
  while (true) {
    if (handOff->WaitFor(std::chrono::milliseconds(20))) return *handOff->result;
    if (pump && !pump()) {
      handOff->stop = true;
      return {SubmitOutcome::Cancelled, {}};
    }
    if (Clock::now() >= giveUp) {
      handOff->stop = true;
      return {SubmitOutcome::NoAnswer, {}};
    }
  }
}

QString SubmitFailureText(const SubmitOutcome& outcome) {
  switch (outcome.kind) {
    case SubmitOutcome::Submitted: return {};
    case SubmitOutcome::Cancelled: return QString::fromUtf8("utskriften avbröts");
    case SubmitOutcome::NoAnswer: return QString::fromUtf8("utskriftssystemet svarar inte");
    case SubmitOutcome::Refused: break;
  }
  const QString r = outcome.reason;
  if (r.contains(QLatin1String("not accepting jobs"), Qt::CaseInsensitive))
    return QString::fromUtf8("skrivaren tar inte emot utskrifter");
  if (r.contains(QLatin1String("does not exist"), Qt::CaseInsensitive) ||
      r.contains(QLatin1String("not found"), Qt::CaseInsensitive))
    return QString::fromUtf8("skrivaren finns inte");
  if (r.contains(QLatin1String("not responding"), Qt::CaseInsensitive) ||
      r.contains(QLatin1String("Connection refused"), Qt::CaseInsensitive) ||
      r.contains(QLatin1String("Unable to connect"), Qt::CaseInsensitive) ||
      r.contains(QLatin1String("No such file or directory"), Qt::CaseInsensitive) ||
      r.contains(QLatin1String("timed out"), Qt::CaseInsensitive))
    return QString::fromUtf8("utskriftssystemet svarar inte");
  if (r.contains(QLatin1String("lp: not installed")))
    return QString::fromUtf8("utskriftsprogrammet lp finns inte");
  QString own = r.simplified();
  if (own.startsWith(QLatin1String("lp:"))) own = own.mid(3).trimmed();
  if (own.startsWith(QLatin1String("Error - "), Qt::CaseInsensitive)) own = own.mid(8);
  return own.isEmpty() ? QString::fromUtf8("okänt fel i utskriftssystemet") : own;
}

}  // namespace platform
