// The before-image journal of a file set (".DIA") and the change around it.
//
// A change is one changing call (AddRec, DeleteRec, AddKey, DeleteKey) or a
// bracket of several on one set (BeginChange ... EndChange). Its calls
// journal the before-images of the headers and index pages they are about
// to change, each at most once, and hold their own writes in memory. The
// change ends in five steps: the journal records are written behind a tag
// 2000 in place of their first tag and flushed; the first tag is written and
// flushed (from now on the journal is live); the data file is written and
// flushed; the index file is written and flushed; the reset writes tag 2000
// at byte 1 and flushes. A journal torn anywhere before the first tag is
// durable reads as clean; after it, the records are whole.
//
// A failure anywhere undoes the whole change: a live journal is replayed,
// else the set only forgets what it held in memory (no file was changed).
#pragma once

#include "recordfiles/BTCache.h"
#include "recordfiles/BTFileBlock.h"

#include <cstdint>

namespace isam {

constexpr std::uint16_t kJournalHeaderTag = 1000;
constexpr std::uint16_t kJournalEndTag = 2000;
constexpr std::uint8_t kJournalFirstByte = 0;
// Marks a data-header record that carries a slot's first 4 bytes in the
// image's last 8 bytes (which a plain replay does not read).
constexpr std::uint32_t kSlotImageMark = 0x544F4C53;  // "SLOT"

// Appends the page's before-image unless the change journaled it already.
void JournalPage(TFileBlockRec& set, TPageBuf* buf);
// Appends a header's before-image (21 bytes for the data file, key 0; 29 for
// a key) with the restore value, unless the change journaled it already.
void JournalHeader(TFileBlockRec& set, int keyNo, const void* image, std::size_t length,
                   std::int32_t restore);
bool HeaderJournaled(const TFileBlockRec& set, int keyNo);
// Before the first 4 bytes of a record slot change: journals them, unless
// the slot is new in this change or was journaled already. Must be followed
// by the data header's own record (JournalHeader of key 0).
void JournalSlot(TFileBlockRec& set, std::int32_t recNo, std::int32_t oldBytes);
// Makes the records appended so far live on disk (two flushes); nothing
// when there are none.
void CommitJournal(TFileBlockRec& set);
void ResetJournal(TFileBlockRec& set);

// Starts a changing call; false when the call must not run (a failed
// bracket, or a journal left by an earlier failed replay that still cannot
// be replayed).
bool BeginOperation(TFileBlockRec& set);
// Ends a changing call. A failure undoes the whole change and reports
// restoredCode when the set is as before it (a failure before anything was
// journaled keeps its own code); noChangeCode (a duplicate or missing key)
// fails the call with that code and undoes the change too. Outside a
// bracket a successful call ends the change.
void EndOperation(TFileBlockRec& set, std::int32_t restoredCode, std::int32_t noChangeCode = 0);

// Fails a changing call that was refused before it began; inside a bracket
// this undoes the whole change like any other failure.
void RefuseCall(TFileBlockRec& set, std::int32_t code);

// The bracket: several changing calls share one journal and one end.
void BeginChange(TFileBlockRec& set);
void EndChange(TFileBlockRec& set);
// Undoes an unfinished change without a status (at close).
void AbandonChange(TFileBlockRec& set);

// Replays the journal into the set; false (with 10180) when it fails.
bool ReplayJournal(TFileBlockRec& set);
// After a failed replay: true when the journal could not be read and none
// of it was applied, so the data and index files are as they were.
bool JournalRefusedWhole();
void ForgetJournalRefusal();

// Reads bytes of a record slot as the change sees them (its held writes
// over the file).
void ReadSlot(TFileBlockRec& set, std::int32_t recNo, std::uint32_t offset, std::uint32_t length, void* dest);
// Holds a write to a record slot until the change ends.
void HoldSlotWrite(TFileBlockRec& set, std::int32_t recNo, std::uint32_t offset, const void* bytes,
                   std::uint32_t length);

}  // namespace isam
