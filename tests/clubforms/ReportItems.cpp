#include "ReportItems.h"

#include "clubforms/MainForm.h"
#include "platform/CodePage.h"
#include "reports/QxReportFrame.h"
#include "runtime/EMsg.h"
#include "sharedforms/EPick.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>

void ExpectReportItemsRun(std::initializer_list<ReportItemCase> cases) {
  int picks = 0;
  InstallMedlPickFactory([&](QWidget*, std::string_view, bool, const MedlPickOptions&) {
    ++picks;
    return std::unique_ptr<TEPick>();
  });
  auto form = std::make_unique<TMainForm>();
  for (const ReportItemCase& c : cases) {
    SCOPED_TRACE(c.item);
    MyMsg.clear();
    const int before = picks;
    ASSERT_NE(form->Item(c.item), nullptr);
    form->Item(c.item)->setEnabled(true);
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
