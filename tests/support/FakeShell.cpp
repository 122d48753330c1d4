/*
 * Notes each request in order and answers with whatever succeed holds.
 */
#include "support/FakeShell.h"

bool FakeShell::OpenUrl(const QUrl& url) {
  opened.push_back(url);
  return succeed;
}

bool FakeShell::StartDetached(const QString& program, const QStringList& arguments) {
  started.emplace_back(program, arguments);
  return succeed;
}
