#include "platform/CupsPrinters.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

std::vector<PrinterDescription> CupsPrinters::SystemPrinters() const {
  std::vector<PrinterDescription> list;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    PrinterDescription d;
    d.name = info.printerName();
    d.makeAndModel = info.makeAndModel();
    d.location = info.location();
    d.defaultPageSize = info.defaultPageSize().isValid() ? info.defaultPageSize()
                                                         : QPageSize(QPageSize::A4);
    // The unprintable border comes from a printer on the queue, since
    // QPrinterInfo does not report it.
    QPrinter probe(info, QPrinter::HighResolution);
    probe.setPageSize(d.defaultPageSize);
    QPageLayout mm = probe.pageLayout();
    mm.setUnits(QPageLayout::Millimeter);
    d.minimumMarginsMm = mm.minimumMargins();
    list.push_back(d);
  }
  return list;
}

QString CupsPrinters::SystemDefaultName() const { return QPrinterInfo::defaultPrinterName(); }

SubmitOutcome CupsPrinters::Submit(const SubmitJob& job, const std::function<bool()>& stop) const {
  const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
  if (lp.isEmpty()) return {SubmitOutcome::Refused, QStringLiteral("lp: not installed")};
  QProcess proc;
  proc.start(lp, {QStringLiteral("-d"), job.queue, QStringLiteral("-n"), QString::number(job.copies),
                  QStringLiteral("-t"), job.title, QStringLiteral("--"), job.pdfFile});
  if (!proc.waitForStarted(5000)) return {SubmitOutcome::Refused, proc.errorString()};
  while (!proc.waitForFinished(50)) {
    if (proc.state() == QProcess::NotRunning) break;
    if (stop()) {
      proc.kill();
      proc.waitForFinished(2000);
      return {SubmitOutcome::NoAnswer, {}};
    }
  }
  if (proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0) return {SubmitOutcome::Submitted, {}};
  QString reason = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
  if (reason.isEmpty()) reason = QString::fromLocal8Bit(proc.readAllStandardOutput()).trimmed();
  return {SubmitOutcome::Refused, reason};
}

}  // namespace platform
