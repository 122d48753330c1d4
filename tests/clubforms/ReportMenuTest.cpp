// The main window's report menu reaches the printed reports.
#include "clubforms/MainForm.h"
#include "reports/QxReportFrame.h"
#include "platform/CodePage.h"
#include "runtime/EMsg.h"
#include "sharedforms/EPick.h"
#include "sharedforms/VemoMainForm.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>

// The main window's report items run their reports: each either asks for
// its pick list or says why it has nothing to print.
TEST(ReportMenu, ItemsRunTheirReports) {
  int picks = 0;
  InstallMedlPickFactory([&](QWidget*, std::string_view, bool, const MedlPickOptions&) {
    ++picks;
    return std::unique_ptr<TEPick>();
  });
  auto form = std::make_unique<TMainForm>();
  struct Case {
    const char* item;
    const char* message;  // after the item ran; nullptr: a pick list was asked for
  } cases[] = {
      {"klasskontroll1", "Inga aktiva medlemmar inmatade!"},
      {"fanmrapport", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"antalanmlningar1", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"statistikanmlningar1", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"allauppgifter1", nullptr},
      {"viktigauppgifter1", nullptr},
      {"anmlningsblankett1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    MyMsg.clear();
    const int before = picks;
    ASSERT_NE(form->Item(c.item), nullptr);
    form->Item(c.item)->setEnabled(true);  // the menu state disables them without data
    form->Item(c.item)->trigger();
    if (c.message)
      EXPECT_EQ(MyMsg.str(), W(c.message));
    else
      EXPECT_EQ(picks, before + 1);
    EXPECT_NE(MyMsg.str(), NotBuiltText());
  }
  form.reset();
  InstallMedlPickFactory({});
}
