// Numbered messages, the message boxes of their classes and the message
// line.
//
// A fixed table turns a message number into its text (MsgText); the
// number's hundreds choose the kind of box (ShowMsg): 0 no box (the text
// goes to the message line MyMsg), 1 a Yes/No question "??", 2 a notice
// "info", 3 Abort/Retry/Ignore "error". Texts are Windows-1252 bytes.
// Boxes go through the platform's box seam (platform/Ui.h) and stay on top.
#pragma once

#include <string>
#include <string_view>

// Button numbers of the boxes (as platform::BoxResult).
constexpr int idOk = 1;
constexpr int idCancel = 2;
constexpr int idAbort = 3;
constexpr int idRetry = 4;
constexpr int idIgnore = 5;
constexpr int idYes = 6;
constexpr int idNo = 7;

// Flags of TopMostMessageBox: one button set plus at most one icon.
constexpr unsigned mbOk = 0x00;
constexpr unsigned mbOkCancel = 0x01;
constexpr unsigned mbAbortRetryIgnore = 0x02;
constexpr unsigned mbYesNoCancel = 0x03;
constexpr unsigned mbYesNo = 0x04;
constexpr unsigned mbRetryCancel = 0x05;
constexpr unsigned mbIconHand = 0x10;
constexpr unsigned mbIconQuestion = 0x20;
constexpr unsigned mbIconExclamation = 0x30;
constexpr unsigned mbIconAsterisk = 0x40;

// The text of message n (at most 100 bytes). Record-engine messages
// (9500..10499) begin with "Btree: "; numbers without a text give a default
// text with the number right-aligned in 6 characters.
std::string MsgText(int number);

// Shows text (cut to 160) in the box of number's class and returns the
// pressed button's number; class 0 puts the text into MyMsg and returns 1.
// A box closed without a button returns 0.
int ShowMsg(int number, std::string_view text);
// As ShowMsg, after repairing a text that holds OEM-coded Swedish letters.
int ShowMsgOem(int number, std::string_view text);

// The standard message n with the text in MyMsg (some status numbers put
// their own text there first). A question (class 1) is True only when Yes
// was pressed, never when the box gave no answer; for the other classes
// False means Cancel, Abort or No.
bool ErrorMsg(int number);

// The general always-on-top box; text and caption are Windows-1252.
// Returns the button number, 0 when closed without one.
int TopMostMessageBox(std::string_view text, std::string_view caption, unsigned flags);
