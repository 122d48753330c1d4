#include "recordfiles/BTIsUpdate.h"

#include "recordfiles/BTCache.h"
#include "recordfiles/BTFileBlock.h"
#include "recordfiles/BTIsBase.h"
#include "recordfiles/BTJournal.h"

#include <cstring>
#include <vector>

namespace {

// Carries one call's state through the recursion. copy has to be taken before the header changes,
// because it is both journaled and put back on failure.
struct Ctx {
  TFileBlockRec& set;
  int k;
  TKeyHeader copy;  // the key header before the call
  TKeyDesc& key() { return set.Key(k); }
};

// Buffers are shared and the least recently used one is reused, so a pointer may be stale after
// further pages are fetched. Code here therefore passes page numbers and fetches again.
TPageBuf* Page(Ctx& c, std::int32_t page) { return isam::GetPage(c.set, c.k, page); }

// Journals the page; false when that failed.
bool Journal(Ctx& c, TPageBuf* buf) {
  isam::JournalPage(c.set, buf);
  return IsamSucceeded;
}

// A new page; the key header is journaled with it, with the restore value of
// a page taken from the free-page chain.
TPageBuf* TakeNew(Ctx& c, std::int32_t& pageNo) {
  TPageBuf* buf = isam::NewPage(c.set, c.k, pageNo);
  if (!buf) return nullptr;
  const TKeyDesc& key = c.key();
  // Journals the header as it was before the call, not as NewPage has just left it.
  isam::JournalHeader(c.set, c.k, &c.copy, sizeof c.copy, key.LastFromChain ? key.Header.FreeHead : kRestoreNone);
  return IsamSucceeded ? buf : nullptr;
}

std::vector<TPageItem> ItemsOf(const TPage& page) {
  return std::vector<TPageItem>(page.Items, page.Items + page.Count);
}

// Left is not touched; callers set it when the first child changes. The items must come from
// outside the page, as the copies in the vectors do.
void SetItems(TPage& page, const TPageItem* items, std::size_t count) {
  page.Count = static_cast<std::uint16_t>(count);
  std::copy(items, items + count, page.Items);
}

// ---- insertion ----

enum class Ins { Done, Up, Exists };

// Moves items between the full page P and a neighbour with room, through the
// separator in their parent Q; X takes its place among P's items after
// item r.
void Rotate(TPage& left, TPage& right, TPage& q, int sepIndex, std::int32_t rightNo, bool pIsLeft,
            const TPageItem& x, int r, int neighbourCount) {
  // Lines up the left items, the separator, the right items and X in key order, then cuts the row
  // anew. The separator comes down carrying the right page's old Left, which lies between it and
  // the right page's first item.
  std::vector<TPageItem> seq = ItemsOf(left);
  TPageItem sep = q.Item(sepIndex);
  sep.Child = right.Left;
  seq.push_back(sep);
  const auto rightItems = ItemsOf(right);
  seq.insert(seq.end(), rightItems.begin(), rightItems.end());
  // When P is the right page, the left items and the separator come before its own items and must
  // be skipped.
  const std::size_t at = pIsLeft ? static_cast<std::size_t>(r) : left.Count + 1 + static_cast<std::size_t>(r);
  seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(at), x);

  // Evens out both pages. With 40 items in the neighbour the row has 62 + 1 + 40 + 1 = 104 items:
  // 51 go to the neighbour, one goes up and 52 stay in P. Even a neighbour of 61 ends with 62, so
  // neither page overflows.
  const std::size_t neighbour = static_cast<std::size_t>((kPageItems + neighbourCount + 1) / 2);
  const std::size_t leftCount = pIsLeft ? seq.size() - 1 - neighbour : neighbour;
  const TPageItem up = seq[leftCount];
  SetItems(left, seq.data(), leftCount);
  SetItems(right, seq.data() + leftCount + 1, seq.size() - leftCount - 1);
  // The item going up gives its child to the right page as Left, and then points to the right page
  // itself.
  right.Left = up.Child;
  q.Item(sepIndex) = up;
  q.Item(sepIndex).Child = rightNo;
}

