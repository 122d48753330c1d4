// Swedish texts for Qt's own dialogs and buttons.
//
// Qt's standard dialogs (file and folder choosers, print and page set-up)
// and the standard buttons of its message boxes speak English unless a
// translation is installed. The program loads Qt's Swedish translation at
// start; the message boxes' buttons get their Swedish texts from our own
// table as well, so they are Swedish also where the translation is missing.
#pragma once

#include <QMessageBox>
#include <QString>

namespace platform {

// Loads qt_sv.qm from Qt's translations folder into the application.
// False when the file is missing or unreadable; the program runs on.
bool InstallSwedishTranslation();

// The Swedish text of a standard box button ("&Ja", "&Nej", "Avbryt",
// "&Försök igen", ...); empty for a button the program never shows.
QString SwedishButtonText(QMessageBox::StandardButton button);

// Gives every standard button of the box its Swedish text.
void SetSwedishButtonTexts(QMessageBox& box);

}  // namespace platform
