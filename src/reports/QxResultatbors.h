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
#include <vector>

#include "clubdata/QXDefs.h"

class QWidget;
class TEPick;

void PrintResultatbors(QWidget* owner);
void PrintMarkestagning(QWidget* owner);

// The placed results of the competition in Buf::AnmRec (its relay rows
// when it has relay teams): returns their number, and prints them when
// print is true (the job must be running).
int ListTvlResults(bool print);

// One result of a competition as the results exchange lists it: a relay
// row, or an individual entry.
struct TvlResult {
  bool team = false;
  laganmRec row{};
  persanmRec entry{};
  // Placing 1: the winner, set in bold.
  bool Winner() const { return team ? row.plac == 1 : entry.plats == 1; }
};

// The results of the competition in Buf::AnmRec and Buf::LagRec: when row 0
// counts a team, the rows 1..20 with a count and a placing above 0 (the
// entries are then left out); otherwise the entries with a member number
// and a placing above 0, and with passed also those coded -5 and -11.
std::vector<TvlResult> SelectTvlResults(bool passed);

// The word of a passed result code in the results exchange files: -5
// "godkänd", -11 "fullföljt"; empty for any other code.
std::string PassedResultWord(TPlatsStatus plats);

// The highest badge level (CountedBadgeLevel) of each member record number
// 1..1600 over the season's competitions, indexed by the number; each
// entry's member found once through the shared lookup, and an entry whose
// member is not found credits nobody. Shows its progress on lines 2 to 4
// of the open progress window.
std::vector<std::uint8_t> CollectBestBadges();

// A picked member: record number and "first name last name".
struct PickedMember {
  std::int32_t rec;
  std::string name;
};
// The picked members in pick order, up to the first that cannot be read.
std::vector<PickedMember> ReadPickedMembers(TEPick& pick);

// The badge level a stored badge code counts as: 0..9, a damaged value
// above 9 as none.
std::uint8_t CountedBadgeLevel(std::uint8_t mark);

// The name of badge level 1..9 in the badge list.
std::string BadgeLevelName(int level);
