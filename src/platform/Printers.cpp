/*
 * Keeps one process-wide state with the printer list, the default queue's name and the current
 * selection. The list is loaded on first use, and lookups hand out references and pointers into
 * it, which stay valid until InstallPrinterSource clears it. The PDF printer closes the list and
 * is the fallback when no default or current printer can be found.
 */
#include "platform/Printers.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace platform {

const char* const kPdfPrinterName = "Skriv till PDF";

namespace {

// The system's queues through QPrinterInfo. The unprintable border comes
// from a QPrinter on the queue, since QPrinterInfo does not report it.
class SystemPrinterSource : public PrinterSource {
 public:
  std::vector<PrinterDescription> SystemPrinters() const override {
    std::vector<PrinterDescription> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      PrinterDescription d;
      d.name = info.printerName();
      d.makeAndModel = info.makeAndModel();
      d.location = info.location();
      d.defaultPageSize = info.defaultPageSize().isValid() ? info.defaultPageSize()
                                                           : QPageSize(QPageSize::A4);
      // The probe prints nothing; it is given the queue's page size first because the minimum
      // margins can depend on the paper.
      QPrinter probe(info, QPrinter::HighResolution);
      probe.setPageSize(d.defaultPageSize);
      d.minimumMarginsMm = probe.pageLayout().minimumMargins();
      // The layout may count in another unit, such as points, so a copy is converted before its
      // margins are stored as millimetres.
      if (probe.pageLayout().units() != QPageLayout::Millimeter) {
        QPageLayout mm = probe.pageLayout();
        mm.setUnits(QPageLayout::Millimeter);
        d.minimumMarginsMm = mm.minimumMargins();
      }
      list.push_back(d);
    }
    return list;
  }
  QString SystemDefaultName() const override { return QPrinterInfo::defaultPrinterName(); }
};

// An empty printers means not loaded yet, and an empty current means nothing has been selected
// yet. Both must be reset together with the source, or names from the old source would live on.
struct State {
  std::unique_ptr<PrinterSource> source;
  std::optional<std::vector<PrinterDescription>> printers;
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

// Does nothing once the list exists. Functions that read state().printers must call this first,
// since they dereference the optional without a check.
void LoadList() {
  State& s = state();
  if (s.printers) return;
  if (!s.source) s.source = std::make_unique<SystemPrinterSource>();
  std::vector<PrinterDescription> list = s.source->SystemPrinters();
  // Must stay the last entry: PdfPrinter and DefaultPrinter reach it through back(). It also means
  // that the list is never empty.
  list.push_back(MakePdfPrinter());
  s.defaultName = s.source->SystemDefaultName();
  s.printers = std::move(list);
}

// Needs a loaded list. The pointer refers to the cached entry, not to a copy.
const PrinterDescription* FindExact(const QString& name) {
  for (const PrinterDescription& d : *state().printers)
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace

// The new source is not asked for anything here; the next lookup loads from it. After nullptr,
// LoadList creates the system source again.
void InstallPrinterSource(std::unique_ptr<PrinterSource> source) {
  State& s = state();
  s.source = std::move(source);
  s.printers.reset();
  s.defaultName.clear();
  s.current.reset();
}

const std::vector<PrinterDescription>& Printers() {
  LoadList();
  return *state().printers;
}

const PrinterDescription& PdfPrinter() {
  LoadList();
  return state().printers->back();
}

const PrinterDescription& DefaultPrinter() {
  LoadList();
  const State& s = state();
  if (!s.defaultName.isEmpty()) {
    if (const PrinterDescription* d = FindExact(s.defaultName)) return *d;
  }
  // No system default: the first system queue would be a guess; the PDF
  // printer is always there.
  return s.printers->back();
}

// The exact pass runs over the whole list before case is ignored, so with queues "Laser" and
// "laser" the name "laser" finds the second one.
const PrinterDescription* FindPrinter(const QString& name) {
  LoadList();
  if (name.isEmpty()) return &DefaultPrinter();
  if (const PrinterDescription* d = FindExact(name)) return d;
  for (const PrinterDescription& d : *state().printers)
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

}  // namespace platform
