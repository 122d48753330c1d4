#include "clubdata/QXConvert.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXDefs.h"
#include "clubdata/QXOldLayouts.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "recordfiles/Efiler.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

namespace {

using platform::Files;

// What differs between the four kinds of set.
struct SetKind {
  std::size_t recLen, oldRecLen;
  const KeyDefTable* keys;  // nullptr: the set has no index
  const char* done;         // the "genomförd" text (UTF-8)
  const char* notPossible;
  const char* unknown;
  int doneLine;             // progress line of the done text; 0: a notice
};

const SetKind kClubKind{kInfoRecSize, kOldInfoRecSize, nullptr,
                        "versionskonflikt: konverting av datafiler genomförd",
                        "versionskonflikt: ej möjligt att konvertera de gamla klubbfilerna till nya",
                        "versionskonflikt: gamla klubbdata ej kända, ej möjligt att konvertera", 0};
const SetKind kMedlKind{kMedlRecSize, kOldMedlRecSize, &MedlKeyTable, "medlemsfiler genomförd, bas:",
                        "versionskonflikt: ej möjligt att konvertera de gamla medlemsfilerna till nya",
                        "versionskonflikt: gamla medlemsdata ej kända, ej möjligt att konvertera", 3};
const SetKind kAnmKind{kAnmRecSize, kOldAnmRecSize, &AnmKeyTable, "tävlingsfiler genomförd, årbas:",
                       "versionskonflikt: ej möjligt att konvertera de gamla tävlingsfilerna till nya",
                       "versionskonflikt: gamla tävlingsdata ej kända, ej möjligt att konvertera", 5};
const SetKind kLagKind{kLagRecSize, kOldLagRecSize, nullptr, "lagtävlingsfiler genomförd, årbas:",
                       "versionskonflikt: ej möjligt att konvertera de gamla lagdata till nya",
                       "versionskonflikt: gamla lagdata ej kända, ej möjligt att konvertera", 7};

// The files of this run that stay as they were or need a look, and
// whether one of them failed for a reason the next start may not meet
// again (a full disk, an I/O error).
std::vector<std::string> g_left;
bool g_retry = false;

void Leave(const std::string& setName) { g_left.push_back(SetShortName(setName)); }

void Notice(const char* utf8) { ShowMsg(201, W(utf8)); }

// The extensions of a set, in the order they are renamed, as the engine
// spells them.
std::vector<std::string> Extensions(const SetKind& kind) {
  if (kind.keys) return {".DAT", ".DIA", ".IX"};
  return {".DAT", ".DIA"};
}

std::string Actual(const std::string& stem, const std::string& ext) { return platform::FindFileName(stem + ext); }

void DeleteSetFiles(const std::string& stem, const SetKind& kind) {
  for (const std::string& ext : Extensions(kind))
    if (const std::string f = Actual(stem, ext); !f.empty()) Files().Delete(f);
}

// ---------------------------------------------------------------- format

// Failed: the header could not be read now (an I/O error, not a layout).
enum class Format { Missing, Current, Old, Unknown, Failed };

// The record length in the data file's header decides; an empty data file
// counts as current.
Format SetFormat(const std::string& stem, const SetKind& kind, std::int32_t* recLen = nullptr) {
  const std::string data = Actual(stem, ".DAT");
  if (data.empty()) return Format::Missing;
  platform::FileHandle h = platform::kNoFile;
  if (Files().Open(data, true, true, h) != platform::kFileOk) return Format::Failed;
  std::uint64_t size = 0;
  std::uint8_t header[16] = {};
  std::size_t got = 0;
  const bool read = Files().Size(h, size) == 0 && (size == 0 || (Files().ReadAt(h, 0, header, 16, got) == 0 && got == 16));
  Files().Close(h);
  if (!read) return Format::Failed;
  if (size == 0) return Format::Current;
  std::int32_t length;
  std::memcpy(&length, header + 12, 4);
  if (recLen) *recLen = length;
  if (length == static_cast<std::int32_t>(kind.recLen)) return Format::Current;
  if (length == static_cast<std::int32_t>(kind.oldRecLen)) return Format::Old;
  return Format::Unknown;
}

// ---------------------------------------------------------------- renames

// A run that broke off while renaming left the set split over N, N"1" and
// N"2". When N lacks a file and N"1" has files: a whole N"1" becomes N again
// (N's and N"2"'s files go); otherwise N"1"'s files return to N.
void Reassemble(const std::string& set, const std::string& old1, const std::string& new2, const SetKind& kind) {
  bool setWhole = true, oldAny = false, oldWhole = true;
  for (const std::string& ext : Extensions(kind)) {
    setWhole = setWhole && !Actual(set, ext).empty();
    const bool has = !Actual(old1, ext).empty();
    oldAny = oldAny || has;
    oldWhole = oldWhole && has;
  }
  if (setWhole || !oldAny) return;
  if (oldWhole) {
    DeleteSetFiles(set, kind);
    DeleteSetFiles(new2, kind);
  }
  for (const std::string& ext : Extensions(kind))
    if (const std::string f = Actual(old1, ext); !f.empty() && Actual(set, ext).empty()) Files().Rename(f, set + ext);
}

// Renames every file of `from` to `to` in order; on a failure the renames
// made are undone in reverse. Files that cannot be put back are named.
bool RenameSet(const std::string& from, const std::string& to, const SetKind& kind,
               std::vector<std::pair<std::string, std::string>>& done) {
  for (const std::string& ext : Extensions(kind)) {
    const std::string f = Actual(from, ext);
    if (f.empty()) continue;  // a journal may be missing; the others are checked by the reopen
    if (Files().Rename(f, to + ext) != platform::kFileOk) return false;
    done.emplace_back(f, to + ext);
  }
  return true;
}

void UndoRenames(std::vector<std::pair<std::string, std::string>>& done) {
  for (auto it = done.rbegin(); it != done.rend(); ++it)
    if (Files().Rename(it->second, it->first) != platform::kFileOk)
      g_left.push_back(SetShortName(it->second.substr(0, it->second.rfind('.'))));
  done.clear();
}

// ---------------------------------------------------------------- checks

// The set reopens with the current record length, `slotCount` slots, `live`
// live records and (when it has an index) one key for each.
bool SetHolds(const std::string& stem, const SetKind& kind, std::int32_t slotCount, std::int32_t live) {
  TFileBlockHandle h;
  EOpenFileBlock(h, stem);
  if (!IsamSucceeded) return false;
  bool ok = RecordLength(h) == static_cast<std::int32_t>(kind.recLen) && EFileLen(h) - 1 == slotCount &&
            EUsedRecs(h) == live;
  if (ok && kind.keys) ok = EWalkKeyCount(h, 1) == live;
  ECloseFileBlock(h);
  return ok;
}

// ---------------------------------------------------------------- building

// One converted slot: the current record, its key ("" for none), and
// whether the slot is free in the new set.
struct Converted {
  std::string bytes;
  std::string key;
  bool free = false;
};
using SlotConverter = std::function<bool(std::int32_t slot, std::int32_t count, std::string_view old, Converted& out)>;

struct Built {
  std::int32_t slotCount = 0, live = 0;
  bool unreadable = false;  // some old slot could not be read
};

// Builds new2 from the open old set, slot for slot. False at the first
// failed call.
bool BuildSet(const TFileBlockHandle& old, const std::string& new2, const SetKind& kind, const SlotConverter& convert,
              const std::function<void(std::int32_t)>& unreadable, Built& built) {
  static const KeyDefTable noKeys{};
  ECreateFileBlock(new2, static_cast<int>(kind.recLen), kind.keys ? 1 : 0, kind.keys ? *kind.keys : noKeys);
  if (!IsamSucceeded) return false;
  TFileBlockHandle h;
  EOpenFileBlock(h, new2);
  if (!IsamSucceeded) return false;
  built.slotCount = EFileLen(old) - 1;
  std::string buffer(kind.oldRecLen, '\0');
  bool ok = true;
  for (std::int32_t i = 1; ok && i <= built.slotCount; ++i) {
    Converted c;
    EGetRecBytes(old, i, buffer.data(), buffer.size());
    if (!IsamSucceeded) {
      // The slot keeps its number as a free slot, so later records keep theirs.
      built.unreadable = true;
      c.bytes.assign(kind.recLen, '\0');
      c.free = true;
      if (unreadable) unreadable(i);
    } else if (!convert(i, built.slotCount, buffer, c)) {
      ok = false;
      break;
    }
    std::int32_t recNo = 0;
    EBeginChange(h);
    EAddRecBytes(h, recNo, c.bytes.data(), c.bytes.size());
    ok = IsamSucceeded && recNo == i;
    if (ok && c.free)
      EDeleteRec(h, recNo);
    else if (ok && kind.keys)
      EAddKey(h, 1, recNo, c.key);
    EEndChange(h);
    ok = ok && IsamSucceeded;
    if (ok && !c.free) ++built.live;
  }
  ECloseFileBlock(h);
  return ok && IsamSucceeded;
}

// The common shape of every conversion. N is `set`; old1 and new2 its N"1"
// and N"2". False when the set stays old (its notice was shown).
bool ConvertSet(const std::string& set, const std::string& old1, const std::string& new2, const SetKind& kind,
                const SlotConverter& convert, const std::function<bool()>& ready = {},
                const std::function<void(std::int32_t)>& unreadable = {},
                const std::function<bool()>& commit = {}) {
  Reassemble(set, old1, new2, kind);
  const Format format = SetFormat(set, kind);
  switch (format) {
    case Format::Missing:
    case Format::Current: return true;
    case Format::Unknown:
      Notice(kind.unknown);
      Leave(set);
      return false;
    case Format::Old:
    case Format::Failed: break;
  }
  auto notPossible = [&] {
    DeleteSetFiles(new2, kind);
    Notice(kind.notPossible);
    Leave(set);
    g_retry = true;
    return false;
  };
  if (format == Format::Failed) return notPossible();
  DeleteSetFiles(new2, kind);  // a leftover of a broken run
  if (ready && !ready()) return notPossible();
  TFileBlockHandle old;
  EOpenFileBlock(old, set);
  if (!IsamSucceeded) return notPossible();
  Built built;
  const bool ok = BuildSet(old, new2, kind, convert, unreadable, built);
  ECloseFileBlock(old);
  if (!ok || !SetHolds(new2, kind, built.slotCount, built.live)) return notPossible();
  if (commit && !commit()) {
    DeleteSetFiles(new2, kind);
    return false;
  }

  DeleteSetFiles(old1, kind);
  std::vector<std::pair<std::string, std::string>> done;
  if (!RenameSet(set, old1, kind, done) || !RenameSet(new2, set, kind, done) ||
      !SetHolds(set, kind, built.slotCount, built.live)) {
    UndoRenames(done);
    return notPossible();
  }
  Files().SyncFolder(set);
  if (built.unreadable)
    Leave(old1);  // the old set is kept: some of its records could not be read
  else
    DeleteSetFiles(old1, kind);
  return true;
}

std::string Two(int n) { return IntToStrZ(n, 2); }

template <typename Rec>
std::string Bytes(const Rec& rec) {
  return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// The member file of club cc, open for reading the entries' names, by
// whatever layout it has.
class MemberNames {
 public:
  explicit MemberNames(std::int32_t cc) : stem_(MedlFileName(cc)) {
    std::int32_t length = 0;
    const Format f = SetFormat(stem_, kMedlKind, &length);
    if (f != Format::Current && f != Format::Old) return;
    recLen_ = f == Format::Current ? kMedlRecSize : kOldMedlRecSize;
    EOpenFileBlock(h_, stem_);
    open_ = IsamSucceeded;
  }
  ~MemberNames() {
    if (open_) ECloseFileBlock(h_);
  }
  bool Open() const { return open_; }
  bool Names(std::int32_t prec, std::string& first, std::string& last) const {
    if (!open_ || prec < 1 || prec >= EFileLen(h_)) return false;
    std::string record(recLen_, '\0');
    EGetRecBytes(h_, prec, record.data(), record.size());
    return IsamSucceeded && MedlNamesOfRecord(record, first, last);
  }

 private:
  std::string stem_;
  std::size_t recLen_ = 0;
  TFileBlockHandle h_;
  bool open_ = false;
};

}  // namespace

bool ConvertMedlFile(std::int32_t cc) {
  const std::string set = MedlFileName(cc);
  const bool ok = ConvertSet(set, set + "1", set + "2", kMedlKind,
                             [](std::int32_t i, std::int32_t n, std::string_view old, Converted& c) {
                               MedlRec m;
                               OldMedlToMedlRec(old, m);
                               m.iLnr = i;
                               c.key = m.SortOrdn.str();
                               c.bytes = Bytes(m);
                               CounterText(3, IntToStrW(i, 4) + " [" + IntToStrW(n, 4) + "] " + m.firstname.str() +
                                                  " " + m.lastname.str());
                               return true;
                             });
  if (ok) CounterText(3, W(kMedlKind.done) + Two(cc));
  return ok;
}

bool ConvertAnmFile(std::int32_t cc, int ss) {
  const std::string set = AnmFileName(ss, cc);
  std::unique_ptr<MemberNames> members;
  const auto ready = [&] {
    if (!MemAvailFor(static_cast<std::int64_t>(kOldAnmRecSize))) return false;
    members = std::make_unique<MemberNames>(cc);
    return members->Open();
  };
  const bool ok = ConvertSet(
      set, set + "1", set + "2", kAnmKind,
      [&](std::int32_t i, std::int32_t n, std::string_view old, Converted& c) {
        auto a = std::make_unique<AnmRec>();
        OldAnmToAnmRec(old, *a, [&](std::int32_t prec, std::string& first, std::string& last) {
          return members->Names(prec, first, last);
        });
        a->iLnr = static_cast<std::int16_t>(i);
        CounterText(4, IntToStrW(i, 4) + " [" + IntToStrW(n, 4) + "] " + a->tDatum.str() + " " + a->Tvl.str() + " " +
                           a->Arr.str());
        for (int slot = 0; slot < kOldEntrySlots; ++slot)
          if (a->persAnm[slot].prec != 0)
            CounterText(5, IntToStrW(slot, 3) + " [" + IntToStrW(kOldEntrySlots - 1, 3) + "] " +
                               a->persAnm[slot].firstname.str() + " " + a->persAnm[slot].lastname.str());
        c.key = a->tDatum.str();
        c.bytes = Bytes(*a);
        return true;
      },
      ready);
  if (ok) CounterText(5, W(kAnmKind.done) + Two(ss) + Two(cc));
  return ok;
}

bool ConvertLagFile(std::int32_t cc, int ss) {
  const std::string set = LagFileName(ss, cc);
  const bool ok = ConvertSet(set, set + "1", set + "2", kLagKind,
                             [](std::int32_t i, std::int32_t n, std::string_view old, Converted& c) {
                               LagRec l;
                               OldLagToLagRec(old, l);
                               CounterText(6, IntToStrW(i, 3) + " [" + IntToStrW(n, 3) + "]  lag");
                               c.bytes = Bytes(l);
                               return true;
                             });
  if (ok) CounterText(7, W(kLagKind.done) + Two(ss) + Two(cc));
  return ok;
}

namespace {

// The other sets of club cc, right after its club record.
void ConvertClubSets(std::int32_t cc) {
  ConvertMedlFile(cc);
  for (int s = 1; s <= 10; ++s) ConvertAnmFile(cc, s);
  for (int s = 1; s <= 10; ++s) ConvertLagFile(cc, s);
}

// The sets of a club whose record could not be read stay as they are.
void LeaveClubSets(std::int32_t cc) {
  if (FileSetExists(MedlFileName(cc))) Leave(MedlFileName(cc));
  for (int s = 1; s <= 10; ++s) {
    if (FileSetExists(AnmFileName(s, cc))) Leave(AnmFileName(s, cc));
    if (FileSetExists(LagFileName(s, cc))) Leave(LagFileName(s, cc));
  }
}

}  // namespace

bool ConvertClubFiles(QWidget* owner, const std::string& clubFileName) {
  g_left.clear();
  g_retry = false;
  // The temporary names are the club file's name without its last two
  // characters, so they are no longer than the club file's.
  const std::string base = clubFileName.substr(0, clubFileName.size() - 2);
  const std::string old1 = base + "1", new2 = base + "2";
  Reassemble(clubFileName, old1, new2, kClubKind);
  switch (SetFormat(clubFileName, kClubKind)) {
    case Format::Missing:
    case Format::Current: return true;
    case Format::Unknown: Notice(kClubKind.unknown); return false;
    case Format::Failed: Notice(kClubKind.notPossible); return false;
    case Format::Old: break;
  }
  bool converted = false;
  {
    CounterScope progress(owner, false, 8, W("vänta .... versionsordnar datafiler!"));
    converted = ConvertSet(clubFileName, old1, new2, kClubKind,
                           [](std::int32_t i, std::int32_t n, std::string_view old, Converted& c) {
                             InfoRec info;
                             OldInfoToInfoRec(old, info);
                             CounterText(2, IntToStrW(i, 2) + " [" + IntToStrW(n, 2) + "] " + info.Klubb.str());
                             c.bytes = Bytes(info);
                             c.free = info.DataStatus != 0;  // a deleted club stays deleted, its number free
                             if (i <= 8) ConvertClubSets(i);
                             return true;
                           },
                           [] { return MemAvailFor(static_cast<std::int64_t>(kOldInfoRecSize)); },
                           [](std::int32_t i) {
                             if (i <= 8) LeaveClubSets(i);
                           },
                           // A club file put in place is never converted again:
                           // while a set may still convert at a later start,
                           // the old club file stays.
                           [] { return !g_retry; });
  }
  if (g_retry) {
    std::string names;
    for (const std::string& n : g_left) names += (names.empty() ? "" : ", ") + n;
    ShowMsg(201, W("versionskonflikt: dessa filer kunde inte konverteras nu: ") + names +
                     W(". Datafilerna används inte förrän allt är konverterat; programmet försöker igen vid nästa start."));
    return false;
  }
  // Clubs whose records could not be read kept their sets as they were.
  if (converted && !g_left.empty()) {
    std::string names;
    for (const std::string& n : g_left) names += (names.empty() ? "" : ", ") + n;
    ShowMsg(201, W("versionskonflikt: konverteringen klar, men dessa filer är kvar i gammalt format och "
                   "behöver ses över: ") + names);
  } else if (converted) {
    Notice(kClubKind.done);
  }
  return converted;
}
