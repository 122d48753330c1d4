#include "platform/Ui.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Translation.h"

namespace platform {
namespace {

QMessageBox::StandardButton ToStandard(int id) {
  switch (id) {
    case kIdOk: return QMessageBox::Ok;
    case kIdCancel: return QMessageBox::Cancel;
    case kIdAbort: return QMessageBox::Abort;
    case kIdRetry: return QMessageBox::Retry;
    case kIdIgnore: return QMessageBox::Ignore;
    case kIdYes: return QMessageBox::Yes;
    case kIdNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

QMessageBox::StandardButtons ButtonsOf(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case BoxButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
  }
  // Reached when the value lies outside the enum, for instance after a cast; the box can still be
  // answered.
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Only the six buttons the program knows give a number; everything else
// (a closed box, a button of the window manager) is no answer.
int FromStandard(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return kIdOk;
    case QMessageBox::Cancel: return kIdCancel;
    case QMessageBox::Abort: return kIdAbort;
    case QMessageBox::Retry: return kIdRetry;
    case QMessageBox::Ignore: return kIdIgnore;
    case QMessageBox::Yes: return kIdYes;
    case QMessageBox::No: return kIdNo;
    default: return kIdNone;
  }
}

class QtUi final : public UiBackend {
 public:
  int ShowBox(const BoxRequest& request) override {
    QMessageBox box(BoxParent(request.parent));
    // The stay-on-top hint is set before the box is first shown: changing
    // the flags of a visible window would hide it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setWindowTitle(request.title);
    box.setIcon(IconOf(request.icon));
    box.setStandardButtons(ButtonsOf(request.buttons));
    SetSwedishButtonTexts(box);
    if (request.defaultButton != kIdNone) box.setDefaultButton(ToStandard(request.defaultButton));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr) return kIdNone;
    return FromStandard(box.standardButton(clicked));
  }

  int ShowModal(QDialog& dialog) override { return dialog.exec(); }

  std::optional<std::string> Choose(const ChooserRequest& request) override {
    QFileDialog dialog(BoxParent(request.parent), request.title, W1252ToQString(request.folder));
    // Qt's own dialog, so that every label and button speaks Swedish.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leta i:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Filnamn:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filtyp:"));
    switch (request.kind) {
      case ChooserKind::OpenFile:
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Öppna"));
        break;
      case ChooserKind::SaveFile:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Spara"));
        // The caller decides about an existing file (a file held open is
        // refused when it is created).
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
        break;
      case ChooserKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Välj"));
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    // After the accept mode, which makes the buttons anew in English.
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
    if (request.kind != ChooserKind::Folder) {
      // Files from Windows are often named in capitals ("CLUB.MDL").
      dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
      if (!request.filter.isEmpty()) dialog.setNameFilter(request.filter);
      if (!request.fileName.empty()) dialog.selectFile(W1252ToQString(request.fileName));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    const std::string chosen = QStringToW1252(files.front());
    if (W1252ToQString(chosen) != files.front()) {
      // The program keeps file names as Windows-1252 text: a name with
      // other characters would name another file.
      MessageBox(QStringLiteral("Namnet \"%1\" innehåller tecken som programmet inte kan "
                                "använda i filnamn. Välj ett annat namn.").arg(files.front()),
                 QStringLiteral("info"), BoxButtons::Ok, BoxIcon::Exclamation, request.parent);
      return std::nullopt;
    }
    return chosen;
  }

  // Qt's beep takes neither pitch nor length, so both are dropped here; another backend still
  // receives them.
  void Beep(int, int) override { QApplication::beep(); }
};

QtUi& RealUi() {
  static QtUi ui;
  return ui;
}

// Null stands for the real backend. A backend must be replaced through InstallUi() before it is
// destroyed.
UiBackend* g_backend = nullptr;

// In order of registration, the latest at the back. A QPointer turns null when its widget is
// destroyed, so a window that never unregistered leaves a null entry and no dangling pointer.
std::vector<QPointer<QWidget>>& ProgressWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

std::vector<QPointer<QWidget>>& Modeless() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

// Without this a destroyed window at the back would hide a live one: for [A, freed B] the top must
// be A, not null.
void DropFreedWindows() {
  auto& windows = ProgressWindows();
  std::erase_if(windows, [](const QPointer<QWidget>& w) { return w.isNull(); });
}

}  // namespace

void InstallUi(UiBackend* backend) { g_backend = backend; }

UiBackend& CurrentUi() { return g_backend != nullptr ? *g_backend : RealUi(); }

// Holds any backend to the button numbers: 1 to 7 pass, while 8 or -1 becomes kIdNone.
int MessageBox(const BoxRequest& request) {
  const int result = CurrentUi().ShowBox(request);
  return (result >= kIdOk && result <= kIdNo) ? result : kIdNone;
}

int MessageBox(const QString& text, const QString& title, BoxButtons buttons, BoxIcon icon,
               QWidget* parent) {
  BoxRequest request;
  request.text = text;
  request.title = title;
  request.buttons = buttons;
  request.icon = icon;
  request.parent = parent;
  return MessageBox(request);
}

// The number travels in the request for the backend, and QtUi does not show it. The parent stays
// null, so BoxParent() chooses the progress or active window. Class 0 returns kIdOk without
// reaching the backend.
int ClassBox(int boxClass, const QString& text, int number) {
  if (boxClass <= 0) return kIdOk;
  BoxRequest request;
  request.text = text;
  request.number = number;
  switch (boxClass) {
    case 1:
      request.title = QStringLiteral("??");
      request.buttons = BoxButtons::YesNo;
      request.icon = BoxIcon::Question;
      break;
    case 3:
      request.title = QStringLiteral("error");
      request.buttons = BoxButtons::AbortRetryIgnore;
      request.icon = BoxIcon::None;
      break;
    default:
      request.title = QStringLiteral("info");
      request.buttons = BoxButtons::Ok;
      request.icon = BoxIcon::Exclamation;
      break;
  }
  return MessageBox(request);
}

// A progress window wins even over an explicit parent. The result is null when there is no
// candidate at all, and the box then has no parent.
QWidget* BoxParent(QWidget* requested) {
  if (QWidget* progress = TopProgressWindow()) return progress;
  if (requested != nullptr) return requested;
  return QApplication::activeWindow();
}

void RegisterProgressWindow(QWidget* window) {
  if (window == nullptr) return;
  // Removing first keeps a window in the list once and moves it to the top: registering A in [A,
  // B] gives [B, A].
  UnregisterProgressWindow(window);
  ProgressWindows().emplace_back(window);
}

void UnregisterProgressWindow(QWidget* window) {
  auto& windows = ProgressWindows();
  std::erase_if(windows, [window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
}

QWidget* TopProgressWindow() {
  DropFreedWindows();
  auto& windows = ProgressWindows();
  return windows.empty() ? nullptr : windows.back().data();
}

void RegisterModelessWindow(QWidget* window) {
  if (window == nullptr) return;
  UnregisterModelessWindow(window);
  Modeless().emplace_back(window);
}

void UnregisterModelessWindow(QWidget* window) {
  std::erase_if(Modeless(), [window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
}

std::vector<QWidget*> ModelessWindows() {
  std::vector<QWidget*> alive;
  for (const QPointer<QWidget>& w : Modeless())
    if (!w.isNull()) alive.push_back(w.data());
  return alive;
}

void CloseModelessWindows() {
  // A window may unregister itself while it closes: walk a copy.
  for (QWidget* w : ModelessWindows()) w->close();
}

void Beep(int hz, int ms) { CurrentUi().Beep(hz, ms); }

namespace {

// A child of a disabled owner could not take input while a progress window
// runs: hang it on the progress window instead, keeping its window flags.
void HangOnProgressWindow(QDialog& dialog) {
  QWidget* progress = TopProgressWindow();
  QWidget* parent = dialog.parentWidget();
  if (progress != nullptr && parent != nullptr && parent != progress && !parent->isEnabled())
    dialog.setParent(progress, dialog.windowFlags());
}

}  // namespace

int ShowModal(QDialog& dialog) {
  HangOnProgressWindow(dialog);
  const int result = CurrentUi().ShowModal(dialog);
  return result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

std::optional<std::string> Choose(const ChooserRequest& request) { return CurrentUi().Choose(request); }

std::optional<std::string> ChooseOpenFile(QWidget* parent, const QString& title,
                                          const std::string& folder, const QString& filter) {
  ChooserRequest request;
  request.kind = ChooserKind::OpenFile;
  request.parent = parent;
  request.title = title;
  request.folder = folder;
  request.filter = filter;
  return Choose(request);
}

std::optional<std::string> ChooseSaveFile(QWidget* parent, const QString& title,
                                          const std::string& folder, const std::string& fileName,
                                          const QString& filter, const QString& defaultSuffix) {
  ChooserRequest request;
  request.kind = ChooserKind::SaveFile;
  request.parent = parent;
  request.title = title;
  request.folder = folder;
  request.fileName = fileName;
  request.filter = filter;
  request.defaultSuffix = defaultSuffix;
  return Choose(request);
}

bool ChooseFiles(FilesChooser& chooser) {
  HangOnProgressWindow(chooser.Window());
  return CurrentUi().ChooseFiles(chooser) == QDialog::Accepted;
}

std::optional<std::string> ChooseFolder(QWidget* parent, const QString& title,
                                        const std::string& folder) {
  ChooserRequest request;
  request.kind = ChooserKind::Folder;
  request.parent = parent;
  request.title = title;
  request.folder = folder;
  return Choose(request);
}

}  // namespace platform
