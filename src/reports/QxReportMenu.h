// Puts the printed reports of this layer behind the main window's report
// menu (see clubforms/ReportHooks.h). The program calls it once at start,
// before the main window takes commands.
#pragma once

void InstallReportRoutines();
