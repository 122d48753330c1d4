// The progress window: its lines, the stack of four, Cancel, Esc and
// close, and what it does to its owner and the cursor.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <stdexcept>

#include "platform/Ui.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/OvkTypes.h"
#include "support/UiScript.h"

namespace {

// The counter levels and the screen cursor outlive a single test, so TearDown closes whatever is
// still open. Its checks then apply to each test here: once all levels are closed, the owner must
// be enabled again and no cursor may be left set.
class CountFormTest : public ::testing::Test {
 protected:
  void SetUp() override { owner.show(); }
  void TearDown() override {
    while (CounterDepth() > 0) CloseCounter();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(ScreenCursor(), kNoScreenCursor);
  }
  QWidget owner;
};

TEST_F(CountFormTest, OneLineWindowAndTheLineOfEachNumber) {
  OpenCounterNoCancel(&owner, 3, "Konverterar");
  TCountForm* form = TopCounter();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->VisibleLines(), 1);
  // With one of eight lines visible, the height is 300 less one line pitch for each of the seven
  // hidden lines.
  EXPECT_EQ(form->height(), 300 - 7 * TCountForm::kLinePitch);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Konverterar"));
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->cancelbtn->isVisible());

  struct Case {
    int n;
    int line;
  };
  const Case cases[] = {{2, 1}, {9, 8}, {10, 1}, {17, 8}, {1, 1}, {0, 1}, {-7, 1}, {-20, 1}};
  for (const Case& c : cases) {
    const std::string text = "rad " + std::to_string(c.n);
    CounterText(c.n, text);
    EXPECT_EQ(form->LineText(c.line), text) << c.n;
  }
}

TEST_F(CountFormTest, LineCountIsClampedToOneToEight) {
  // The window shows two lines fewer than the number asked for, kept within 1 to 8: 6 gives 4, 10
  // gives 8, and 40 stays at 8.
  const std::pair<int, int> cases[] = {{3, 1}, {0, 1}, {-5, 1}, {6, 4}, {10, 8}, {40, 8}};
  for (auto [n, lines] : cases) {
    OpenCounterCancel(&owner, n, "x");
    ASSERT_NE(TopCounter(), nullptr);
    EXPECT_EQ(TopCounter()->VisibleLines(), lines) << n;
    // Without this close the fifth of the six cases would get no window, as only four levels have
    // one.
    CloseCounter();
  }
}

TEST_F(CountFormTest, OutermostWindowDisablesItsOwnerAndShowsTheHourglass) {
  OpenCounterNoCancel(&owner, 4, "Yttre");
  TCountForm* outer = TopCounter();
  EXPECT_FALSE(owner.isEnabled());
  EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
  // Its own window, application-modal, and not disabled with the owner.
  EXPECT_EQ(outer->parentWidget(), nullptr);
  EXPECT_EQ(outer->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(QApplication::activeModalWidget(), outer);
  EXPECT_TRUE(outer->isEnabled());
  OpenCounterCancel(&owner, 4, "Inre");
  // The owner is disabled while counting, so a message box has to hang on the topmost progress
  // window to be usable.
  EXPECT_EQ(platform::BoxParent(&owner), TopCounter());
  CloseCounter();
  EXPECT_FALSE(owner.isEnabled());  // only the outermost close gives it back
  EXPECT_EQ(platform::BoxParent(&owner), outer);
  CloseCounter();
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_EQ(ScreenCursor(), kNoScreenCursor);
  EXPECT_EQ(platform::BoxParent(&owner), &owner);
}

TEST_F(CountFormTest, FourWindowsAtMostAndDepthNeverBelowZero) {
  // The titles are Windows-1252, where E5 is å; the window title is compared as Unicode further
  // down.
  for (int i = 1; i <= 5; ++i) OpenCounterNoCancel(&owner, 3, "niv\xE5" + std::to_string(i));
  EXPECT_EQ(CounterDepth(), 5);
  // The fifth level is counted but has no window, and TopCounter does not fall back to the fourth.
  EXPECT_EQ(TopCounter(), nullptr);
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                          [](QWidget* w) { return qobject_cast<TCountForm*>(w) != nullptr; }),
            4);
  CloseCounter();  // the fifth level had no window
  ASSERT_NE(TopCounter(), nullptr);
  EXPECT_EQ(TopCounter()->windowTitle(), QString::fromUtf8("nivå4"));
  for (int i = 0; i < 4; ++i) CloseCounter();
  EXPECT_EQ(CounterDepth(), 0);
  EXPECT_TRUE(owner.isEnabled());

  CloseCounter();  // nothing open: stays at 0
  CounterText(2, "ingen");
  EXPECT_EQ(CounterDepth(), 0);
  // Had the surplus close taken the depth to -1, this window would open at level 0 and not count
  // as the outermost.
  OpenCounterNoCancel(&owner, 3, "efter");  // still the outermost window
  EXPECT_EQ(CounterDepth(), 1);
  EXPECT_FALSE(owner.isEnabled());
}

