// The thin wrapper through which the program calls the record file engine.
//
// It fixes the engine's options once for the whole program (journal mode, no
// sharing, 200 page buffers), refuses file-set names that the engine could
// not keep apart, cuts keys to the engine's 30 characters, starts the engine
// with the command line's network switch and reports a failed start in a
// notice box. After every call the caller reads IsamSucceeded / IsamError.
#pragma once

#include "recordfiles/BTBase.h"
#include "recordfiles/BTIsBase.h"
#include "recordfiles/BTIsUpdate.h"
#include "recordfiles/Filer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How register lists, pick lists and record readers ask for a record.
enum FixtRtnTypes : std::uint8_t { FindRtn, FindRcRtn, NextRtn, SearchRtn, ClearRtn, RcRtn, PrevRtn };

constexpr int kPageBuffers = 200;
constexpr std::size_t kFileSetNameMax = 192;
constexpr int kWantedHandles = 64;

// The network mode asked for by the program's parameters (Windows-1252):
// 2 when any of them holds "/NET" in any case, else 0.
std::uint8_t NetModeFromParams(const std::vector<std::string>& params);

// Starts the engine with the network mode of the command line; false after
// the failure box has been shown.
bool EInitIsam();
// The same with the given parameters (the program's arguments after its
// name, as Windows-1252).
bool EInitIsamWith(const std::vector<std::string>& params);
// The text of the failed-start box for the current status (cut to 160).
std::string IsamStartFailureText();
void EExitIsam();

// Asks the platform for at least n file handles; false (10192) when it
// grants fewer.
bool SetIsamHandles(int n);

void ECreateFileBlock(std::string_view name, int recLen, int keyCount, const KeyDefTable& keys);
void EOpenFileBlock(TFileBlockHandle& handle, std::string_view name);
void ECloseFileBlock(TFileBlockHandle& handle);
void EDeleteFileBlock(std::string_view name);

// Record calls on raw buffers; size must be the set's record length.
void EGetRecBytes(const TFileBlockHandle& handle, std::int32_t recNo, void* dest, std::size_t size);
void EPutRecBytes(const TFileBlockHandle& handle, std::int32_t recNo, const void* source, std::size_t size);
void EAddRecBytes(const TFileBlockHandle& handle, std::int32_t& recNo, const void* source, std::size_t size);

// Record calls on a record type; NoLock has no effect (no sharing).
template <typename Rec>
void EGetRec(const TFileBlockHandle& handle, std::int32_t recNo, Rec& dest, bool /*noLock*/ = false) {
  EGetRecBytes(handle, recNo, &dest, sizeof dest);
}
template <typename Rec>
void EPutRec(const TFileBlockHandle& handle, std::int32_t recNo, const Rec& source, bool /*noLock*/ = false) {
  EPutRecBytes(handle, recNo, &source, sizeof source);
}
template <typename Rec>
void EAddRec(const TFileBlockHandle& handle, std::int32_t& recNo, const Rec& source) {
  EAddRecBytes(handle, recNo, &source, sizeof source);
}
void EDeleteRec(const TFileBlockHandle& handle, std::int32_t recNo);
std::int32_t EUsedRecs(const TFileBlockHandle& handle);
std::int32_t EFileLen(const TFileBlockHandle& handle);

// One change of a record and its keys.
//
//   EBeginChange(set);
//   EAddRec(set, recNo, rec);              // or EDeleteRec, EPutRec
//   if (IsamSucceeded) EAddKey(set, 1, recNo, key);   // or EDeleteKey
//   EEndChange(set);
//   if (!IsamSucceeded) ...                // nothing of the change is stored
//
// Between the two, the changing calls on that one set share one journal and
// are written together by EEndChange: after a crash or power loss the set
// holds all of them or none. Each call still reports its own status. A
// failing call undoes everything since EBeginChange at once; later changing
// calls in the bracket then fail with the same code and change nothing, and
// EEndChange reports that failure too, so a caller may simply test
// IsamSucceeded after EEndChange. A duplicate key (10230) or a missing key
// (10220) counts as a failure here. Reads (EGetRec, EFindKey, ...) inside
// the bracket see the change. EPutRec inside a bracket is written with the
// change but not journaled. Always pair every EBeginChange with one
// EEndChange (brackets nest; only the outermost one writes); a set closed
// inside a bracket drops its change. Never show a dialog inside a bracket.
void EBeginChange(const TFileBlockHandle& handle);
void EEndChange(const TFileBlockHandle& handle);
// After an EOpenFileBlock that failed with 10180: true when the journal
// could not be read and nothing of it was applied, so that the data and
// index files are as they were.
bool EJournalRefused();

// Key calls; keys are Windows-1252 text, cut to 30 characters.
void EAddKey(const TFileBlockHandle& handle, int keyNo, std::int32_t recNo, std::string_view key);
void EDeleteKey(const TFileBlockHandle& handle, int keyNo, std::int32_t recNo, std::string_view key);
void EFindKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, std::string_view key);
void ESearchKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, IsamKeyStr& key);
void ENextKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, IsamKeyStr& key);
void EClearKey(const TFileBlockHandle& handle, int keyNo);
// The entries a walk of key keyNo in key order meets: unlike the count in
// the key's header, it shows that the whole tree reads.
std::int32_t EWalkKeyCount(const TFileBlockHandle& handle, int keyNo);
