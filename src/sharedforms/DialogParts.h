// The parts the small modal dialogs build alike: the sunken status line at
// the foot, the OK and Avbryt buttons, and the layout with the buttons in a
// column beside the dialog's body. The object names are the ones the
// dialogs' scripts and tests find the parts by.
#pragma once

class QBoxLayout;
class QLineEdit;
class QString;
class QLabel;
class QPushButton;
class QWidget;

// A plain-text sunken panel named "StatusBar1".
QLabel* NewStatusLine(QWidget* parent);

// "OK" named "BitBtn1" and "Avbryt" named "BitBtn2". Which one is the
// default button stays the dialog's own choice.
void NewOkCancel(QWidget* parent, QPushButton*& ok, QPushButton*& cancel);

// The same pair in a row at the end of layout, OK the default and Avbryt
// never taking Enter, as the filter and sort dialogs put them under their
// settings.
void AddOkCancelRow(QBoxLayout* layout, QWidget* parent, QPushButton*& ok, QPushButton*& cancel);

// Lays out form: body on the left taking the width, OK and cancel in a
// column on its right, status on the whole foot.
void LayOutBesideButtons(QWidget* form, QWidget* body, QPushButton* ok, QPushButton* cancel, QLabel* status);

// Widens the edit, in its present font, to show sample whole: call it after
// the form has scaled its fonts.
void FitEditTo(QLineEdit* edit, const QString& sample);