// Inserts X into page P after item r; P is the child at position pos of Q
// (Q is 0 for the root). Returns Up with the item for the parent in up.
Ins InsertIntoPage(Ctx& c, std::int32_t p, std::int32_t q, int pos, const TPageItem& x, int r, TPageItem& up) {
  TPageBuf* pb = Page(c, p);
  if (!pb || !Journal(c, pb)) return Ins::Done;
  if (pb->Page.Count < kPageItems) {
    TPage& page = pb->Page;
    // Runs from the top down so that no item is overwritten before it has been moved.
    for (int i = page.Count; i > r; --i) page.Item(i + 1) = page.Item(i);
    page.Item(r + 1) = x;
    page.Count += 1;
    isam::MarkChanged(pb);
    return Ins::Done;
  }
  if (q != 0) {
    TPageBuf* qb = Page(c, q);
    if (!qb) return Ins::Done;
    // The right neighbour is preferred; the left one serves only when P is Q's last child. With 40
    // items in Q, position 40 uses separator 40 and the child at 39. Only this one neighbour is
    // tried before splitting.
    const bool right = pos < qb->Page.Count;
    const int sepIndex = right ? pos + 1 : pos;
    const std::int32_t n = right ? qb->Page.Item(sepIndex).Child : qb->Page.ChildAt(pos - 1);
    TPageBuf* nb = Page(c, n);
    if (!nb) return Ins::Done;
    if (nb->Page.Count < kPageItems) {
      // Fetching the neighbour may have reused the buffers of Q or P, so both are fetched again
      // before they are changed.
      qb = Page(c, q);
      pb = Page(c, p);
      if (!qb || !pb || !Journal(c, qb) || !Journal(c, nb) || !Journal(c, pb)) return Ins::Done;
      const int neighbourCount = nb->Page.Count;
      if (right)
        Rotate(pb->Page, nb->Page, qb->Page, sepIndex, n, true, x, r, neighbourCount);
      else
        Rotate(nb->Page, pb->Page, qb->Page, sepIndex, p, false, x, r, neighbourCount);
      isam::MarkChanged(pb);
      isam::MarkChanged(nb);
      isam::MarkChanged(qb);
      return Ins::Done;
    }
  }
  // Split: 31 items stay, the 32nd goes up, 31 move to the new page.
  std::int32_t newNo = 0;
  TPageBuf* nb = TakeNew(c, newNo);
  if (!nb) return Ins::Done;
  pb = Page(c, p);
  if (!pb) return Ins::Done;
  std::vector<TPageItem> seq = ItemsOf(pb->Page);
  seq.insert(seq.begin() + r, x);
  SetItems(pb->Page, seq.data(), kHalfPage);
  up = seq[kHalfPage];
  SetItems(nb->Page, seq.data() + kHalfPage + 1, seq.size() - kHalfPage - 1);
  // The child of the middle item holds keys just above it, so it becomes the new page's first
  // child before up is pointed at the new page.
  nb->Page.Left = up.Child;
  up.Child = newNo;
  isam::MarkChanged(pb);
  isam::MarkChanged(nb);
  return Ins::Up;
}

Ins Insert(Ctx& c, std::int32_t p, std::int32_t q, int pos, const TPageItem& x, TPageItem& up, int depth) {
  // Below a leaf, or in an empty tree, X itself is handed up for the caller to place.
  if (p == 0) {
    up = x;
    return Ins::Up;
  }
  if (depth >= kMaxDepth) {
    isam::Fail(isam::kBadPageLength);
    return Ins::Done;
  }
  TPageBuf* pb = Page(c, p);
  if (!pb) return Ins::Done;
  int r = 0;
  // A duplicate is noticed on the way down, before any page has been changed.
  if (isam::SearchPage(c.key(), pb->Page, x.Key, x.RecNo, r)) return Ins::Exists;
  const std::int32_t child = pb->Page.ChildAt(r);
  TPageItem sub{};
  const Ins result = Insert(c, child, p, r, x, sub, depth + 1);
  if (result != Ins::Up || !IsamSucceeded) return result;
  return InsertIntoPage(c, p, q, pos, sub, r, up);
}

