// The one lookup of an entry's member, shared by the entry counters, the
// exports, the lists, the views, the giro batches and the entry letters.
//
// An entry keeps its member's record number and names. The member at that
// number counts only when its first and last names, upper-cased with the
// Swedish rules, equal the entry's. Otherwise every member whose key begins
// with the name part built from the entry's names (surname 18 + first name
// 5) is tried in key order, and the first whose full names match counts.
// When none does, the buffer holds a fresh member named "Okänd" /
// "ev. raderad medlem".
#pragma once

#include <cstdint>
#include <string_view>

#include "clubdata/QXDefs.h"

// The names given to an entry whose member is not found (Windows-1252).
inline constexpr std::string_view kUnknownMedlFirstname = "Ok\xE4nd";
inline constexpr std::string_view kUnknownMedlLastname = "ev. raderad medlem";

// Finds the member of an entry and leaves it in Buf::MedlRec (and the
// member cache). Returns its record number, or 0 when no member counts
// (Buf::MedlRec then holds the unknown member). Needs the member file open.
std::int32_t FindEntryMedl(std::int32_t prec, std::string_view firstname,
                           std::string_view lastname);
std::int32_t FindEntryMedl(const persanmRec& entry);
