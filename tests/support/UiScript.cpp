#include "support/UiScript.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "runtime/EMsg.h"

namespace {

std::string Utf8(const QString& s) { return s.toUtf8().toStdString(); }

const char* KindName(platform::ChooserKind kind) {
  switch (kind) {
    case platform::ChooserKind::OpenFile: return "open-file chooser";
    case platform::ChooserKind::SaveFile: return "save-file chooser";
    case platform::ChooserKind::Folder: return "folder chooser";
  }
  // Fallback for a value outside the cases above.
  return "chooser";
}

std::string DescribeBox(const platform::BoxRequest& r) {
  return "box number " + std::to_string(r.number) + ", title \"" + Utf8(r.title) + "\", text \"" +
         Utf8(r.text) + "\"";
}

std::string DescribeDialog(const QDialog& d) {
  return std::string("dialog of class ") + d.metaObject()->className() + ", objectName \"" +
         Utf8(d.objectName()) + "\", title \"" + Utf8(d.windowTitle()) + "\"";
}

}  // namespace

// The current backend is saved before this one replaces it, so the destructor can put it back.
// Scripts that nest must therefore be destroyed in reverse order.
UiScript::UiScript() : previous_(&platform::CurrentUi()) { platform::InstallUi(this); }

UiScript::~UiScript() {
  if (!finished_) finish();
  platform::InstallUi(previous_ == this ? nullptr : previous_);
}

UiScript& UiScript::add(Step step) {
  // A step added after finish() makes the destructor check for leftovers again.
  finished_ = false;
  steps_.push_back(std::move(step));
  return *this;
}

UiScript& UiScript::anyBox(int answer) {
  Step s;
  s.answer = answer;
  return add(std::move(s));
}

UiScript& UiScript::box(int number, int answer) {
  Step s;
  s.number = number;
  s.answer = answer;
  return add(std::move(s));
}

UiScript& UiScript::boxWithText(const char* utf8Part, int answer, const char* utf8Title) {
  Step s;
  s.textPart = QString::fromUtf8(utf8Part);
  // A null title leaves the optional unset, and ShowBox then skips the title check.
  if (utf8Title != nullptr) s.title = QString::fromUtf8(utf8Title);
  s.answer = answer;
  return add(std::move(s));
}

UiScript& UiScript::dialog(const char* name, std::function<void(QDialog&)> act, IfOpen ifOpen) {
  Step s;
  s.kind = Kind::Dialog;
  s.name = QString::fromUtf8(name);
  s.act = std::move(act);
  s.ifOpen = ifOpen;
  return add(std::move(s));
}

UiScript& UiScript::cancelDialog(const char* name, std::function<void(QDialog&)> act) {
  return dialog(name, std::move(act), IfOpen::Reject);
}

UiScript& UiScript::openFile(std::optional<std::string> path) {
  Step s;
  s.kind = Kind::Chooser;
  s.chooser = platform::ChooserKind::OpenFile;
  s.path = std::move(path);
  return add(std::move(s));
}

UiScript& UiScript::saveFile(std::optional<std::string> path) {
  Step s;
  s.kind = Kind::Chooser;
  s.chooser = platform::ChooserKind::SaveFile;
  s.path = std::move(path);
  return add(std::move(s));
}

UiScript& UiScript::folder(std::optional<std::string> path) {
  Step s;
  s.kind = Kind::Chooser;
  s.chooser = platform::ChooserKind::Folder;
  s.path = std::move(path);
  return add(std::move(s));
}

UiScript& UiScript::chooseFiles(std::string folder, std::vector<ChosenFile> files) {
  Step s;
  s.kind = Kind::Files;
  s.path = std::move(folder);
  s.files = std::move(files);
  return add(std::move(s));
}

UiScript& UiScript::cancelChooseFiles() {
  Step s;
  s.kind = Kind::Files;
  return add(std::move(s));
}

