/*
 * Registers five routines under their names, each wrapped in a lambda taking an owner and a mode;
 * only PrintMedlLista and PrintAnmRapport pass the mode on, the other three drop it.
 */
#include "reports/QxReportMenu.h"

#include "clubforms/ReportHooks.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxMedlLista.h"

void InstallReportRoutines() {
  SetReportRoutine("PrintMedlLista", [](QWidget* owner, int mode) { PrintMedlLista(owner, mode); });
  SetReportRoutine("PrintAnmBlankett", [](QWidget* owner, int) { PrintAnmBlankett(owner); });
  SetReportRoutine("RenumberMedlLnr", [](QWidget* owner, int) { RenumberMedlLnr(owner); });
  SetReportRoutine("PrintKlasskontroll", [](QWidget* owner, int) { PrintKlasskontroll(owner); });
  SetReportRoutine("PrintAnmRapport", [](QWidget* owner, int mode) { PrintAnmRapport(owner, mode); });
}
