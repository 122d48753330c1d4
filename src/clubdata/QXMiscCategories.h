// Member-fee categories and the member filters of the club record.
//
// Categories 1..5 of InfoRec.Category each count the members whose fee code
// (MedlRec.avgkod) equals the category's code; element 0 holds the totals.
// The counts follow every member that is added, changed or removed. Reports
// and views that must see every member set the club's filter and sort
// settings aside for their run and put them back at the end; the scope
// guard SuspendedFilters does both, on every path out of a scope.
//
// The routines without a record parameter work on the program-wide buffers
// Buf::InfoRec and Buf::MedlRec.
#pragma once

#include <cstdint>

#include "clubdata/QXDefs.h"

// The category 1..5 whose code equals the member's fee code exactly, 0 when
// none does. An empty code matches the first unnamed category.
std::int32_t FindMedlCategory();
std::int32_t FindMedlCategory(const InfoRec& info, const MedlRec& medl);

// The first category 1..5 that is unnamed and counts no member, -1 when
// there is none. An unnamed category that counts members with an empty fee
// code is not free: naming it would move those members to the new code.
std::int32_t FreeCategorySlot();
std::int32_t FreeCategorySlot(const InfoRec& info);

// Counts the member in its category; a new code takes a free category and
// names it, and a code that finds no room counts in category 5.
void AddMedlToCategory();
void AddMedlToCategory(InfoRec& info, const MedlRec& medl);

// Uncounts the member (category 5 when its code matches none). A count
// never goes below 0, and a category keeps its code when it reaches 0.
void RemoveMedlFromCategory();
void RemoveMedlFromCategory(InfoRec& info, const MedlRec& medl);

// Saves the club's filter and sort settings and switches the filters off;
// mode 1 or 2 also switches the sort order off (key order). There is one
// save area: a suspension inside a suspension neither saves again nor
// restores early, so the settings saved are always the user's own.
void SuspendFilters(std::int32_t mode);
// Puts back what SuspendFilters saved, once the outermost suspension ends.
// Without a suspension it changes nothing.
void RestoreFilters();
// True while a suspension is active.
bool FiltersSuspended();

// Suspends the filters for the lifetime of the guard, restoring them on
// every path out of the scope, exceptions included.
class SuspendedFilters {
 public:
  explicit SuspendedFilters(std::int32_t mode) { SuspendFilters(mode); }
  ~SuspendedFilters() { RestoreFilters(); }
  SuspendedFilters(const SuspendedFilters&) = delete;
  SuspendedFilters& operator=(const SuspendedFilters&) = delete;
};
