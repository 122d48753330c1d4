#include "clubdata/QXMiscCategories.h"

#include <algorithm>
#include <string_view>
#include <limits>

#include "clubdata/QXBuffers.h"

namespace {

constexpr int kFirst = 1;
constexpr int kLast = 5;  // also the category of members whose code finds no room

// A stored count may be anything in an old or damaged file; new counts stay
// within 0 and the range of the field.
std::int16_t ClampCount(int n) {
  return static_cast<std::int16_t>(std::clamp<int>(n, 0, std::numeric_limits<std::int16_t>::max()));
}

// Changes the count of category k by delta and keeps its fee sum and the
// totals of element 0 in step. Uncounting from a category that counts no
// member changes nothing: it would only make the counts negative.
void ChangeCount(InfoRec& info, int k, int delta) {
  CategoryRec& cat = info.Category[k];
  CategoryRec& total = info.Category[0];
  if (delta < 0 && cat.Count <= 0) return;
  const double oldSum = cat.sumavg;
  cat.Count = ClampCount(cat.Count + delta);
  cat.sumavg = cat.Count * cat.medlavg;
  total.Count = ClampCount(total.Count + delta);
  total.sumavg = total.sumavg - oldSum + cat.sumavg;
}

// The settings that SuspendFilters sets aside.
struct FilterSave {
  std::uint8_t SortO = 0;
  Strng3 persfilter;
  std::uint8_t categoryFilter[kLast] = {};
  std::uint8_t xfilter[kLast] = {};
  std::int8_t SortOrdn[10] = {};
};

FilterSave saved;
int suspensions = 0;  // active suspensions; only the outermost saves and restores

}  // namespace

std::int32_t FindMedlCategory(const InfoRec& info, const MedlRec& medl) {
  for (int i = kFirst; i <= kLast; ++i)
    if (info.Category[i].Name == medl.avgkod) return i;
  return 0;
}

std::int32_t FreeCategorySlot(const InfoRec& info) {
  for (int i = kFirst; i <= kLast; ++i)
    if (info.Category[i].Name.empty() && info.Category[i].Count == 0) return i;
  return -1;
}

void AddMedlToCategory(InfoRec& info, const MedlRec& medl) {
  std::int32_t k = FindMedlCategory(info, medl);
  if (k == 0) {
    k = FreeCategorySlot(info);
    if (k > 0) {
      info.Category[k].Name = medl.avgkod.view();
    } else {
      k = kLast;
    }
  }
  ChangeCount(info, k, +1);
}

void RemoveMedlFromCategory(InfoRec& info, const MedlRec& medl) {
  std::int32_t k = FindMedlCategory(info, medl);
  if (k == 0) k = kLast;
  ChangeCount(info, k, -1);
}

std::int32_t FindMedlCategory() { return FindMedlCategory(Buf::InfoRec, Buf::MedlRec); }
std::int32_t FreeCategorySlot() { return FreeCategorySlot(Buf::InfoRec); }
void AddMedlToCategory() { AddMedlToCategory(Buf::InfoRec, Buf::MedlRec); }
void RemoveMedlFromCategory() { RemoveMedlFromCategory(Buf::InfoRec, Buf::MedlRec); }

void SuspendFilters(std::int32_t mode) {
  InfoRec& info = Buf::InfoRec;
  if (suspensions++ == 0) {
    saved.SortO = info.SortO;
    saved.persfilter = info.persfilter;
    for (int i = kFirst; i <= kLast; ++i) {
      saved.categoryFilter[i - 1] = info.Category[i].filter;
      saved.xfilter[i - 1] = info.xfilter[i];
    }
    for (int i = 1; i <= 10; ++i) saved.SortOrdn[i - 1] = info.SortOrdn[i];
  }
  info.SortO = 1;
  info.persfilter.len = 0;  // the empty text; its bytes stay as stored
  for (int i = kFirst; i <= kLast; ++i) {
    info.Category[i].filter = 0;
    info.xfilter[i] = 0;
  }
  if (mode == 1 || mode == 2)
    for (std::int8_t& s : info.SortOrdn) s = 0;
}

void RestoreFilters() {
  if (suspensions == 0 || --suspensions > 0) return;
  InfoRec& info = Buf::InfoRec;
  info.SortO = saved.SortO;
  info.persfilter = saved.persfilter;
  for (int i = kFirst; i <= kLast; ++i) {
    info.Category[i].filter = saved.categoryFilter[i - 1];
    info.xfilter[i] = saved.xfilter[i - 1];
  }
  for (int i = 1; i <= 10; ++i) info.SortOrdn[i] = saved.SortOrdn[i - 1];
}

bool FiltersSuspended() { return suspensions > 0; }
