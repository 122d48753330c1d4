// The box, dialog and chooser seam, and the script that answers it.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/Translation.h"
#include "platform/Ui.h"
#include "support/UiScript.h"

namespace {

using platform::BoxButtons;
using platform::BoxIcon;

TEST(UiClassBox, EachClassAsksItsOwnBox) {
  struct Case {
    int boxClass;
    const char* title;
    BoxButtons buttons;
    BoxIcon icon;
    int answer;
  };
  const Case cases[] = {
      {1, "??", BoxButtons::YesNo, BoxIcon::Question, platform::kIdNo},
      {2, "info", BoxButtons::Ok, BoxIcon::Exclamation, platform::kIdOk},
      {3, "error", BoxButtons::AbortRetryIgnore, BoxIcon::None, platform::kIdRetry},
      {7, "info", BoxButtons::Ok, BoxIcon::Exclamation, platform::kIdOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxClass);
    UiScript script;
    // The answer is queued before the box is asked for. The text needs to match only in part:
    // "fråga" is found in "en fråga".
    script.boxWithText("fr\xC3\xA5ga", c.answer, c.title);
    EXPECT_EQ(platform::ClassBox(c.boxClass, QString::fromUtf8("en fr\xC3\xA5ga"), c.boxClass * 100 + 1),
              c.answer);
    script.finish();
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].buttons, c.buttons);
    EXPECT_EQ(script.boxes()[0].icon, c.icon);
    // Each case has its own message number, 101 for class 1 and 701 for class 7, so a number that
    // was lost or mixed up would show.
    EXPECT_EQ(script.boxes()[0].number, c.boxClass * 100 + 1);
  }
}

TEST(UiClassBox, ClassZeroShowsNothingAndAnswersOk) {
  UiScript script;  // any box would fail the test
  EXPECT_EQ(platform::ClassBox(0, QStringLiteral("x")), platform::kIdOk);
  EXPECT_EQ(platform::ClassBox(-1, QStringLiteral("x")), platform::kIdOk);
  EXPECT_TRUE(script.boxes().empty());
}

TEST(UiClassBox, AnswersOutsideTheSixButtonsAreNoAnswer) {
  UiScript script;
  // The steps are used up in the order they were added. 2 is a known button number and passes
  // through even on a Yes/No box, while 9 and -1 come back as kIdNone.
  script.anyBox(2).anyBox(9).anyBox(-1);
  EXPECT_EQ(platform::ClassBox(1, QStringLiteral("?")), platform::kIdCancel);
  EXPECT_EQ(platform::ClassBox(1, QStringLiteral("?")), platform::kIdNone);
  EXPECT_EQ(platform::ClassBox(1, QStringLiteral("?")), platform::kIdNone);
}

// The real Qt box: the pressed button's number, and 0 when the box ends
// without a button. A watchdog ends a box the test failed to answer.
int RunRealBox(BoxButtons buttons, std::function<void(QMessageBox&)> answer) {
  // Without an installed seam the call below shows a real Qt box.
  platform::InstallUi(nullptr);
  bool answered = false;
  // MessageBox blocks, so the answer is scheduled beforehand. The timer can fire only once the box
  // runs its own event loop, and by then the box is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves only this lambda. The flag then stays false, and the check after the
    // box reports it.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    // Plain text matters because the message has markup in it, which must be shown as written.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    answered = true;
    answer(*box);
  });
  // Ending the box lets MessageBox return, so an unanswered box fails the test and does not hang
  // it. The lambda captures nothing, since it can fire after this function has returned.
  QTimer::singleShot(5000, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
  });
  const int result = platform::MessageBox(QStringLiteral("<b>text</b>"), QStringLiteral("t"), buttons);
  EXPECT_TRUE(answered);
  return result;
}

