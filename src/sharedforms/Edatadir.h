// The folder chooser "välj bibliotek": a folder tree with the file-system
// roots above it, used for the data folder and the backup folder.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class Tedatadir : public QDialog {
  Q_OBJECT
 public:
  // Adir: the start folder (UTF-16 path as the system names it).
  Tedatadir(QWidget* owner, const QString& Adir);

  // The chosen folder.
  QString egetdir() const { return chosen_; }

  // The folder selected in the folder list (empty when none).
  QString ListFolder() const;
  // Selects a folder in the folder list, as a click there does.
  void SetListFolder(const QString& folder);

  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel

  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QLabel* StatusBar1 = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* btnNew = nullptr;
  QTreeView* DirectoryListBox1 = nullptr;
  QComboBox* DriveComboBox1 = nullptr;

 private:
  void FormCreate();
  void ShowFolder();
  void DriveChanged();

  QFileSystemModel* model_ = nullptr;
  QString given_;
  QString chosen_;
};

// Runs the chooser with the caption on dir (Windows-1252 path). On OK dir
// becomes the chosen folder, otherwise empty; returns dir. A folder whose
// name has characters outside Windows-1252 counts as no choice and says so
// on the message line.
std::string ChooseDirectory(QWidget* owner, const std::string& caption, std::string& dir);
