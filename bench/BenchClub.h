// Set-up shared by the benchmarks: the real files behind a layer a
// benchmark can count or silence the flushes of, a new club opened in a
// private data folder, and the members and competitions that fill it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "clubdata/QXDefs.h"
#include "platform/Files.h"
#include "support/ForwardingFiles.h"

namespace bench {

// A full club: its members, a season's competitions and their entries.
constexpr int kMembers = 1600;
constexpr int kCompetitions = 200;
constexpr int kEntries = 200;

// Hands every call to the real files; a benchmark overrides the flushes.
using ForwardingFiles = testsupport::ForwardingFiles;

// The real files without waiting for the disk, for building what is not
// measured.
class NoSyncFiles final : public ForwardingFiles {
 public:
  int Flush(platform::FileHandle) override { return 0; }
  int SyncFolder(std::string_view) override { return 0; }
};

// Counts the flushes and folder syncs; they reach the disk only while sync
// is set, so what is built first waits for nothing.
class CountingFiles final : public ForwardingFiles {
 public:
  bool sync = false;
  long flushes = 0;
  int Flush(platform::FileHandle h) override {
    ++flushes;
    return sync ? real.Flush(h) : 0;
  }
  int SyncFolder(std::string_view n) override {
    ++flushes;
    return sync ? real.SyncFolder(n) : 0;
  }
};

// Points the data folder at folder, starts the data of the given year and
// opens a new, empty club file there.
void OpenDataFolder(const std::string& folder, const char* year);
// Opens the data folder and adds the club "Benchklubben" with its empty
// member file; false when any of it failed.
bool OpenBenchClub(const std::string& folder, const char* year = "2018");

// Fills member i (counted from 1) on a freshly cleared record.
using MemberFill = std::function<void(int i, MedlRec& m)>;
// Fills competition c (counted from 0) on a freshly cleared record.
using CompetitionFill = std::function<void(int c, AnmRec& a)>;
// Fills entry e (counted from 1) of a competition.
using EntryFill = std::function<void(int e, persanmRec& p)>;

// Adds count members to the open member file; false at the first add that
// failed.
bool AddMembers(int count, const MemberFill& fill);
// Opens a club in folder with the data of 2024 and adds kMembers members;
// false when the club is not whole.
bool BuildFullClub(const std::string& folder, const MemberFill& fill);
// Closes the season that is open and opens season, creating its files;
// false when they did not open.
bool OpenSeason(int season);
// Adds count competitions to the open season; false at the first add that
// failed.
bool AddCompetitions(int count, const CompetitionFill& fill);
// Enters count members in a: entry e is member memberOf(e), named as
// NamedMember names it, in class H21; more fills the rest of the entry.
void EnterMembers(AnmRec& a, int count, const std::function<std::int32_t(int e)>& memberOf,
                  const EntryFill& more = {});

// The member fills below build on each other. A fill that changes one of
// their texts to a shorter one clears it first: an assignment keeps the
// bytes after the new text, and they would reach the file.

// Member i as "Medlem Efternamn<i>", active in H21.
void NamedMember(int i, MedlRec& m);
// A named member with the address "Storgatan <i>, 123 45 Byn".
void PostalMember(int i, MedlRec& m);
// A member with an address, the personal number "800101-<i>" and the
// SI card 100000 + i: what the printed member list shows.
void ListedMember(int i, MedlRec& m);

// Member i as "Nr<n> Medlem<n>", n a six-digit number that spreads the
// members over the key order.
void ShuffledMember(int i, MedlRec& m);

// The competition date "24-MM-DD" of competition c, one a day from
// 1 January in months of 28 days.
std::string DayDate(int c);
// A date-shaped key "24-<10 + c / 28>-<10 + c % 28>" of competition c with
// a letter after it, as the exchange and the dump benchmarks key them.
std::string LetteredDate(int c);

// true when the member file is open and holds exactly count members.
bool HasMembers(int count);
// true when a season is open and holds exactly count competitions.
bool HasCompetitions(int count);

}  // namespace bench
