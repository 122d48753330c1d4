// File sets and their records: a data file (".DAT") of fixed-size records
// numbered from 1 with a chain of freed slots, an index file (".IX") with the
// set's B-tree keys, and a before-image journal (".DIA").
//
// A file-set name is a path without extension; the data file and the
// journal take the data part, the index file the index part of a name of
// the form "data;index". Every call follows the engine's call protocol and
// reports through IsamSucceeded / IsamError / IsamDosError.
#pragma once

#include "recordfiles/BTBase.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

void MakeFileBlock(std::string_view name, int recLen, int keyCount, const KeyDefTable& keys);
// The program always opens read-write, exclusive and in journal mode; the
// other combinations are not offered.
void OpenFileBlock(TFileBlockHandle& handle, std::string_view name);
void CloseFileBlock(TFileBlockHandle& handle);
void DeleteFileBlock(std::string_view name);

// Record operations. The caller's buffer size must equal the set's record
// length; otherwise nothing is copied and the call fails.
void GetRec(const TFileBlockHandle& handle, std::int32_t recNo, void* dest, std::size_t size);
void PutRec(const TFileBlockHandle& handle, std::int32_t recNo, const void* source, std::size_t size);
// recNo receives the new record's number, 0 when the call failed.
void AddRec(const TFileBlockHandle& handle, std::int32_t& recNo, const void* source, std::size_t size);
void DeleteRec(const TFileBlockHandle& handle, std::int32_t recNo);
// A change of several calls: between BeginChange and EndChange the AddRec,
// DeleteRec, PutRec, AddKey and DeleteKey calls on the set share one
// journal and are written together by EndChange. A failing call undoes the
// whole change (the set is as before BeginChange), and every later changing
// call of the bracket fails with the same code, changing nothing; EndChange
// then reports that failure. Brackets nest: only the outermost EndChange
// writes. A set closed inside a bracket drops the change.
void BeginChange(const TFileBlockHandle& handle);
void EndChange(const TFileBlockHandle& handle);
// After an OpenFileBlock that failed with 10180: true when the journal could
// not be read and none of it was applied (the data and index files are
// untouched).
bool JournalRefused();

// Live records (RecCount - FreeCount); 0 when the call is refused.
std::int32_t UsedRecs(const TFileBlockHandle& handle);
// Slots including the header slot and free slots (RecCount + 1).
std::int32_t FileLen(const TFileBlockHandle& handle);
// The record length of an open set (0 when the call is refused).
std::int32_t RecordLength(const TFileBlockHandle& handle);