TEST_F(CountFormTest, WithoutOwnerOnlyTheLevelCounts) {
  OpenCounterNoCancel(nullptr, 3, "x");
  EXPECT_EQ(CounterDepth(), 1);
  EXPECT_EQ(TopCounter(), nullptr);
  EXPECT_EQ(ScreenCursor(), kNoScreenCursor);
  // Text sent to a level without a window must simply be dropped.
  CounterText(2, "x");
  CloseCounter();
  EXPECT_EQ(CounterDepth(), 0);
}

TEST_F(CountFormTest, CancelClickedDuringTheLoopStopsIt) {
  OpenCounterCancel(&owner, 3, "Import");
  TCountForm* form = TopCounter();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->cancelbtn->isVisible());
  EXPECT_EQ(ScreenCursor(), kNoScreenCursor);  // with Cancel no hourglass
  QTimer::singleShot(20, form->cancelbtn, &QPushButton::click);
  // Events run at most every 50 ms: the loop goes on until the click lands.
  QElapsedTimer running;
  running.start();
  for (int done = 0; running.elapsed() < 5000 && !CounterAborted(); ++done)
    CounterText(2, "post " + std::to_string(done));
  ASSERT_TRUE(CounterAborted());
  EXPECT_TRUE(form->AbortedCounter());
  const std::string shown = form->LineText(1);
  CounterText(2, "efter avbryt");
  EXPECT_EQ(form->LineText(1), shown);
  CloseCounter();
  EXPECT_TRUE(CounterAborted());  // until the next window opens
  OpenCounterNoCancel(&owner, 3, "ny");
  EXPECT_FALSE(CounterAborted());
}

TEST_F(CountFormTest, EscAndCloseAreCancelOnlyWhenThereIsACancelButton) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    OpenCounter(&owner, cancel, 3, "x");
    TCountForm* form = TopCounter();
    QTest::keyClick(form, Qt::Key_Escape);
    // Neither Esc nor close takes the window away, with or without a Cancel button. At most they
    // set the abort flag, and the caller closes the counter.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(CounterAborted(), cancel);
    CloseCounter();
    // A new window clears the flag that Esc may have set, so the check after close() sees only the
    // effect of close().
    OpenCounter(&owner, cancel, 3, "x");
    form = TopCounter();
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(CounterAborted(), cancel);
    CloseCounter();
  }
}

TEST_F(CountFormTest, BoxDuringTheLoopIsAnsweredThroughTheProgressWindow) {
  UiScript script;
  script.box(201, idOk);
  OpenCounterNoCancel(&owner, 3, "x");
  EXPECT_EQ(ShowMsg(201, "notis"), idOk);
  CloseCounter();
}

TEST_F(CountFormTest, OemLettersAreRepaired) {
  OpenCounterNoCancel(&owner, 3, "x");
  CounterText(2, "Fr\x94ken");
  EXPECT_EQ(TopCounter()->LineText(1), "Fr\xF6ken");
  // LineText keeps Windows-1252 bytes and counts lines from 1, while countW holds the labels with
  // Unicode text and counts from 0.
  EXPECT_EQ(TopCounter()->countW[0]->text(), QString::fromUtf8("Fröken"));
}

TEST_F(CountFormTest, ScopeClosesOnEveryWayOut) {
  try {
    CounterScope scope(&owner, false, 3, "x");
    EXPECT_FALSE(owner.isEnabled());
    // Leaves the block without a Close call, so only the destructor of scope can bring the depth
    // back to 0.
    throw std::runtime_error("avbrott");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(CounterDepth(), 0);
  EXPECT_TRUE(owner.isEnabled());
  CounterScope early(&owner, true, 3, "y");
  early.Close();
  // A second Close must do nothing, and so must the destructor at the end of the test.
  early.Close();
  EXPECT_EQ(CounterDepth(), 0);
}

}  // namespace
