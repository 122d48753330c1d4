// Address labels on the label sheets of the current label setting: one per
// picked member, or the labels for sending entries (the members entered in
// the picked competitions, merged by address, the organisers and the club's
// own recipients).
//
// These labels are generated from member and competition data, so they are
// printed as text only: a name or address that happens to contain "bitmap"
// never makes the label engine open a file.
#pragma once

#include <string>

class QWidget;

// The member address text of Buf::MedlRec: last name, first name, CR,
// address, CR, postcode and town (cut to 240).
void GetMedlAdressText(std::string& text);
// The organiser address text of Buf::AnmRec: organiser, CR, the first three
// address lines separated by CR (cut to 240).
void GetArrAdressText(std::string& text);

// rapporter > medlemmar > etiketter
void PrintMedlEtiketter(QWidget* owner);
// rapporter > tävlingar > etiketter
void PrintAnmMedlEtiketter(QWidget* owner);

// The most labels one entries run collects (competitions and members).
constexpr int kMaxAnmEtiketter = 1600;
