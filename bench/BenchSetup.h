// The round around a benchmark's command: users that answer at once, every
// member picked without the dialog, the PDF printer, and the round itself
// (its files and user installed, the data stopped at its end).
#pragma once

#include <QTemporaryDir>
#include <optional>
#include <string>

#include "BenchClub.h"
#include "platform/Files.h"
#include "platform/Ui.h"
#include "runtime/PrinterEnv.h"

namespace bench {

// A user who never keeps the benchmark waiting: the choosers are cancelled
// and the beep is silent. Each benchmark answers the boxes and dialogs.
class SilentUser : public platform::UiBackend {
 public:
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return std::nullopt; }
  void Beep(int, int) override {}
};

// Answers every box with OK, cancels every dialog and answers the save
// dialog with nextPath.
class SavingUser final : public SilentUser {
 public:
  std::string nextPath;
  int ShowBox(const platform::BoxRequest&) override { return platform::kIdOk; }
  int ShowModal(QDialog&) override;
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return nextPath; }
};

// Counts every question: where a benchmark asks nobody, a question means
// its set-up or its command failed. Boxes get the answer given.
class CountingUser final : public SilentUser {
 public:
  explicit CountingUser(int boxAnswer) : boxAnswer_(boxAnswer) {}
  int asked = 0;
  int ShowBox(const platform::BoxRequest&) override { return ++asked, boxAnswer_; }
  int ShowModal(QDialog&) override { return ++asked, 0; }
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return ++asked, std::nullopt; }

 private:
  int boxAnswer_;
};

// While it lives, every member pick list holds every member in key order
// and is taken as picked without showing its dialog.
class AllMembersPicked {
 public:
  AllMembersPicked();
  ~AllMembersPicked();
  AllMembersPicked(const AllMembersPicked&) = delete;
  AllMembersPicked& operator=(const AllMembersPicked&) = delete;
};

// The PDF printer with the report fonts Arial 14 bold, 10 and 8.
TPrinterEnv PdfEnv();
// Printed PDF files go to folder (UTF-8).
void SetPdfFolder(const std::string& folder);
// Reports print to the PDF printer in folder, with the default setting.
void PrintReportsToPdf(const std::string& folder);

// Installs the benchmark's files and user (none: the program's own) for
// one round.
void BeginRound(platform::FileSystem* files, platform::UiBackend* ui = nullptr);
// Closes the club and its data and stops the engine, as the program does at
// its end.
void StopData();
// Stops the data and takes the benchmark's files and user out again.
void EndRound();

// One round on a new private data folder whose files skip their flushes:
// installs them and the user (none: the program's own) at the start, and
// at the end stops the data and takes both out again.
class QuickRound {
 public:
  explicit QuickRound(platform::UiBackend* user = nullptr);
  ~QuickRound();
  QuickRound(const QuickRound&) = delete;
  QuickRound& operator=(const QuickRound&) = delete;
  // The data folder, in UTF-8.
  std::string Folder() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
  NoSyncFiles files_;
};

}  // namespace bench
