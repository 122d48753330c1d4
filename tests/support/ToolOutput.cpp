/*
 * Starts the tool, blocks until it exits or time runs out, then decodes its output.
 */
#include "support/ToolOutput.h"

#include <QProcess>

namespace testsupport {

QString RunTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace testsupport
