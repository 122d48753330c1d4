// The main window opens the giro and label registers from the registers
// menu and runs the label and giro reports from the report menu.
#include <QAction>
#include <gtest/gtest.h>
#include <memory>

#include "clubforms/MainForm.h"
#include "platform/CodePage.h"
#include "reports/QxReportFrame.h"
#include "runtime/EMsg.h"
#include "sharedforms/EPick.h"
#include "sharedforms/VemoMainForm.h"

TEST(GiroLabelMenu, RegistersAndReportsAreWired) {
  auto form = std::make_unique<TMainForm>();
  EXPECT_TRUE(TVemoMainForm::ShowGiroRegister);
  EXPECT_TRUE(TVemoMainForm::ShowEtikettRegister);
  int picks = 0;
  InstallMedlPickFactory([&](QWidget*, std::string_view, bool, const MedlPickOptions&) {
    ++picks;
    return std::unique_ptr<TEPick>();
  });
  for (const char* item : {"etiketter1", "giromedlemsavgifter1", "etiketter2", "girotvling1", "giromedlem1"}) {
    SCOPED_TRACE(item);
    MyMsg.clear();
    ASSERT_NE(form->Item(item), nullptr);
    form->Item(item)->setEnabled(true);
    form->Item(item)->trigger();
    EXPECT_NE(MyMsg.str(), NotBuiltText());
  }
  EXPECT_EQ(picks, 2) << "the member labels and the member-fee giro ask for members";
  form.reset();
  InstallMedlPickFactory({});
}
