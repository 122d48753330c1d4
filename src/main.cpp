// The program block lives in clubforms; main() installs the routines of the
// layer above it (the printed reports) and hands over.
#include "clubforms/Medlvemo.h"
#include "reports/QxReportMenu.h"

int main(int argc, char** argv) {
  InstallReportRoutines();
  return MedlvemoMain(argc, argv);
}
