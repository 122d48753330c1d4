// A fixed list of system printers for tests. While a ScopedFakePrinters
// lives, the platform's printer list is its printers plus the PDF printer;
// the current printer starts over. At the end the system's list returns.
#pragma once

#include "platform/Printers.h"

#include <QString>
#include <vector>

namespace testsupport {

class FakePrinters : public platform::PrinterSource {
 public:
  FakePrinters(std::vector<platform::PrinterDescription> printers, QString defaultName)
      : printers_(std::move(printers)), default_(std::move(defaultName)) {}
  std::vector<platform::PrinterDescription> SystemPrinters() const override { return printers_; }
  QString SystemDefaultName() const override { return default_; }

 private:
  std::vector<platform::PrinterDescription> printers_;
  QString default_;
};

class ScopedFakePrinters {
 public:
  // defaultName "" offers no system default: the PDF printer is the default.
  explicit ScopedFakePrinters(std::vector<platform::PrinterDescription> printers = {},
                              QString defaultName = {});
  ~ScopedFakePrinters();
  ScopedFakePrinters(const ScopedFakePrinters&) = delete;
  ScopedFakePrinters& operator=(const ScopedFakePrinters&) = delete;
};

// A laser printer on a CUPS queue: A4, 600 dpi, a 4.2 mm border.
platform::PrinterDescription FakeLaser(const QString& name, const QString& location = {});

}  // namespace testsupport
