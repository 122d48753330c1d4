// The on-screen views over competitions: the chosen competitions of the
// season as invitations (mode 0), with the club's entries (mode 1) or with
// their results (mode 2), and the "resultatbörs", the placings the club's
// runners and teams reached. A competition with team entries shows only
// its team rows.
#pragma once

#include <cstdint>
#include <string>

#include "clubdata/QXDefs.h"

class QWidget;
class TViewLookup;

void ShowTvlLista(QWidget* owner, int mode);
void ShowResultatbors(QWidget* owner);

// The word of the competition views for a result code 0..-11; empty
// otherwise.
std::string TvlResultWord(TPlatsStatus code);
// The result text of an entry and of a team row in the results mode.
std::string TvlEntryResult(const persanmRec& entry);
std::string TvlTeamResult(const laganmRec& row);

// Rows of the grid for the competition in Buf::AnmRec and Buf::LagRec,
// whose record number is comp; members through lookup.
void GridTvlHeadings(int mode);
void GridTvlRow(int submode, std::int32_t comp, TViewLookup& lookup);
// With lines 0 only counts the rows the entries need; otherwise writes
// them. lines returns the count.
void GridTvlEntries(int submode, int& lines, std::int32_t comp, TViewLookup& lookup);
// The placings: counted (show false) or written (show true, n from the
// counting call). Returns the count.
std::int32_t GridTvlResults(bool show, std::int32_t n, std::int32_t comp, TViewLookup& lookup);
