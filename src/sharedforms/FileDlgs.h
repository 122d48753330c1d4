// The single-file open and save dialogs of the import/export files.
//
// The name is given and returned in one Windows-1252 buffer of at most 1024
// characters: on the way in it names the folder to start in (and the file
// proposed), on the way out the chosen file. A name without any "." is
// taken as a folder, and so is the name of an existing folder. Filters are
// written "description|*.a;*.b" (pairs separated by "|").
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QWidget;

// The longest name the dialogs give back.
constexpr std::size_t kFileDlgNameMax = 1024;

// Runs the open (FileOpenDlg) or save (FileSaveDlg) dialog starting in the
// name's folder. Only the modes 'C', 'D' and 'O' show it. True when the user
// confirmed; name then holds the full chosen path. After Cancel, or when no
// dialog was shown, name holds only its last path element. ext is the
// default extension (at most 3 characters, without the point). mustExist
// asks for an existing file (open dialog).
bool FileOpenDlg(QWidget* owner, char mode, bool mustExist, std::string& name,
                 std::string_view filter, std::string_view title, std::string_view ext);
bool FileSaveDlg(QWidget* owner, char mode, bool mustExist, std::string& name,
                 std::string_view filter, std::string_view title, std::string_view ext);

// The open dialog titled "Välj filnamn" and the save dialog titled "Spara
// fil som..."; the save dialog asks nothing about an existing file.
bool SelectOpenFileName(QWidget* owner, bool mustExist, std::string& name,
                        std::string_view filter, std::string_view ext);
bool SelectSaveFileName(QWidget* owner, std::string& name, std::string_view filter,
                        std::string_view ext);

// A filter "desc|*.a;*.b|desc2|*.c" as Qt writes it: "desc (*.a *.b);;desc2 (*.c)".
QString QtFileFilter(std::string_view filter);

// The folder part of a path: "" for a name without any "/", "/" for a
// name in the root folder, otherwise the path up to its last "/".
std::string FolderPart(std::string_view path);

// What a dialog is started with: the folder and the proposed name split off
// the buffer, and the filter widened by the proposed name's extension.
struct FileDlgStart {
  std::string folder;  // without a trailing "/"; "/" for the root
  std::string name;
  std::string filter;
};
FileDlgStart FileDlgStartOf(std::string_view name, std::string_view filter);