// ---- deletion ----

struct Del {
  // True once the item has been found and taken out of the tree.
  bool removed = false;
  // The page fell below 31 items. The parent repairs this; for the root, DeleteKey acts only when
  // no items are left.
  bool underflow = false;
};

bool Corrupt() {
  // The false result means "no underflow" to callers, which must look at the status first.
  isam::Fail(isam::kBadPageLength);
  return false;
}

// Repairs the child C at position pos of Q, which fell below half full, by
// borrowing from or merging with a neighbour. True when Q underflows.
bool Repair(Ctx& c, std::int32_t q, std::int32_t cNo, int pos) {
  TPageBuf* qb = Page(c, q);
  if (!qb) return false;
  const bool right = pos < qb->Page.Count;
  const std::int32_t nNo = right ? qb->Page.Item(pos + 1).Child : qb->Page.ChildAt(pos - 1);
  TPageBuf* nb = Page(c, nNo);
  TPageBuf* cb = Page(c, cNo);
  // Reading one page may have pushed out another, so Q and N are fetched once more before the
  // pointers are used together.
  qb = Page(c, q);
  nb = Page(c, nNo);
  if (!qb || !cb || !nb || !Journal(c, qb) || !Journal(c, cb) || !Journal(c, nb)) return false;
  TPage& Q = qb->Page;
  TPage& C = cb->Page;
  TPage& N = nb->Page;
  isam::MarkChanged(qb);
  isam::MarkChanged(cb);
  isam::MarkChanged(nb);
  if (right) {
    const int i = pos + 1;
    // Half of the neighbour's surplus, rounded up. 31 items give k = 0 and a merge: 30 + 1 + 31 =
    // 62 just fits. 41 items give k = 5, leaving 36 there and 35 in C.
    const int k = (N.Count - kHalfPage + 1) / 2;
    TPageItem sep = Q.Item(i);
    sep.Child = N.Left;
    if (k <= 0) {  // merge the right neighbour into C
      if (C.Count + 1 + N.Count > kPageItems) return Corrupt();
      C.Item(C.Count + 1) = sep;
      std::copy(N.Items, N.Items + N.Count, C.Items + C.Count + 1);
      C.Count = static_cast<std::uint16_t>(C.Count + 1 + N.Count);
      for (int j = i; j < Q.Count; ++j) Q.Item(j) = Q.Item(j + 1);
      Q.Count -= 1;
      isam::FreePage(c.set, nb);
      return Q.Count < kHalfPage;
    }
    // Borrow k items: the separator and R's first k-1 go to C, R's k-th up.
    C.Item(C.Count + 1) = sep;
    std::copy(N.Items, N.Items + (k - 1), C.Items + C.Count + 1);
    C.Count = static_cast<std::uint16_t>(C.Count + k);
    TPageItem moved = N.Item(k);
    // The item going up leaves its child behind as the neighbour's new first child, since those
    // keys lie between the two.
    N.Left = moved.Child;
    moved.Child = nNo;
    Q.Item(i) = moved;
    std::copy(N.Items + k, N.Items + N.Count, N.Items);
    N.Count = static_cast<std::uint16_t>(N.Count - k);
    return false;
  }
  const int k = (N.Count + 1 - kHalfPage) / 2;
  TPageItem sep = Q.Item(pos);
  if (k <= 0) {  // merge C into the left neighbour
    if (N.Count + 1 + C.Count > kPageItems) return Corrupt();
    sep.Child = C.Left;
    N.Item(N.Count + 1) = sep;
    std::copy(C.Items, C.Items + C.Count, N.Items + N.Count + 1);
    N.Count = static_cast<std::uint16_t>(N.Count + 1 + C.Count);
    // The left neighbour is used only when C is Q's last child, so the separator is Q's last item
    // and nothing has to be shifted.
    Q.Count -= 1;
    isam::FreePage(c.set, cb);
    return Q.Count < kHalfPage;
  }
  // Borrow k items from the left: L's last k-1 and the separator go to C,
  // L's item before them goes up.
  if (C.Count + k > kPageItems) return Corrupt();
  // Copies from the end because the ranges overlap. With 40 items on the left and 30 in C, k is 5:
  // C's items move up five places, the separator becomes item 5, items 37 to 40 become 1 to 4, and
  // item 36 goes up.
  std::copy_backward(C.Items, C.Items + C.Count, C.Items + C.Count + k);
  sep.Child = C.Left;
  C.Item(k) = sep;
  std::copy(N.Items + (N.Count - k + 1), N.Items + N.Count, C.Items);
  TPageItem moved = N.Item(N.Count - k + 1);
  C.Left = moved.Child;
  moved.Child = cNo;
  Q.Item(pos) = moved;
  N.Count = static_cast<std::uint16_t>(N.Count - k);
  C.Count = static_cast<std::uint16_t>(C.Count + k);
  return false;
}

