// The report dialog must stay answerable when a report runs inside the loop
// of a progress window, which takes all input of the program while it is
// open.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/Ui.h"
#include "sharedforms/ERapportDlg.h"

namespace {

TEST(RapportDlg, InsideAProgressLoopItTakesInputAboveTheProgressWindow) {
  QWidget owner;
  {
    TrapportDlg alone(&owner, [] {});
    EXPECT_EQ(alone.windowModality(), Qt::NonModal);
    EXPECT_EQ(alone.parent(), nullptr);
  }
  QWidget progress;
  platform::RegisterProgressWindow(&progress);
  {
    TrapportDlg inner(&owner, [] {});
    EXPECT_EQ(inner.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(platform::TopProgressWindow(), &inner);
  }
  EXPECT_EQ(platform::TopProgressWindow(), &progress);
  platform::UnregisterProgressWindow(&progress);
}

}  // namespace
