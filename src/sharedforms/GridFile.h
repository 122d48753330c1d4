// The file side of the grid exports: the save dialog, a byte-exact line
// writer and the frame every export runs in (progress window, closing
// message, a failed or cancelled export removed).
//
// Lines end in CR LF and are written as the bytes they hold (Windows-1252
// text, JPEG data), through the platform's file layer. The writer counts
// every byte it was given, so a position in the file is known without
// asking the file, and it stops at the first failed write: every later
// write does nothing and Close reports the failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

class QString;
class QWidget;

// The save dialog of the grid exports: starts in the configuration's export
// folder and stores the chosen folder back there. filter is the pattern
// list ("*.htm;*.html"), extension the default one without the point.
// nullopt when the dialog was cancelled.
std::optional<std::string> ChooseGridExportFile(QWidget* owner, std::string_view filter,
                                                std::string_view extension);

class TGridFileWriter {
 public:
  TGridFileWriter() = default;
  ~TGridFileWriter();
  TGridFileWriter(const TGridFileWriter&) = delete;
  TGridFileWriter& operator=(const TGridFileWriter&) = delete;

  // Creates (replaces) the file; false when it could not be created.
  bool Create(const std::string& w1252Name);
  // s and CR LF.
  void Line(std::string_view s);
  // s as it stands.
  void Raw(std::string_view s);
  // Bytes given so far: the position of the next byte in the file.
  std::uint64_t Position() const { return written_ + buffer_.size(); }
  std::int32_t Lines() const { return lines_; }
  bool Failed() const { return failed_; }
  // Writes what is buffered and closes; true when every write succeeded.
  bool Close();

 private:
  void Flush();

  platform::FileHandle handle_ = platform::kNoFile;
  std::string buffer_;
  std::uint64_t written_ = 0;
  std::int32_t lines_ = 0;
  bool failed_ = false;
};

// One export run: the progress window (five lines, with Cancel, the file
// name as caption) from Open to Finish, and the message line at the end.
class TGridExportRun {
 public:
  explicit TGridExportRun(QWidget* owner) : owner_(owner) {}
  ~TGridExportRun();
  TGridExportRun(const TGridExportRun&) = delete;
  TGridExportRun& operator=(const TGridExportRun&) = delete;

  // Creates the file; on failure the message line says so.
  bool Open(const std::string& w1252Name);
  TGridFileWriter& Out() { return out_; }
  // Shows row n of total in the progress window now and then; true while
  // the user has not cancelled.
  bool Progress(int n, int total);
  // Closes the file and reports on the message line: the line count and
  // the time taken, or why the file was removed. True when it was written.
  bool Finish();

 private:
  QWidget* owner_;
  TGridFileWriter out_;
  std::string name_;
  bool open_ = false;
  bool counter_ = false;
  bool cancelled_ = false;
  int timer_ = -1;
  std::int64_t lastShown_ = -1;
};

// The file name without its folder.
std::string FileNamePart(std::string_view path);
