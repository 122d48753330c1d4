// The main window reaches the entry letters, the lists of competitions,
// the results exchange and the badge list: without data each says why it
// has nothing to print, the badge list asks for its members.
#include "ReportItems.h"

#include <gtest/gtest.h>

TEST(CompetitionReportMenu, ItemsRunTheirReports) {
  ExpectReportItemsRun({
      {"anmlningsbrev1", "Inga tävlingsinbjudningar inmatade!"},
      {"tbanmbrev", "Inga tävlingsinbjudningar inmatade!"},
      {"inbjudningar1", "Inga tävlingsinbjudningar inmatade!"},
      {"anmlningar1", "Inga tävlingsinbjudningar inmatade!"},
      {"resultat1", "Inga tävlingsinbjudningar inmatade!"},
      {"resutenh", "Inga tävlingsinbjudningar inmatade!"},
      {"mtagningutenh", nullptr},
  });
}
