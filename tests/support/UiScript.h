// A scripted stand-in for the user: answers message boxes, fills and closes
// modal dialogs and answers file choosers, in the order the test lists.
//
//   UiScript script;                       // installed from here on
//   script.box(504, platform::kIdYes)      // message 504 (number or text)
//         .dialog("TInfoDlgForm", [](QDialog& d) {
//            uiscript::Type(d, "nameEdit", "Kalle");
//            uiscript::Click(d, "okBtn");
//          })
//         .openFile("/tmp/medl.txt");
//   RunTheCommand();
//   script.finish();                       // fails if steps are left
//
// Anything the program asks that is not the next step fails the test and
// gets "no answer" (0, Rejected, cancelled chooser). Nothing ever blocks:
// a dialog is shown non-modally, the step's function runs on it, and a
// dialog still open afterwards is closed as the step says.
#pragma once

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ui.h"

class UiScript final : public platform::UiBackend {
 public:
  // What a dialog step does with a dialog its function left open.
  enum class IfOpen { Accept, Reject };

  UiScript();   // installs the script
  ~UiScript();  // finishes (when not yet done) and uninstalls
  UiScript(const UiScript&) = delete;
  UiScript& operator=(const UiScript&) = delete;

  // Any box, answered with the button number.
  UiScript& anyBox(int answer);
  // The box of numbered message n (the box's number is n, or its text is
  // the text of message n, as when a question's text is prepared by
  // number and asked as 101).
  UiScript& box(int number, int answer);
  // A box whose text contains utf8Part (and, when given, has this title).
  UiScript& boxWithText(const char* utf8Part, int answer, const char* utf8Title = nullptr);

  // A modal dialog whose class name or objectName is name.
  UiScript& dialog(const char* name, std::function<void(QDialog&)> act = {},
                   IfOpen ifOpen = IfOpen::Accept);
  // The same, cancelled when the function leaves it open.
  UiScript& cancelDialog(const char* name, std::function<void(QDialog&)> act = {});

  // Choosers: the answer is a Windows-1252 path; nullopt cancels.
  UiScript& openFile(std::optional<std::string> path);
  UiScript& saveFile(std::optional<std::string> path);
  UiScript& folder(std::optional<std::string> path);

  // The several-files chooser: shows the folder, adds each file as the add
  // button does and presses OK. type is the two-digit code the chooser must
  // list the file with ("" when the chooser must refuse it).
  struct ChosenFile {
    std::string name;  // Windows-1252, without folder
    std::string type;
  };
  UiScript& chooseFiles(std::string folder, std::vector<ChosenFile> files);
  // The several-files chooser, cancelled.
  UiScript& cancelChooseFiles();

  // Fails the test for every step not yet consumed, and forgets them.
  void finish();
  // Forgets the steps not yet consumed without failing: for sweeps where a
  // run may or may not ask.
  void forget() { steps_.clear(); }

  int remainingSteps() const { return static_cast<int>(steps_.size()); }
  // Every box shown (expected or not), in order.
  const std::vector<platform::BoxRequest>& boxes() const { return boxes_; }
  // Every file or folder chooser asked for (expected or not), in order.
  const std::vector<platform::ChooserRequest>& choosers() const { return choosers_; }
  // Every beep as (hz, ms).
  const std::vector<std::pair<int, int>>& beeps() const { return beeps_; }

  int ShowBox(const platform::BoxRequest& request) override;
  int ShowModal(QDialog& dialog) override;
  std::optional<std::string> Choose(const platform::ChooserRequest& request) override;
  void Beep(int hz, int ms) override;
  int ChooseFiles(platform::FilesChooser& chooser) override;

 private:
  enum class Kind { Box, Dialog, Chooser, Files };
  struct Step {
    Kind kind = Kind::Box;
    // box
    int number = -1;  // -1: any number
    QString textPart;
    std::optional<QString> title;
    int answer = 0;
    // dialog
    QString name;
    std::function<void(QDialog&)> act;
    IfOpen ifOpen = IfOpen::Accept;
    // chooser
    platform::ChooserKind chooser = platform::ChooserKind::OpenFile;
    std::optional<std::string> path;
    // several-files chooser (path holds the folder; nullopt cancels)
    std::vector<ChosenFile> files;
  };

  UiScript& add(Step step);
  static QString Describe(const Step& step);

  std::deque<Step> steps_;
  std::vector<platform::BoxRequest> boxes_;
  std::vector<platform::ChooserRequest> choosers_;
  std::vector<std::pair<int, int>> beeps_;
  platform::UiBackend* previous_ = nullptr;
  bool finished_ = false;
};

namespace uiscript {

// Helpers for dialog steps; each fails the test when the child is missing.
// Presses the button with this objectName (its clicked signal runs).
void Click(QWidget& parent, const char* objectName);
// Sets the text of the line edit, combo box or text edit with this
// objectName (UTF-8 text).
void Type(QWidget& parent, const char* objectName, const char* utf8);
// Ticks or clears the check box or radio button with this objectName.
void Check(QWidget& parent, const char* objectName, bool on);

}  // namespace uiscript
