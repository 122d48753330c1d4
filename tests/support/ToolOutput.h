// Runs an installed command-line tool (pdftotext, pdfinfo) on a file a
// test wrote, to read the file back the way a user's viewer would.
#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The tool's standard output as UTF-8 text, empty when it could not run;
// a hanging tool is given up after 30 seconds.
QString RunTool(const QString& tool, const QStringList& args);

}  // namespace testsupport