// The real file and folder choosers name both their buttons in Swedish.
TEST(UiRealChooser, BothButtonsSpeakSwedish) {
  struct Case {
    platform::ChooserKind kind;
    QStringList buttons;
  };
  const Case cases[] = {
      {platform::ChooserKind::OpenFile, {QString::fromUtf8("\xC3\x96ppna"), "Avbryt"}},
      {platform::ChooserKind::SaveFile, {"Spara", "Avbryt"}},
      {platform::ChooserKind::Folder, {QString::fromUtf8("V\xC3\xA4lj"), "Avbryt"}},
  };
  platform::UiBackend* previous = &platform::CurrentUi();
  platform::InstallUi(nullptr);
  for (const Case& c : cases) {
    QStringList shown;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons()) shown << b->text();
      dialog->reject();
    });
    QTimer::singleShot(5000, [] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    platform::ChooserRequest request;
    request.kind = c.kind;
    EXPECT_EQ(platform::Choose(request), std::nullopt);
    shown.sort();
    QStringList expected = c.buttons;
    expected.sort();
    EXPECT_EQ(shown, expected) << static_cast<int>(c.kind);
  }
  platform::InstallUi(previous);
}

TEST(UiRealBox, MapsQtButtonsToButtonNumbers) {
  struct Case {
    BoxButtons buttons;
    QMessageBox::StandardButton press;
    int expected;
  };
  const Case cases[] = {
      {BoxButtons::YesNo, QMessageBox::Yes, platform::kIdYes},
      {BoxButtons::YesNo, QMessageBox::No, platform::kIdNo},
      {BoxButtons::Ok, QMessageBox::Ok, platform::kIdOk},
      {BoxButtons::AbortRetryIgnore, QMessageBox::Abort, platform::kIdAbort},
      {BoxButtons::AbortRetryIgnore, QMessageBox::Retry, platform::kIdRetry},
      {BoxButtons::AbortRetryIgnore, QMessageBox::Ignore, platform::kIdIgnore},
      {BoxButtons::OkCancel, QMessageBox::Cancel, platform::kIdCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The button itself is clicked, so the box learns which button ended it, just as with a user's
    // click.
    EXPECT_EQ(RunRealBox(c.buttons, [&](QMessageBox& box) { box.button(c.press)->click(); }), c.expected);
  }
}

TEST(UiRealBox, ClosedWithoutAButtonIsNoAnswer) {
  // done ends the box with the code of Yes but without a clicked button. The answer must therefore
  // come from the button pressed, not from the result code of the box.
  EXPECT_EQ(RunRealBox(BoxButtons::YesNo, [](QMessageBox& box) { box.done(QMessageBox::Yes); }),
            platform::kIdNone);
}

// The buttons speak Swedish with and without Qt's translation loaded.
TEST(UiRealBox, ButtonsSpeakSwedish) {
  struct Case {
    BoxButtons buttons;
    std::vector<std::pair<QMessageBox::StandardButton, QString>> texts;
  };
  const Case cases[] = {
      {BoxButtons::YesNo, {{QMessageBox::Yes, "Ja"}, {QMessageBox::No, "Nej"}}},
      {BoxButtons::RetryCancel,
       {{QMessageBox::Retry, QString::fromUtf8("F\xC3\xB6rs\xC3\xB6k igen")}, {QMessageBox::Cancel, "Avbryt"}}},
      {BoxButtons::AbortRetryIgnore,
       {{QMessageBox::Abort, "Avbryt"},
        {QMessageBox::Retry, QString::fromUtf8("F\xC3\xB6rs\xC3\xB6k igen")},
        {QMessageBox::Ignore, "Ignorera"}}},
  };
  for (bool translated : {false, true}) {
    if (translated) platform::InstallSwedishTranslation();
    for (const Case& c : cases) {
      RunRealBox(c.buttons, [&](QMessageBox& box) {
        EXPECT_EQ(box.buttons().size(), static_cast<qsizetype>(c.texts.size()));
        for (const auto& [button, text] : c.texts) {
          ASSERT_NE(box.button(button), nullptr);
          EXPECT_EQ(box.button(button)->text().remove('&'), text) << translated;
        }
        box.button(c.texts.back().first)->click();
      });
    }
  }
}

TEST(UiTranslation, QtsSwedishTranslationIsInstalled) {
  // The set-up installs Qt's translations, so Qt's own dialogs speak Swedish.
  ASSERT_TRUE(platform::InstallSwedishTranslation());
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&\xC3\x96ppna"));
}

TEST(UiBoxParent, TopmostProgressWindowWinsOverTheRequestedParent) {
  QWidget owner;
  // With no progress window registered, the requested parent is used.
  EXPECT_EQ(platform::BoxParent(&owner), &owner);
  auto first = std::make_unique<QWidget>();
  auto second = std::make_unique<QWidget>();
  platform::RegisterProgressWindow(first.get());
  platform::RegisterProgressWindow(second.get());
  // The window registered last wins. When it goes, the one before it takes over, and the requested
  // parent returns only when none is left.
  EXPECT_EQ(platform::BoxParent(&owner), second.get());
  second.reset();  // a freed window is forgotten
  EXPECT_EQ(platform::BoxParent(&owner), first.get());
  // This window is still alive, so it leaves the list by the explicit call and not by being
  // destroyed.
  platform::UnregisterProgressWindow(first.get());
  EXPECT_EQ(platform::BoxParent(&owner), &owner);
}

// A small dialog as the program's dialogs are built: named children, OK
// accepts only when the name is filled in.
class NameDialog : public QDialog {
  Q_OBJECT

 public:
  // The children get the dialog as parent, so Qt deletes them with it. The object names are what
  // uiscript::Type and uiscript::Click look them up by.
  NameDialog() {
    setObjectName(QStringLiteral("nameDlg"));
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("nameEdit"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okBtn"));
    // accept is virtual, so the click ends up in the override below even though QDialog::accept is
    // named here.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  }
  // With an empty name nothing happens and the dialog stays open. The test of a step that cannot
  // close its dialog relies on this.
  void accept() override {
    if (!edit->text().isEmpty()) QDialog::accept();
  }
  QLineEdit* edit;
};

TEST(UiScriptDialog, StepFillsAndClosesTheDialog) {
  // One scripted step: act works on the open dialog, and ifOpen says how the script closes it if
  // act has left it open. The name can be the dialog's object name or its class name.
  struct Case {
    const char* name;
    std::function<void(QDialog&)> act;
    UiScript::IfOpen ifOpen;
    int expected;
    const char* text;
  };
  // The first dialog closes through its own OK button. The next two are left open, so Accept and
  // Reject decide the result. The last one rejects itself, and the Accept given for it is then not
  // applied.
  const Case cases[] = {
      {"nameDlg", [](QDialog& d) { uiscript::Type(d, "nameEdit", "Åsa"); uiscript::Click(d, "okBtn"); },
       UiScript::IfOpen::Accept, QDialog::Accepted, "Åsa"},
      {"NameDialog", [](QDialog& d) { uiscript::Type(d, "nameEdit", "Bo"); }, UiScript::IfOpen::Accept,
       QDialog::Accepted, "Bo"},
      {"nameDlg", [](QDialog& d) { uiscript::Type(d, "nameEdit", "Bo"); }, UiScript::IfOpen::Reject,
       QDialog::Rejected, "Bo"},
      {"nameDlg", [](QDialog& d) { d.reject(); }, UiScript::IfOpen::Accept, QDialog::Rejected, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UiScript script;
    script.dialog(c.name, c.act, c.ifOpen);
    NameDialog dialog;
    EXPECT_EQ(platform::ShowModal(dialog), c.expected);
    EXPECT_FALSE(dialog.isVisible());
    // The typed text is there even after a rejection, so the step did run before the dialog was
    // closed.
    EXPECT_EQ(dialog.edit->text(), QString::fromUtf8(c.text));
  }
}

TEST(UiScriptChooser, AnswersPathsAndCancels) {
  UiScript script;
  // nullopt stands for a chooser the user cancelled. Each kind of chooser takes the answer queued
  // for its own kind.
  script.openFile("/tmp/medl.txt").saveFile(std::nullopt).folder("/tmp");
  EXPECT_EQ(platform::ChooseOpenFile(nullptr, {}, "/tmp", {}), std::optional<std::string>("/tmp/medl.txt"));
  EXPECT_EQ(platform::ChooseSaveFile(nullptr, {}, "/tmp", "a.txt", {}), std::nullopt);
  EXPECT_EQ(platform::ChooseFolder(nullptr, {}, "/"), std::optional<std::string>("/tmp"));
}

// A several-files chooser that records what the script asks of it.
class RecordingChooser final : public platform::FilesChooser {
 public:
  QDialog& Window() override { return dialog; }
  bool ShowFolder(const std::string& folder) override {
    shown = folder;
    return folder != "/missing";
  }
  std::string AddFile(const std::string& name) override {
    added.push_back(name);
    return name == "refused" ? std::string() : std::string("02");
  }
  QDialog dialog;
  std::string shown;
  std::vector<std::string> added;
};

TEST(UiScriptFilesChooser, GathersTheFilesAndPressesOkOrCancel) {
  UiScript script;
  script.chooseFiles("/data", {{"a.mdl", "02"}, {"refused", ""}}).cancelChooseFiles();
  RecordingChooser chooser;
  EXPECT_TRUE(platform::ChooseFiles(chooser));
  EXPECT_EQ(chooser.shown, "/data");
  EXPECT_EQ(chooser.added, (std::vector<std::string>{"a.mdl", "refused"}));
  EXPECT_FALSE(chooser.dialog.isVisible());
  RecordingChooser cancelled;
  EXPECT_FALSE(platform::ChooseFiles(cancelled));
  EXPECT_TRUE(cancelled.added.empty());
}

TEST(UiScriptFilesChooser, AFileListedWithAnotherTypeFailsTheTest) {
  RecordingChooser chooser;
  EXPECT_NONFATAL_FAILURE(
      {
        UiScript script;
        script.chooseFiles("/data", {{"a.mdl", "05"}});
        platform::ChooseFiles(chooser);
      },
      "expected \"05\"");
}

TEST(UiScriptFailures, UnexpectedQuestionsFailTheTestAndGetNoAnswer) {
  // The macro wants exactly one failure with the given text from the whole block. The EXPECT
  // inside must therefore hold, as a second failure would break the outer check. The script lives
  // in the block so that a failure from its destructor is caught too.
  EXPECT_NONFATAL_FAILURE(
      {
        UiScript script;
        EXPECT_EQ(platform::ClassBox(1, QStringLiteral("radera?"), 101), platform::kIdNone);
      },
      "unexpected box number 101");
  // The message names the dialog by its class, although the object name nameDlg is set.
  EXPECT_NONFATAL_FAILURE(
      {
        UiScript script;
        NameDialog dialog;
        EXPECT_EQ(platform::ShowModal(dialog), QDialog::Rejected);
      },
      "unexpected dialog of class NameDialog");
  EXPECT_NONFATAL_FAILURE(
      {
        UiScript script;
        EXPECT_EQ(platform::ChooseFolder(nullptr, QStringLiteral("mapp"), "/"), std::nullopt);
      },
      "unexpected folder chooser");
  UiScript script;
  script.dialog("other", [](QDialog& d) { d.done(QDialog::Accepted); });
  NameDialog dialog;
  // A dialog of another name does not use up the step, which stays first in line.
  EXPECT_NONFATAL_FAILURE(platform::ShowModal(dialog), "expected dialog \"other\"");
  // The step is still waiting for its own dialog.
  dialog.setObjectName(QStringLiteral("other"));
  // Renamed to "other", the same dialog now matches the waiting step, which closes it with
  // Accepted.
  EXPECT_EQ(platform::ShowModal(dialog), QDialog::Accepted);
}

TEST(UiScriptFailures, WrongOrLeftoverStepsFailTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        UiScript script;
        script.box(201, platform::kIdOk);
        platform::ClassBox(2, QStringLiteral("x"), 202);
      },
      "expected the box of message 201");
  EXPECT_NONFATAL_FAILURE(
      {
        UiScript script;
        script.boxWithText("ja", platform::kIdYes, "??");
        platform::ClassBox(2, QStringLiteral("ja"), 201);
      },
      "expected a box titled \"??\"");
  // No box is shown at all, so the leftover step is reported when the script goes out of scope.
  EXPECT_NONFATAL_FAILURE({ UiScript script; script.box(504, platform::kIdYes); },
                          "never reached: box number 504");
  // The step has no action and falls back on accepting. NameDialog refuses that while its name is
  // empty, so the script reports the failure and the dialog ends as rejected.
  EXPECT_NONFATAL_FAILURE(
      {
        UiScript script;
        script.dialog("nameDlg");  // accepting fails: the name is empty
        NameDialog dialog;
        EXPECT_EQ(platform::ShowModal(dialog), QDialog::Rejected);
      },
      "stayed open after its step");
}

TEST(UiScriptBeep, BeepsAreRecorded) {
  UiScript script;
  platform::Beep(440, 100);
  ASSERT_EQ(script.beeps().size(), 1u);
  EXPECT_EQ(script.beeps()[0], std::make_pair(440, 100));
}

}  // namespace

#include "UiTest.moc"
