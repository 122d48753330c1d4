#include "support/FakeShell.h"

#include <QFileInfo>

bool FakeShell::OpenUrl(const QUrl& url) {
  opened.push_back(url);
  return succeed;
}

bool FakeShell::StartDetached(const QString& program, const QStringList& arguments) {
  started.emplace_back(program, arguments);
  return succeed;
}

std::optional<QByteArray> FakeShell::RunForOutput(const QString& program, const QStringList& arguments, int) {
  ran.emplace_back(program, arguments);
  const auto it = outputs.find(QFileInfo(program).fileName());
  if (it == outputs.end()) return std::nullopt;
  return it->second;
}
