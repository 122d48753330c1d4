// The report routines that the main window's report menu runs.
//
// The printed reports live in the reports layer, above the main window, so
// the window cannot call them directly: the reports layer installs each
// routine here under its name at program start, and a menu handler runs it
// by that name. A routine that is not installed leaves its command "not
// built".
#pragma once

#include <functional>
#include <string_view>

class QWidget;

// owner: the window disabled while the report runs; mode: the report's
// variant (0 when it has none).
using ReportRoutine = std::function<void(QWidget* owner, int mode)>;

// Installs (or, with an empty routine, removes) the routine of that name.
void SetReportRoutine(std::string_view name, ReportRoutine routine);
// Runs the routine of that name; false when none is installed.
bool RunReportRoutine(std::string_view name, QWidget* owner, int mode);
