// The program's user-interface seam: message boxes, the beep, modal
// dialogs and the file and folder choosers.
//
// Nothing above this layer calls QMessageBox, QDialog::exec, QFileDialog or
// QApplication::beep directly: it calls the functions below, which hand over
// to the installed UiBackend. The real backend shows Qt's widgets; a test
// installs a script (tests/support/UiScript.h) that answers every question
// in order without ever blocking.
//
// Box results are the Windows-style button numbers the rest of the program
// compares with (kIdOk .. kIdNo); a box closed without a button, or any
// button outside the six, gives kIdNone.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace platform {

// Button numbers returned by the message boxes.
enum BoxResult : int {
  kIdNone = 0,
  kIdOk = 1,
  kIdCancel = 2,
  kIdAbort = 3,
  kIdRetry = 4,
  kIdIgnore = 5,
  kIdYes = 6,
  kIdNo = 7,
};

enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class BoxIcon { None, Information, Exclamation, Error, Question };

// One message box. Boxes always stay on top of the program's windows.
struct BoxRequest {
  QString text;
  QString title;
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  int defaultButton = kIdNone;  // a button number; kIdNone: the first button
  int number = -1;              // the numbered message shown, -1 for none
  QWidget* parent = nullptr;    // see BoxParent()
};

// A file or folder chooser. Paths are Windows-1252 text, like every file
// name in memory; titles and filters are Qt text.
enum class ChooserKind { OpenFile, SaveFile, Folder };

struct ChooserRequest {
  ChooserKind kind = ChooserKind::OpenFile;
  QWidget* parent = nullptr;
  QString title;
  std::string folder;    // the folder shown first; "" for the current folder
  std::string fileName;  // the proposed name (open and save)
  QString filter;        // Qt filter text, e.g. "Textfiler (*.txt);;Alla filer (*)"
  QString defaultSuffix; // added by the save chooser when the name has none
  bool mustExist = true;  // open: only an existing file can be chosen
};

// The several-files chooser is the program's own window (a shared form);
// the seam runs it, and a script gathers files through the same steps a
// user takes there.
class FilesChooser {
 public:
  virtual ~FilesChooser() = default;
  virtual QDialog& Window() = 0;
  // Shows this folder (Windows-1252), as a folder typed by hand; false when
  // it is no folder.
  virtual bool ShowFolder(const std::string& folder) = 0;
  // Adds a file of the shown folder to the chosen list, as the add button
  // does; returns the type code it was listed with, "" when it was refused.
  virtual std::string AddFile(const std::string& fileName) = 0;
};

// The installed implementation of the seam.
class UiBackend {
 public:
  virtual ~UiBackend() = default;
  // Shows the box and returns the button number (kIdNone for no answer).
  virtual int ShowBox(const BoxRequest& request) = 0;
  // Runs the dialog modally and returns its result (QDialog::Accepted or
  // QDialog::Rejected).
  virtual int ShowModal(QDialog& dialog) = 0;
  // The chosen path, or nullopt when the user cancelled.
  virtual std::optional<std::string> Choose(const ChooserRequest& request) = 0;
  virtual void Beep(int hz, int ms) = 0;
  // Runs the several-files chooser; QDialog::Accepted or Rejected. By
  // default it is a modal dialog like any other.
  virtual int ChooseFiles(FilesChooser& chooser) { return ShowModal(chooser.Window()); }
};

// Installs a backend (nullptr: the real Qt one). The backend is not owned.
void InstallUi(UiBackend* backend);
UiBackend& CurrentUi();

// --- Message boxes ----------------------------------------------------------

// The general box: text, title, buttons and icon.
int MessageBox(const BoxRequest& request);
int MessageBox(const QString& text, const QString& title, BoxButtons buttons,
               BoxIcon icon = BoxIcon::None, QWidget* parent = nullptr);

// The box of a numbered message's class (number div 100):
//   0       no box, result 1 (the caller puts the text on the message line);
//   1       question, Yes and No, titled "??"        -> kIdYes / kIdNo;
//   2       notice, exclamation icon, OK, "info"     -> kIdOk;
//   3       Abort, Retry and Ignore, titled "error"  -> kIdAbort/Retry/Ignore.
// Negative classes count as 0; classes from 4 on, which the program never
// asks for, show a notice like class 2.
int ClassBox(int boxClass, const QString& text, int number = -1);

// The window a box is parented to: the topmost open progress window when
// there is one (its owner is disabled, and a child of a disabled window
// cannot be answered), else the given parent, else the active window.
QWidget* BoxParent(QWidget* requested);

// Progress windows register while they are open, so that boxes and dialogs
// shown during a long loop stay answerable.
void RegisterProgressWindow(QWidget* window);
void UnregisterProgressWindow(QWidget* window);
QWidget* TopProgressWindow();

// Windows that stay open beside the main window (the report views) register
// while they exist, so that tests can find, drive and close them and the
// main window can close them all when it closes.
void RegisterModelessWindow(QWidget* window);
void UnregisterModelessWindow(QWidget* window);
// The registered windows still alive, oldest first.
std::vector<QWidget*> ModelessWindows();
// Closes every registered window.
void CloseModelessWindows();

// --- Beep, modal dialogs, choosers -------------------------------------------

void Beep(int hz, int ms);

// The one path by which every modal dialog of the program runs. Returns
// QDialog::Accepted or QDialog::Rejected. A dialog whose parent is disabled
// while a progress window is open is moved onto that window first.
int ShowModal(QDialog& dialog);

std::optional<std::string> Choose(const ChooserRequest& request);
std::optional<std::string> ChooseOpenFile(QWidget* parent, const QString& title,
                                          const std::string& folder, const QString& filter);
std::optional<std::string> ChooseSaveFile(QWidget* parent, const QString& title,
                                          const std::string& folder, const std::string& fileName,
                                          const QString& filter, const QString& defaultSuffix = {});
std::optional<std::string> ChooseFolder(QWidget* parent, const QString& title,
                                        const std::string& folder);
// Runs the several-files chooser modally (moved onto the progress window
// as ShowModal does); true when the user pressed OK.
bool ChooseFiles(FilesChooser& chooser);

}  // namespace platform