void UiScript::finish() {
  finished_ = true;
  // ADD_FAILURE does not stop the loop, so each leftover step gets its own report.
  for (const Step& step : steps_)
    ADD_FAILURE() << "UiScript: expected step was never reached: " << Utf8(Describe(step));
  steps_.clear();
}

QString UiScript::Describe(const Step& step) {
  switch (step.kind) {
    case Kind::Box: {
      QString d = QStringLiteral("box");
      if (step.number >= 0) d += QStringLiteral(" number %1").arg(step.number);
      if (!step.textPart.isEmpty()) d += QStringLiteral(" with text \"%1\"").arg(step.textPart);
      if (step.title) d += QStringLiteral(" titled \"%1\"").arg(*step.title);
      return d;
    }
    case Kind::Dialog: return QStringLiteral("dialog \"%1\"").arg(step.name);
    case Kind::Chooser: return QString::fromUtf8(KindName(step.chooser));
    case Kind::Files: return QStringLiteral("several-files chooser");
  }
  return {};
}

int UiScript::ShowBox(const platform::BoxRequest& request) {
  // Recorded before any check, so boxes() also holds the unexpected ones.
  boxes_.push_back(request);
  if (steps_.empty() || steps_.front().kind != Kind::Box) {
    ADD_FAILURE() << "UiScript: unexpected " << DescribeBox(request)
                  << (steps_.empty() ? std::string(" (no step left)")
                                     : ", expected " + Utf8(Describe(steps_.front())));
    return platform::kIdNone;
  }
  // Copied, because pop_front destroys the element that front() refers to.
  const Step step = steps_.front();
  steps_.pop_front();
  // Either the number or the text is enough. For box(504, ...), a request numbered 101 passes if
  // its text is that of message 504 and fails otherwise. From here on a mismatch is reported, but
  // the step is already used up and its answer is still returned.
  if (step.number >= 0 && request.number != step.number &&
      request.text != platform::W1252ToQString(MsgText(step.number))) {
    ADD_FAILURE() << "UiScript: expected the box of message " << step.number << ", got "
                  << DescribeBox(request);
  }
  if (!step.textPart.isEmpty() && !request.text.contains(step.textPart)) {
    ADD_FAILURE() << "UiScript: expected a box with text \"" << Utf8(step.textPart) << "\", got "
                  << DescribeBox(request);
  }
  if (step.title && request.title != *step.title) {
    ADD_FAILURE() << "UiScript: expected a box titled \"" << Utf8(*step.title) << "\", got "
                  << DescribeBox(request);
  }
  return step.answer;
}

