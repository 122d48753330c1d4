// The main window reaches the entry letters, the lists of competitions,
// the results exchange and the badge list: without data each says why it
// has nothing to print, the badge list asks for its members.
#include "clubforms/MainForm.h"
#include "platform/CodePage.h"
#include "reports/QxReportFrame.h"
#include "runtime/EMsg.h"
#include "sharedforms/EPick.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>

TEST(CompetitionReportMenu, ItemsRunTheirReports) {
  int picks = 0;
  InstallMedlPickFactory([&](QWidget*, std::string_view, bool, const MedlPickOptions&) {
    ++picks;
    return std::unique_ptr<TEPick>();
  });
  auto form = std::make_unique<TMainForm>();
  struct Case {
    const char* item;
    const char* message;  // nullptr: a member pick list was asked for
  } cases[] = {
      {"anmlningsbrev1", "Inga tävlingsinbjudningar inmatade!"},
      {"tbanmbrev", "Inga tävlingsinbjudningar inmatade!"},
      {"inbjudningar1", "Inga tävlingsinbjudningar inmatade!"},
      {"anmlningar1", "Inga tävlingsinbjudningar inmatade!"},
      {"resultat1", "Inga tävlingsinbjudningar inmatade!"},
      {"resutenh", "Inga tävlingsinbjudningar inmatade!"},
      {"mtagningutenh", nullptr},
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
