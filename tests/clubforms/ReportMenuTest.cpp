// The main window's report menu reaches the printed reports.
#include "ReportItems.h"

#include <gtest/gtest.h>

// The main window's report items run their reports: each either asks for
// its pick list or says why it has nothing to print.
TEST(ReportMenu, ItemsRunTheirReports) {
  ExpectReportItemsRun({
      {"klasskontroll1", "Inga aktiva medlemmar inmatade!"},
      {"fanmrapport", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"antalanmlningar1", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"statistikanmlningar1", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"allauppgifter1", nullptr},
      {"viktigauppgifter1", nullptr},
      {"anmlningsblankett1", nullptr},
  });
}
