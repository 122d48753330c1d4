// The record parsers of the import: each takes the collected lines of one
// record of the export file and stores it through the record operations of
// the club data.
//
// Every text stored passes CleanEnteredText. A number field that is no
// number, or lies outside its field's range, is stored as 0 (or leaves the
// value as it was where the field may be empty) and the line is logged.
//
// Entry and team lines fill only a competition that a "*Tävling" record of
// the same file stored (the target). The target is kept in Buf::AnmRec and
// Buf::LagRec and written once, with its sums, when the import moves on
// (FlushImportTarget); a stored competition imported again is first emptied
// of its entries, team rows and their counts, so that a file imported twice
// leaves the state of one import.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ImportTarget {
  bool active = false;
  std::int32_t recno = 0;
  bool dirty = false;  // entries or team rows not yet written
  int teamRows = 0;    // team rows 1..20 filled
  int entrySlots = 0;       // entry entrySlots 1..200 filled
};

// The state of one file's import.
struct ImportContext {
  bool stop = false;  // a capacity was reached: the file ends
  ImportTarget target;
};

using ImportLines = std::vector<std::string>;

void ImportBas(ImportContext& ctx, const ImportLines& lines);
void ImportPersoner(ImportContext& ctx, const ImportLines& lines);
void ImportTavling(ImportContext& ctx, const ImportLines& lines);
void ImportLaganm(ImportContext& ctx, const ImportLines& lines);
void ImportMedlanm(ImportContext& ctx, const ImportLines& lines);
void ImportAnmVal(ImportContext& ctx, const ImportLines& lines);

// Writes the target competition (when it changed) with its sums, team
// totals and the season counters, and forgets it.
void FlushImportTarget(ImportContext& ctx);

// A line of the import log (the printed log list).
void ImportLog(std::string_view text);
