#include "sharedforms/GridFile.h"

#include <QString>

#include "platform/CodePage.h"
#include "platform/Throttle.h"
#include "platform/Ui.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/FileDlgs.h"

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

}  // namespace

std::string FileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> ChooseGridExportFile(QWidget* owner, std::string_view filter,
                                                std::string_view extension) {
  std::string name = ExportDirText();
  if (!SelectSaveFileName(owner, name, "import/export|" + std::string(filter), extension) || name.empty())
    return std::nullopt;
  SetExportDir(FolderPart(name));
  return name;
}

// ---- the writer

TGridFileWriter::~TGridFileWriter() {
  if (handle_ != platform::kNoFile) Close();
}

bool TGridFileWriter::Create(const std::string& w1252Name) {
  failed_ = platform::Files().Create(w1252Name, handle_) != platform::kFileOk;
  if (failed_) handle_ = platform::kNoFile;
  return !failed_;
}

void TGridFileWriter::Line(std::string_view s) {
  Raw(s);
  Raw("\r\n");
  lines_ += 1;
}

void TGridFileWriter::Raw(std::string_view s) {
  if (failed_) return;
  buffer_.append(s);
  if (buffer_.size() >= kFlushAt) Flush();
}

void TGridFileWriter::Flush() {
  if (failed_ || buffer_.empty() || handle_ == platform::kNoFile) return;
  std::size_t done = 0;
  const int rc = platform::Files().WriteAt(handle_, written_, buffer_.data(), buffer_.size(), done);
  if (rc != platform::kFileOk || done != buffer_.size()) failed_ = true;
  written_ += done;
  buffer_.clear();
}

bool TGridFileWriter::Close() {
  if (handle_ == platform::kNoFile) return false;
  Flush();
  if (platform::Files().Close(handle_) != platform::kFileOk) failed_ = true;
  handle_ = platform::kNoFile;
  return !failed_;
}

// ---- the run

TGridExportRun::~TGridExportRun() {
  if (open_) Finish();
}

bool TGridExportRun::Open(const std::string& w1252Name) {
  name_ = w1252Name;
  timer_ = StartTimer();
  open_ = out_.Create(w1252Name);
  if (!open_) {
    StopTimerStr(4);
    MyMsg = "Kan ej " + W("öppna/skapa") + " ixportfilen \"" + w1252Name + "\"";
    ErrorMsg(1);
    return false;
  }
  OpenCounterCancel(owner_, 5, w1252Name);
  counter_ = true;
  return true;
}

bool TGridExportRun::Progress(int n, int total) {
  if (!counter_) return true;
  // The window is told at most every 25 ms: a long table is written
  // faster than it can be shown, and Cancel is still seen in time.
  static platform::Throttle shown(std::chrono::milliseconds(25));
  if (shown.Due() || n == total)
    CounterText(2, "Export: " + IntToStrW(n, 4) + " [" + IntToStrW(total, 4) + "]");
  if (CounterAborted()) cancelled_ = true;
  return !cancelled_;
}

bool TGridExportRun::Finish() {
  if (!open_) return false;
  open_ = false;
  if (counter_) {
    counter_ = false;
    CloseCounter();
  }
  const bool written = out_.Close() && !cancelled_;
  const std::string elapsed = StopTimerStr(4);
  if (written) {
    MyMsg = "Import/export av " + IntToStrW(out_.Lines(), 4) + " rader " + elapsed;
  } else {
    // A file cut off by a failed write or a cancel is of no use to anyone.
    platform::Files().Delete(name_);
    MyMsg = (cancelled_ ? W("Exporten avbröts") : W("Kan ej skriva filen")) + ", \"" + name_ + "\" " +
            W("är borttagen");
  }
  return written;
}
