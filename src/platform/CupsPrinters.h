// The system's print queues and the hand-off of jobs to them, through the
// print support library and lp. Every call may block as long as the print
// server makes it wait: the printer list (Printers.h) runs them only on
// worker threads, within its limits.
#pragma once

#include "platform/Printers.h"

namespace platform {

class CupsPrinters final : public PrinterSource {
 public:
  std::vector<PrinterDescription> SystemPrinters() const override;
  QString SystemDefaultName() const override;
  // Runs lp with an argument list (never a shell): the queue, the copies and
  // the title as separate arguments and "--" before the file. lp is killed
  // when stop() turns true before it ends.
  SubmitOutcome Submit(const SubmitJob& job, const std::function<bool()>& stop) const override;
};

}  // namespace platform
