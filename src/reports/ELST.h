// The printed log list: plain text lines in a fixed-pitch font on the
// default printer, each further page a print job of its own (titled
// ". forts..."). The import prints its log with it.
//
// The list draws through the platform's print canvas. A list that cannot
// begin its job stays closed and every line is dropped; the caller goes on.
// A list still open at program end is ended by an exit procedure.
#pragma once

#include <string>
#include <string_view>

// Starts a job titled title (Windows-1252) on the default printer.
void LstOpen(std::string_view title);
// Prints one line (a line wider than the page goes on over further lines);
// nothing while the list is closed.
void LstWriteLn(std::string_view text);
// Ends the current job and goes on in a new one.
void LstNewPage();
// Ends the job. When the job became a PDF file the message line says where.
void LstClose();
bool LstIsOpen();
// Returns text unchanged, opening the list titled "logglista" first when
// it is not open.
std::string LstLog(std::string_view text);
