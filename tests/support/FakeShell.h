// Records what the program hands to other programs instead of doing it.
//
//   FakeShell shell;               // installed from here on
//   RunTheCommand();
//   EXPECT_EQ(shell.opened.size(), 1u);
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Shell.h"

class FakeShell final : public platform::ShellBackend {
 public:
  FakeShell() { platform::InstallShell(this); }
  ~FakeShell() override { platform::InstallShell(nullptr); }
  FakeShell(const FakeShell&) = delete;
  FakeShell& operator=(const FakeShell&) = delete;

  bool OpenUrl(const QUrl& url) override;
  bool StartDetached(const QString& program, const QStringList& arguments) override;
  std::optional<QByteArray> RunForOutput(const QString& program, const QStringList& arguments,
                                         int timeoutMs) override;

  std::vector<QUrl> opened;
  std::vector<std::pair<QString, QStringList>> started;
  std::vector<std::pair<QString, QStringList>> ran;
  // What a program run for its output prints, by its file name; a program
  // not listed fails.
  std::map<QString, QByteArray> outputs;
  bool succeed = true;  // what the calls report
};