// Replaces item m of P by the greatest item of the subtree x; true when page
// x underflows.
bool TakePredecessor(Ctx& c, std::int32_t x, std::int32_t p, int m, int depth) {
  // Follows the last child of each page down to a leaf. An item of an inner page is thus deleted
  // by taking one from a leaf, and pages left too small are repaired on the way back up.
  if (depth >= kMaxDepth) return Corrupt();
  TPageBuf* xb = Page(c, x);
  if (!xb) return false;
  if (xb->Page.Count == 0) return Corrupt();
  if (xb->Page.Left != 0) {
    const int n = xb->Page.Count;
    const std::int32_t child = xb->Page.Item(n).Child;
    const bool under = TakePredecessor(c, child, p, m, depth + 1);
    if (!IsamSucceeded || !under) return false;
    return Repair(c, x, child, n);
  }
  TPageBuf* pb = Page(c, p);
  xb = Page(c, x);
  if (!pb || !xb || !Journal(c, xb) || !Journal(c, pb)) return false;
  TPageItem last = xb->Page.Item(xb->Page.Count);
  // The replacement takes over the old item's child, so the subtree to its right stays attached.
  last.Child = pb->Page.Item(m).Child;
  pb->Page.Item(m) = last;
  xb->Page.Count -= 1;
  isam::MarkChanged(xb);
  isam::MarkChanged(pb);
  return xb->Page.Count < kHalfPage;
}

Del Delete(Ctx& c, std::int32_t p, const TPageItem& x, int depth) {
  if (p == 0) return {};
  if (depth >= kMaxDepth) {
    Corrupt();
    return {};
  }
  TPageBuf* pb = Page(c, p);
  if (!pb) return {};
  int index = 0;
  const bool found = isam::SearchPage(c.key(), pb->Page, x.Key, x.RecNo, index);
  if (!found) {
    const std::int32_t child = pb->Page.ChildAt(index);
    const Del sub = Delete(c, child, x, depth + 1);
    if (!IsamSucceeded || !sub.removed || !sub.underflow) return sub;
    // index is the child's position in P on a miss, which is what Repair expects.
    const bool under = Repair(c, p, child, index);
    return {IsamSucceeded, under};
  }
  const std::int32_t left = pb->Page.ChildAt(index - 1);
  // No child on the left means P is a leaf, so the item can be taken out directly.
  if (left == 0) {
    if (!Journal(c, pb)) return {};
    TPage& page = pb->Page;
    for (int j = index; j < page.Count; ++j) page.Item(j) = page.Item(j + 1);
    page.Count -= 1;
    isam::MarkChanged(pb);
    return {true, page.Count < kHalfPage};
  }
  const bool under = TakePredecessor(c, left, p, index, depth + 1);
  if (!IsamSucceeded) return {};
  if (!under) return {true, false};
  // The subtree left of item index hangs at position index - 1.
  const bool pUnder = Repair(c, p, left, index - 1);
  return {IsamSucceeded, pUnder};
}

// ---- the calls ----

