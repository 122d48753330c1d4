// Records what the program hands to other programs instead of doing it.
//
//   FakeShell shell;               // installed from here on
//   RunTheCommand();
//   EXPECT_EQ(shell.opened.size(), 1u);
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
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

  std::vector<QUrl> opened;
  std::vector<std::pair<QString, QStringList>> started;
  bool succeed = true;  // what the calls report
};
