// Text that enters the program, typed in a dialog or read by the import.
//
// Stored texts from old versions may hold OEM letters, which the repair of
// OemToAnsiStr recognises by twelve byte values that are also Windows-1252
// punctuation and letters (’ ‘ ‚ „ ” † ™ š Ž and three undefined codes).
// New text has those replaced by plain equivalents before it is stored, so
// the repair never garbles it. Never apply this to file or folder names.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Windows-1252 text with the twelve codes replaced: ’ ‘ by ', ‚ by ',',
// „ ” by ", † by +, ™ by TM, š by s, Ž by Z; the undefined 81 8F 90 dropped.
std::string CleanEnteredText(std::string_view w1252);
// The same for a text taken from a Qt widget.
std::string CleanEnteredText(const QString& text);
