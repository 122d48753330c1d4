// The printed results exchange and the printed badge list.
//
// The results exchange lists, for the picked competitions, the club's
// placed runners (or placed relay teams) with the adult badge each won; a
// competition without a placing prints nothing. The badge list prints the
// badges won in the current season by the picked members, each member once
// under the highest level found, grouped by level from "Brons" to
// "ungdomens Mästar".
//
// Both find an entry's member through the shared lookup, so a member whose
// record number was reused never lends his results or badges to the new
// member, and an entry whose member is gone earns nobody a badge.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

void PrintResultatbors(QWidget* owner);
void PrintMarkestagning(QWidget* owner);

// The placed results of the competition in Buf::AnmRec (its relay rows
// when it has relay teams): returns their number, and prints them when
// print is true (the job must be running).
int ListTvlResults(bool print);

// The badge level a stored badge code counts as: 0..9, a damaged value
// above 9 as none.
std::uint8_t CountedBadgeLevel(std::uint8_t mark);

// The name of badge level 1..9 in the badge list.
std::string BadgeLevelName(int level);
