// A fake print system for tests. While a ScopedFakePrinters lives, the
// platform's printer list is its printers plus the PDF printer, jobs handed
// to a queue are recorded instead of printed, and the current printer starts
// over. The print system can also be made to never answer: its list or its
// hand-offs then block until the scope ends, as a frozen print server does.
// At the end the system's print system returns.
#pragma once

#include "platform/Printers.h"

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace testsupport {

// What the fake print system answers and what it was given. Shared with
// the worker threads that call it.
struct FakePrintSystem {
  struct Sent {
    platform::SubmitJob job;
    bool fileExisted = false;
  };

  bool hangList = false;    // the list never comes
  bool hangSubmit = false;  // hand-offs never answer
  platform::SubmitOutcome answer{platform::SubmitOutcome::Submitted, {}};

  int listCalls() const;
  std::vector<Sent> sent() const;
  // Lets every hanging call return (the scope does it at its end).
  void Release();

  // For the fake itself.
  void WaitIfHanging(bool hang);
  void Record(const platform::SubmitJob& job, bool existed);
  void CountList();

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  bool released_ = false;
  int listCalls_ = 0;
  std::vector<Sent> sent_;
};

class FakePrinters : public platform::PrinterSource {
 public:
  FakePrinters(std::vector<platform::PrinterDescription> printers, QString defaultName,
               std::shared_ptr<FakePrintSystem> system = std::make_shared<FakePrintSystem>())
      : printers_(std::move(printers)), default_(std::move(defaultName)), system_(std::move(system)) {}
  std::vector<platform::PrinterDescription> SystemPrinters() const override;
  QString SystemDefaultName() const override { return default_; }
  platform::SubmitOutcome Submit(const platform::SubmitJob& job, const std::function<bool()>& stop) const override;

 private:
  std::vector<platform::PrinterDescription> printers_;
  QString default_;
  std::shared_ptr<FakePrintSystem> system_;
};

class ScopedFakePrinters {
 public:
  // defaultName "" offers no system default: the PDF printer is the default.
  explicit ScopedFakePrinters(std::vector<platform::PrinterDescription> printers = {},
                              QString defaultName = {});
  ~ScopedFakePrinters();
  ScopedFakePrinters(const ScopedFakePrinters&) = delete;
  ScopedFakePrinters& operator=(const ScopedFakePrinters&) = delete;

  FakePrintSystem& System() { return *system_; }

 private:
  std::shared_ptr<FakePrintSystem> system_ = std::make_shared<FakePrintSystem>();
  platform::PrintSystemLimits limits_;
};

// A laser printer on a CUPS queue: A4, 600 dpi, a 4.2 mm border.
platform::PrinterDescription FakeLaser(const QString& name, const QString& location = {});

}  // namespace testsupport