TFileBlockRec* KeyCall(const TFileBlockHandle& handle, int keyNo) {
  if (!isam::Enter()) return nullptr;
  TFileBlockRec* set = isam::Lookup(handle);
  if (!set) return nullptr;
  if (!isam::CheckKeyNo(*set, keyNo)) {
    isam::RefuseCall(*set, IsamError);
    return nullptr;
  }
  return set;
}

// Ends the call: a failure undoes the change; a duplicate or missing key
// changed nothing and fails the call with its code. The pages and the key
// header are written when the change ends.
void EndKeyCall(Ctx& c, std::int32_t restoredCode, std::int32_t noChangeCode) {
  isam::EndOperation(c.set, restoredCode, noChangeCode);
}

// Copies only the used part of the key into a fresh item, with no child, as a leaf item needs.
TPageItem CleanItem(std::int32_t recNo, const IsamKeyStr& key) {
  TPageItem item{};
  item.RecNo = recNo;
  item.Child = 0;
  item.Key.clear();
  item.Key.assign(key.view());
  return item;
}

}  // namespace

void AddKey(const TFileBlockHandle& handle, int keyNo, std::int32_t recNo, const IsamKeyStr& key) {
  TFileBlockRec* set = KeyCall(handle, keyNo);
  if (!set) return;
  if (key.view().size() > static_cast<std::size_t>(set->Key(keyNo).KeyLength))
    return isam::RefuseCall(*set, isam::kKeyTooLong);
  if (recNo < 1) return isam::RefuseCall(*set, isam::kBadRecNo);
  if (!isam::BeginOperation(*set)) return;
  Ctx c{*set, keyNo, set->Key(keyNo).Header};
  c.key().PathValid = false;

  const TPageItem x = CleanItem(recNo, key);
  TPageItem up{};
  const Ins result = Insert(c, c.key().Header.RootPage, 0, 0, x, up, 0);
  if (IsamSucceeded && result == Ins::Up) {
    std::int32_t rootNo = 0;
    if (TPageBuf* rb = TakeNew(c, rootNo)) {
      rb->Page.Count = 1;
      rb->Page.Left = c.key().Header.RootPage;
      rb->Page.Item(1) = up;
      isam::MarkChanged(rb);
      c.key().Header.RootPage = rootNo;
      c.key().HeaderChanged = true;
    }
  }
  if (IsamSucceeded) isam::JournalHeader(*set, keyNo, &c.copy, sizeof c.copy, kRestoreNone);
  if (IsamSucceeded && result != Ins::Exists) {
    c.key().Header.NumKeys += 1;
    c.key().HeaderChanged = true;
  }
  EndKeyCall(c, isam::kAddKeyRestored, result == Ins::Exists ? isam::kDuplicateKey : 0);
}

void DeleteKey(const TFileBlockHandle& handle, int keyNo, std::int32_t recNo, const IsamKeyStr& key) {
  TFileBlockRec* set = KeyCall(handle, keyNo);
  if (!set) return;
  if (!isam::BeginOperation(*set)) return;
  Ctx c{*set, keyNo, set->Key(keyNo).Header};
  isam::JournalHeader(*set, keyNo, &c.copy, sizeof c.copy, kRestoreNone);
  c.key().PathValid = false;

  const TPageItem x = CleanItem(recNo, key);
  Del result;
  if (IsamSucceeded) result = Delete(c, c.key().Header.RootPage, x, 0);
  if (IsamSucceeded && result.removed && result.underflow) {
    TPageBuf* rb = Page(c, c.key().Header.RootPage);
    if (rb && rb->Page.Count == 0) {
      c.key().Header.RootPage = rb->Page.Left;
      c.key().HeaderChanged = true;
      isam::FreePage(*set, rb);
    }
  }
  if (IsamSucceeded && result.removed) {
    c.key().Header.NumKeys -= 1;
    c.key().HeaderChanged = true;
  }
  EndKeyCall(c, isam::kDeleteKeyRestored, result.removed ? 0 : isam::kDeleteKeyNotFound);
}
