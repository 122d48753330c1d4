// Test doubles around the report writer: a recording report dialog, a
// message hook that can press Cancel, and printer environments with chosen
// margins, fonts and columns.
#pragma once

#include "runtime/PrinterEnv.h"
#include "sharedforms/ERapportDlg.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct RapportDlgRecord {
  bool open = false;
  int created = 0;
  QWidget* owner = nullptr;
  std::string device, job, page, count, total;
  int progress = -1;
  int countUpdates = 0;  // how often the count was shown
  std::string status[5];
  std::function<void()> cancel;  // presses the dialog's Cancel
};

class FakeRapportDlg : public RapportDlgView {
 public:
  explicit FakeRapportDlg(std::shared_ptr<RapportDlgRecord> rec) : rec_(std::move(rec)) {}
  ~FakeRapportDlg() override { rec_->open = false; }
  void SetDevice(const std::string& t) override { rec_->device = t; }
  void SetJob(const std::string& t) override { rec_->job = t; }
  void SetPage(const std::string& t) override { rec_->page = t; }
  void SetCount(const std::string& c, const std::string& t) override {
    rec_->count = c;
    rec_->total = t;
    ++rec_->countUpdates;
  }
  void SetProgress(int p) override { rec_->progress = p; }
  void SetStatus(int line, const std::string& t) override {
    if (line >= 1 && line <= 5) rec_->status[line - 1] = t;
  }

 private:
  std::shared_ptr<RapportDlgRecord> rec_;
};

// Installs the recording dialog and a message hook for its lifetime. The hook
// counts its calls and presses Cancel at call number cancelAt (0: never).
class ScopedRapportDoubles {
 public:
  ScopedRapportDoubles();
  ~ScopedRapportDoubles();
  ScopedRapportDoubles(const ScopedRapportDoubles&) = delete;
  ScopedRapportDoubles& operator=(const ScopedRapportDoubles&) = delete;

  RapportDlgRecord& Dlg() { return *rec_; }
  int pumps = 0;
  int cancelAt = 0;

 private:
  std::shared_ptr<RapportDlgRecord> rec_;
};

struct TestEnvParams {
  int units = 0;  // 0 none, 2540 hundredths of a millimetre, 1000 thousandths of an inch
  int left = 0, top = 0, right = 0, bottom = 0;
  int quality = 600;  // device-mode print quality
  int columns = 1;
  int sizeB = 14, sizeN = 10, sizeS = 8;
};

// An environment for the PDF printer with the given page set-up, fonts
// (Arial, bold) and report columns.
TPrinterEnv MakeTestEnv(const TestEnvParams& params);

}  // namespace testsupport
