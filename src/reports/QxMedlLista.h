// Printed reports over members: the member list in two layouts, the blank
// entry form on which members sign up for a competition, the renumbering
// of members that prepares that form, and the class check.
//
// Each report picks members through a member pick list and prints through
// the report writer with the current print setting (see QxReportFrame).
// The header and line routines of the member list also serve the full
// entry report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

// Member list: mode 1 "alla uppgifter", any other mode "viktiga uppgifter".
void PrintMedlLista(QWidget* owner, int mode);
// The blank entry form "anmälningslista": active members in two halves.
void PrintAnmBlankett(QWidget* owner);
// Gives the picked active members the numbers 0001, 0002, ... in the order
// class, old number, last name, first name. Prints nothing.
void RenumberMedlLnr(QWidget* owner);
// Lists the picked active members whose class does not fit their age.
void PrintKlasskontroll(QWidget* owner);

// Print helpers (the job must be running).
// The club line, the fee categories and the column captions of the list.
void PrintMedlListHeader(int mode);
// The member in Buf::MedlRec as two lines of the list, then a rule.
void PrintMedlRapportLine(int mode);
// The club number and name, then the fee categories with their counts.
void PrintKlubbCategoryLine();
// The addresses and column captions of the blank entry form.
void PrintAnmBlankettHeader();
// The member in Buf::MedlRec in the left (half 1) or right (2) half of the
// blank entry form's line.
void PrintMedlShortLine(int half);

// The member number of the blank form: Lnr read as a number, 0 when it is
// not a number.
int MedlNumber(std::string_view lnr);

// The class check's message for a member with this personal number and
// class in the year counted from 1900; empty when the class fits. The birth
// year is the first two characters, both digits ("00" is 2000).
std::string KlassKontrollMsg(std::int32_t year, std::string_view persnr, std::string_view aktiv);
