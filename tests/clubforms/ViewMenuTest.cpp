// The main window's view items open grid windows that stay open beside it,
// and closing the main window closes them with it.
#include "clubforms/MainForm.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "reports/QxReportFrame.h"
#include "runtime/EMsg.h"
#include "sharedforms/EPick.h"
#include "sharedforms/GridForm.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A confirmed pick whose only member can no longer be read: the view shows
// its headings and nothing more.
class GonePick final : public TEPick {
 public:
  GonePick() {
    AddPickItem("borta", 4711);
    OkExecute = true;
  }
  std::string FormPickStr() override { return {}; }
  void FixtSelect(FixtRtnTypes, std::string_view, std::int32_t&, bool& exst, bool& end) override {
    exst = false;
    end = true;
  }
  std::int32_t GetPickData(int) override { return -1; }
};

TEST(ViewMenu, ViewsStayOpenBesideTheMainWindowAndCloseWithIt) {
  InstallMedlPickFactory([](QWidget*, std::string_view, bool, const MedlPickOptions&) {
    return std::unique_ptr<TEPick>(new GonePick);
  });
  auto form = std::make_unique<TMainForm>();
  form->show();
  std::vector<QPointer<QWidget>> views;
  for (const char* item : {"medlemslista2", "mrkestagning2"}) {
    SCOPED_TRACE(item);
    ASSERT_NE(form->Item(item), nullptr);
    form->Item(item)->setEnabled(true);
    form->Item(item)->trigger();
    ASSERT_NE(NewestGrid(), nullptr);
    EXPECT_TRUE(NewestGrid()->isVisible());
    EXPECT_EQ(NewestGrid()->parentWidget(), form.get());
    EXPECT_NE(MyMsg.str(), NotBuiltText());
    views.emplace_back(NewestGrid());
  }
  EXPECT_EQ(platform::ModelessWindows().size(), 2u);
  // The competition items refuse without a season, on the message line.
  for (const char* item : {"inbjudningar2", "anmlningar2", "resultat2"}) {
    MyMsg.clear();
    form->Item(item)->setEnabled(true);
    form->Item(item)->trigger();
    EXPECT_EQ(MyMsg.str(), W("Inga tävlingsinbjudningar inmatade!")) << item;
  }
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const QPointer<QWidget>& v : views) EXPECT_TRUE(v.isNull());
  EXPECT_TRUE(platform::ModelessWindows().empty());
  form.reset();
  InstallMedlPickFactory({});
}

}  // namespace
