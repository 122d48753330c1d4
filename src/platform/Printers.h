// The printers of the system and the process's one current printer.
//
// The list holds the system's print queues (CUPS, through QPrinterInfo) and
// always, last, a PDF printer whose print jobs become PDF files and never
// reach the print system. The list is read once and kept for the run. A
// print server may stop answering for minutes, so nothing that asks it runs
// on the GUI thread: the list and each job's hand-off run on worker threads
// that the program waits for only within short limits. A test installs its
// own print system (tests/support/FakePrinters.h).
//
// The current printer is an in-process stand-in for the platform's printer
// object: it holds the device, driver and port names and the device-mode
// image exactly as the last selection gave them. Selecting never touches the
// system's default printer.
#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Size of the device-mode image that a selection carries: the 220-byte
// device mode, 8193 driver bytes and 3 bytes of padding.
constexpr std::size_t kDevModeImageSize = 8416;
using DevModeImage = std::array<std::uint8_t, kDevModeImageSize>;

struct PrinterDescription {
  QString name;          // the queue name; for the PDF printer kPdfPrinterName
  QString makeAndModel;  // driver description, may be empty
  QString location;      // may be empty; never the device URI
  bool isPdf = false;
  QPageSize defaultPageSize = QPageSize(QPageSize::A4);
  QMarginsF minimumMarginsMm;  // unprintable border on each side
  int resolution = 600;        // dots per inch used for print jobs
};

// The name under which the PDF printer is listed and stored.
extern const char* const kPdfPrinterName;
// The PDF printer's unprintable border on every side, as a laser printer's.
constexpr double kPdfBorderMm = 4.0;
constexpr int kPdfResolution = 600;

// A finished PDF handed to a system queue.
struct SubmitJob {
  QString queue;
  QString title;    // the job title the queue shows
  QString pdfFile;  // removed by the hand-off once the print system is done with it
  int copies = 1;
};

struct SubmitOutcome {
  enum Kind { Submitted, Refused, NoAnswer, Cancelled };
  Kind kind = Refused;
  QString reason;  // the print system's own words, when it gave any
};

// The print system: where the system's printers come from and where jobs
// go. Every call may block for as long as the print server makes it wait,
// so the program makes them only on worker threads (see the limits below).
// The default asks QPrinterInfo and hands jobs to lp; tests install their
// own, which may also never answer.
class PrinterSource {
 public:
  virtual ~PrinterSource() = default;
  virtual std::vector<PrinterDescription> SystemPrinters() const = 0;
  // The system's default queue name, "" when there is none.
  virtual QString SystemDefaultName() const = 0;
  // Hands job to the queue. stop() turns true once the wait is given up (the
  // user cancelled or the limit passed): a submit that can stop early does.
  virtual SubmitOutcome Submit(const SubmitJob& job, const std::function<bool()>& stop) const;
};

// Installs a source (nullptr: the system's) and forgets the cached list and
// the current printer. A call still running on the old source keeps it.
void InstallPrinterSource(std::unique_ptr<PrinterSource> source);

// How long the program waits for the print system: for the list of queues
// (once, at the first use) and for a job's hand-off.
struct PrintSystemLimits {
  std::chrono::milliseconds lookup{3000};
  std::chrono::milliseconds submit{8000};
};
void SetPrintSystemLimits(const PrintSystemLimits& limits);
PrintSystemLimits CurrentPrintSystemLimits();

// Every printer: the system's, then the PDF printer. The system's list is
// looked up once, off the GUI thread; when it has not come within the
// lookup limit the list holds only the PDF printer until the answer comes.
const std::vector<PrinterDescription>& Printers();
// False while the system's list has not come.
bool PrintSystemAnswered();
// The system's default printer, or the PDF printer when there is none.
const PrinterDescription& DefaultPrinter();
// By queue name: exact match first, then case-insensitive; "" is the default
// printer. nullptr when no printer has the name.
const PrinterDescription* FindPrinter(const QString& name);
const PrinterDescription& PdfPrinter();

// Hands job to its queue on a worker thread and waits at most the submit
// limit. pump runs about every 20 ms while waiting (it lets the window
// system work); when it returns false the wait ends as Cancelled. The
// job's file is removed once the print system is done with it.
SubmitOutcome SubmitPrintJob(const SubmitJob& job, const std::function<bool()>& pump);
// Why a job did not reach its queue, in Swedish for the known cases (not
// accepting jobs, no such queue, no answer), else the print system's words.
QString SubmitFailureText(const SubmitOutcome& outcome);

// The process's current printer.
struct PrinterSelection {
  QString device;
  QString driver;
  QString port;
  DevModeImage devMode{};  // as the selection gave it
  bool hasDevMode = false;
};

// The current selection; before any selection, the default printer with no
// device-mode image.
const PrinterSelection& CurrentPrinter();
// Makes sel the current printer; the caller has checked the name.
void SelectPrinter(const PrinterSelection& sel);
// The description of the current printer (the default printer when the
// current name is unknown).
const PrinterDescription& CurrentPrinterDescription();

}  // namespace platform
