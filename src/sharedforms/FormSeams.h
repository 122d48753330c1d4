// The few platform services the base main form and its small windows use,
// gathered in one place: modal dialogs, the plain box, the desktop's open
// and the start of an external program all go through the platform layer.
#pragma once

#include <string>

class QDialog;
class QWidget;

namespace formseams {

// Runs a modal dialog through the platform's one modal path; true on OK.
bool RunModal(QDialog& dialog);

// A plain notice box with an OK button, without owner.
void PlainBox(const std::string& text, const std::string& caption);

// Opens a web or mail address or a document with the desktop; false when
// the desktop refused it.
bool OpenWithDesktop(const std::string& target);

// Starts an external program by name without arguments, found on the
// program's own folder or the absolute PATH entries, never through a shell.
// The result follows the old convention: above 32 started, 2 not found,
// other values the reason it failed.
int StartProgram(const std::string& name);
// Starts the desktop's text editor: the one `xdg-mime query default
// text/plain` names, else the first installed of the usual desktop editors
// (gnome-text-editor, gedit, kate, kwrite, mousepad, pluma, xed,
// featherpad); 2 when there is none.
int StartDesktopTextEditor();

}  // namespace formseams
