// The printers of the system and the process's one current printer.
//
// The list holds the system's print queues (CUPS, through QPrinterInfo) and
// always, last, a PDF printer whose print jobs become PDF files. The list is
// read once and kept for the run. A test installs its own source of system
// printers (tests/support/FakePrinters.h) to offer a fixed list.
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
#include <cstdint>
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

// Where the system's printers come from. The default source asks
// QPrinterInfo; tests install a fixed list.
class PrinterSource {
 public:
  virtual ~PrinterSource() = default;
  virtual std::vector<PrinterDescription> SystemPrinters() const = 0;
  // The system's default queue name, "" when there is none.
  virtual QString SystemDefaultName() const = 0;
};

// Installs a source (nullptr: the system's) and forgets the cached list and
// the current printer.
void InstallPrinterSource(std::unique_ptr<PrinterSource> source);

// Every printer: the system's, then the PDF printer. Cached for the run.
const std::vector<PrinterDescription>& Printers();
// The system's default printer, or the PDF printer when there is none.
const PrinterDescription& DefaultPrinter();
// By queue name: exact match first, then case-insensitive; "" is the default
// printer. nullptr when no printer has the name.
const PrinterDescription* FindPrinter(const QString& name);
const PrinterDescription& PdfPrinter();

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
