// The conversion of a data folder written by the earlier version of the
// program: the club file, and for every club its member file and the
// competition and team files of all ten seasons.
//
// A set's format is read from its data file's header (the record length).
// An old set N is converted into a new set N"2"; only when N"2" reopens with
// every record does the old set become N"1" and N"2" become N, and only when
// N then reopens whole is N"1" deleted. Every old slot is carried in its
// place, so record numbers keep naming the same members, competitions and
// team records; a slot that cannot be read becomes a free slot, and the old
// set is then kept as N"1" and named. A failed rename is undone. A run that
// broke off in the middle is put back together at the next start. Sets that
// stay old are named in the closing notice.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// Converts the data folder of the club file named clubFileName (path
// without extension) when that file has the old layout. True when the club
// file is missing, current, or was converted and renamed; false when the
// data must stay unusable (a notice said why).
bool ConvertClubFiles(QWidget* owner, const std::string& clubFileName);

// One set of club cc (season ss); true when the set is current afterwards
// (also when it is missing).
bool ConvertMedlFile(std::int32_t cc);
bool ConvertAnmFile(std::int32_t cc, int ss);
bool ConvertLagFile(std::int32_t cc, int ss);
