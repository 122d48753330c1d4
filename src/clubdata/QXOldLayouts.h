// The record layouts of the earlier version of the program, read by byte
// offset, and their translation into the current records.
//
// Old records are packed and little-endian; their money amounts are 6-byte
// reals. Texts are copied byte for byte (the old-text repair of the record
// buffers handles OEM letters when the records are read). Values that index
// a table or name a file are bounded: a season outside 1..10 becomes none,
// a badge level above 9, a giro kind above 4 and a negative course length
// or kilometre time become 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"

constexpr std::size_t kOldInfoRecSize = 7892;
constexpr std::size_t kOldMedlRecSize = 1113;
constexpr std::size_t kOldAnmRecSize = 5318;
constexpr std::size_t kOldLagRecSize = 741;
constexpr int kOldEntrySlots = 126;  // slots 0..125
constexpr int kOldTeamRows = 11;     // rows 0..10

// A 6-byte real: exponent byte with bias 129 (0 means 0.0), then a 39-bit
// fraction, least significant byte first, the sign in the top bit of the
// last byte.
double Real6ToDouble(const std::uint8_t* p);

// The old record in bytes (its record length) into the current record,
// which is cleared first. The club record keeps its status word; members,
// competitions and team records come back live.
void OldInfoToInfoRec(std::string_view old, InfoRec& rec);
void OldMedlToMedlRec(std::string_view old, MedlRec& rec);
void OldLagToLagRec(std::string_view old, LagRec& rec);

// A competition: the entries' names come from names(prec, first, last),
// which returns false when the member cannot be read (the entry is then
// "Okänd" "ev. raderad medlem"); empty slots (prec 0) get no names. Each
// entry's fees come from the competition's fees of its category.
using OldEntryNames = std::function<bool(std::int32_t prec, std::string& first, std::string& last)>;
void OldAnmToAnmRec(std::string_view old, AnmRec& rec, const OldEntryNames& names);

// The first and last name of a member record of either layout (its length
// says which); false for a record of another length.
bool MedlNamesOfRecord(std::string_view record, std::string& first, std::string& last);
