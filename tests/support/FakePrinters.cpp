#include "support/FakePrinters.h"

#include <QFile>

namespace testsupport {

int FakePrintSystem::listCalls() const {
  std::lock_guard lock(m_);
  return listCalls_;
}

std::vector<FakePrintSystem::Sent> FakePrintSystem::sent() const {
  std::lock_guard lock(m_);
  return sent_;
}

void FakePrintSystem::Release() {
  {
    std::lock_guard lock(m_);
    released_ = true;
  }
  cv_.notify_all();
}

void FakePrintSystem::WaitIfHanging(bool hang) {
  if (!hang) return;
  std::unique_lock lock(m_);
  cv_.wait(lock, [this] { return released_; });
}

void FakePrintSystem::Record(const platform::SubmitJob& job, bool existed) {
  std::lock_guard lock(m_);
  sent_.push_back({job, existed});
}

void FakePrintSystem::CountList() {
  std::lock_guard lock(m_);
  ++listCalls_;
}

std::vector<platform::PrinterDescription> FakePrinters::SystemPrinters() const {
  system_->CountList();
  system_->WaitIfHanging(system_->hangList);
  return printers_;
}

platform::SubmitOutcome FakePrinters::Submit(const platform::SubmitJob& job,
                                             const std::function<bool()>&) const {
  system_->Record(job, QFile::exists(job.pdfFile));
  system_->WaitIfHanging(system_->hangSubmit);
  return system_->answer;
}

ScopedFakePrinters::ScopedFakePrinters(std::vector<platform::PrinterDescription> printers,
                                       QString defaultName)
    : limits_(platform::CurrentPrintSystemLimits()) {
  platform::InstallPrinterSource(
      std::make_unique<FakePrinters>(std::move(printers), std::move(defaultName), system_));
}

ScopedFakePrinters::~ScopedFakePrinters() {
  system_->Release();
  platform::InstallPrinterSource(nullptr);
  platform::SetPrintSystemLimits(limits_);
}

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