int UiScript::ShowModal(QDialog& dialog) {
  const QString cls = QString::fromLatin1(dialog.metaObject()->className());
  // The name may match the class or the objectName. On a mismatch the dialog is never shown and
  // the step stays queued.
  if (steps_.empty() || steps_.front().kind != Kind::Dialog ||
      (steps_.front().name != cls && steps_.front().name != dialog.objectName())) {
    ADD_FAILURE() << "UiScript: unexpected " << DescribeDialog(dialog)
                  << (steps_.empty() ? std::string(" (no step left)")
                                     : ", expected " + Utf8(Describe(steps_.front())));
    dialog.setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  const Step step = steps_.front();
  // Removed before the step acts, because the action may itself raise a box or another dialog.
  // With dialog(...).box(504, ...), a click inside the action that asks message 504 re-enters
  // ShowBox and must find the box step in front.
  steps_.pop_front();
  // Shown without a modal loop: the step acts on it and returns here.
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  if (step.act) step.act(dialog);
  // An action that closed the dialog itself has already set the result, so ifOpen applies only to
  // one still visible.
  if (dialog.isVisible()) {
    if (step.ifOpen == IfOpen::Accept) dialog.accept();
    else dialog.reject();
  }
  if (dialog.isVisible()) {
    // The dialog refused to close (its checks failed): a real user would
    // be stuck here, so the test fails.
    ADD_FAILURE() << "UiScript: " << DescribeDialog(dialog) << " stayed open after its step";
    dialog.hide();
    // Set after hiding, so the caller sees a rejection whatever the failed attempt left behind.
    dialog.setResult(QDialog::Rejected);
  }
  return dialog.result();
}

std::optional<std::string> UiScript::Choose(const platform::ChooserRequest& request) {
  choosers_.push_back(request);
  if (steps_.empty() || steps_.front().kind != Kind::Chooser || steps_.front().chooser != request.kind) {
    ADD_FAILURE() << "UiScript: unexpected " << KindName(request.kind) << " titled \""
                  << Utf8(request.title) << "\""
                  << (steps_.empty() ? std::string(" (no step left)")
                                     : ", expected " + Utf8(Describe(steps_.front())));
    return std::nullopt;
  }
  const Step step = steps_.front();
  steps_.pop_front();
  return step.path;
}

// Beeps are only recorded; they need no step and never fail the test.
void UiScript::Beep(int hz, int ms) { beeps_.emplace_back(hz, ms); }

int UiScript::ChooseFiles(platform::FilesChooser& chooser) {
  QDialog& dialog = chooser.Window();
  if (steps_.empty() || steps_.front().kind != Kind::Files) {
    ADD_FAILURE() << "UiScript: unexpected several-files chooser, " << DescribeDialog(dialog)
                  << (steps_.empty() ? std::string(" (no step left)")
                                     : ", expected " + Utf8(Describe(steps_.front())));
    return QDialog::Rejected;
  }
  const Step step = steps_.front();
  steps_.pop_front();
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  if (step.path) {
    if (!chooser.ShowFolder(*step.path))
      ADD_FAILURE() << "UiScript: the chooser cannot show the folder " << *step.path;
    for (const ChosenFile& file : step.files) {
      const std::string type = chooser.AddFile(file.name);
      if (type != file.type)
        ADD_FAILURE() << "UiScript: the chooser listed " << file.name << " with type \"" << type
                      << "\", expected \"" << file.type << "\"";
    }
  }
  if (dialog.isVisible()) {
    if (step.path) dialog.accept();
    else dialog.reject();
  }
  dialog.hide();
  return dialog.result();
}

namespace uiscript {

// findChild also searches nested children. Qt's click() does nothing on a disabled button, and no
// failure is reported here for that.
void Click(QWidget& parent, const char* objectName) {
  auto* button = parent.findChild<QAbstractButton*>(QString::fromUtf8(objectName));
  if (button == nullptr) {
    ADD_FAILURE() << "UiScript: no button \"" << objectName << "\"";
    return;
  }
  button->click();
}

// Tries the widget types in turn and fills the first match. Setting text from code emits
// textChanged but not a line edit's textEdited, so slots on the latter do not run.
void Type(QWidget& parent, const char* objectName, const char* utf8) {
  const QString name = QString::fromUtf8(objectName);
  const QString text = QString::fromUtf8(utf8);
  if (auto* line = parent.findChild<QLineEdit*>(name)) {
    line->setText(text);
  } else if (auto* combo = parent.findChild<QComboBox*>(name)) {
    // A combo box that is not editable can only select an existing entry; text that matches none
    // leaves the selection as it was.
    if (combo->isEditable()) combo->setEditText(text);
    else combo->setCurrentText(text);
  } else if (auto* plain = parent.findChild<QPlainTextEdit*>(name)) {
    plain->setPlainText(text);
  } else if (auto* edit = parent.findChild<QTextEdit*>(name)) {
    edit->setPlainText(text);
  } else {
    ADD_FAILURE() << "UiScript: no text field \"" << objectName << "\"";
  }
}

void Check(QWidget& parent, const char* objectName, bool on) {
  auto* button = parent.findChild<QAbstractButton*>(QString::fromUtf8(objectName));
  if (button == nullptr || !button->isCheckable()) {
    ADD_FAILURE() << "UiScript: no check box \"" << objectName << "\"";
    return;
  }
  // Emits toggled when the state changes, but not clicked, unlike Click().
  button->setChecked(on);
}

}  // namespace uiscript
