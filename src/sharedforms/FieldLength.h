// Edits that take no more than the record field they fill keeps.
//
// A record field holds a number of Windows-1252 bytes, and a typed text
// grows or shrinks on its way in (a character without a code becomes one
// "?", "™" becomes "TM", CleanEnteredText). An edit limited with
// LimitToField refuses the keystroke or paste that would make the stored
// text longer than the field, so nothing typed is ever cut when the record
// is stored.
#pragma once

class QLineEdit;

// Limits the edit to a field of capacity bytes.
void LimitToField(QLineEdit* edit, int capacity);

// The capacity an edit was limited to; 0 when it never was.
int FieldLimit(const QLineEdit* edit);
