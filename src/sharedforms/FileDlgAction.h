// The several-files chooser of the import: the user gathers files of one
// folder into a list, each shown with the two-digit type code read from the
// file itself, and on OK a caller-given routine is called once for each
// listed file, in the order of their type codes.
//
// List line: code + " " + description padded with "." to 12 + " " + file
// name. The type list ("01*Bas02*Personer...") names the codes; a file
// whose first header line matches none gets "99 ingen importfil, ta bort".
// Codes listed as allowed once ("01*"), and 99, may stand in the list only
// once.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The routine the chooser calls for each chosen file: owner, file name
// (without folder), folder, type code (always empty), the file's number n
// from 1, and the number of files.
using TFileActionProc = std::function<void(QWidget* owner, const std::string& fileName,
                                           const std::string& folder, const std::string& typeCode,
                                           int n, int count)>;
// The routine of the chooser's next run (set by the import).
extern TFileActionProc FileActionProc;

class TFileDlgActionForm final : public QDialog, public platform::FilesChooser {
  Q_OBJECT

 public:
  explicit TFileDlgActionForm(QWidget* owner);

  std::string notallowed;  // codes allowed once, each followed by "*"
  std::string sorter;      // the type list

  // The list line of a file of the shown folder.
  std::string ProbeImportFile(const std::string& fileName);
  // The file name of chosen line i.
  std::string getTheFile(int i) const;
  int ChosenCount() const;
  std::string ChosenLine(int i) const;
  // The folder shown (Windows-1252, without trailing "/").
  const std::string& Folder() const { return folder_; }
  // Sets the file list's filter ("desc|pat;pat|desc|pat").
  void SetFilter(std::string_view filter);

  // platform::FilesChooser
  QDialog& Window() override { return *this; }
  bool ShowFolder(const std::string& folder) override;
  std::string AddFile(const std::string& fileName) override;

  QLineEdit* editDir = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  QListWidget* DirectoryListBox1 = nullptr;
  QListWidget* FileListBox1 = nullptr;
  QComboBox* FilterComboBox1 = nullptr;
  QPushButton* IncludeBtn = nullptr;
  QPushButton* excludeBtn = nullptr;
  QPushButton* excludeAllBtn = nullptr;
  QListWidget* ActionFilesList = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QLabel* StatusBar1 = nullptr;

 public slots:
  void IncludeBtnClick();
  void excludeBtnClick();
  void ExcAllBtnClick();

 private:
  void FormCreate();
  void Wire();
  bool ChangeFolder(const std::string& folder);
  void FillFiles();
  void SelectNear(QListWidget* list, int i);
  void UpdateButtons();
  void editDirReturn();

  std::string folder_;
  std::string lastAdded_;  // the list line added last
};

// Runs the chooser titled title (cut to 64) starting in folder and, on OK,
// stores the folder shown back into folder and calls action for each
// listed file. Cancel calls nothing and leaves folder as it was.
void SelectActionFiles(QWidget* owner, std::string_view title, std::string_view allowedOnce,
                       std::string_view typeList, std::string_view filter, std::string& folder,
                       const TFileActionProc& action);
