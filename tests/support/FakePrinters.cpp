/*
 * Hands the platform a fixed printer source and takes it away again with nullptr. The platform
 * owns the source, so the scope object holds nothing itself. Scopes do not nest: the end of an
 * inner one also ends the outer one's list.
 */
#include "support/FakePrinters.h"

namespace testsupport {

ScopedFakePrinters::ScopedFakePrinters(std::vector<platform::PrinterDescription> printers,
                                       QString defaultName) {
  platform::InstallPrinterSource(
      std::make_unique<FakePrinters>(std::move(printers), std::move(defaultName)));
}

ScopedFakePrinters::~ScopedFakePrinters() { platform::InstallPrinterSource(nullptr); }

platform::PrinterDescription FakeLaser(const QString& name, const QString& location) {
  platform::PrinterDescription d;
  d.name = name;
  d.makeAndModel = QStringLiteral("Generic PCL Laser Printer");
  d.location = location;
  d.defaultPageSize = QPageSize(QPageSize::A4);
  d.minimumMarginsMm = QMarginsF(4.2, 4.2, 4.2, 4.2);
  d.resolution = 600;
  return d;
}

}  // namespace testsupport
