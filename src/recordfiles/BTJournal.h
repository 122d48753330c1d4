// The before-image journal of a file set (".DIA").
//
// A changing operation appends the before-images of the headers and index
// pages it is about to change, makes the journal durable before any change
// reaches the data or index file, and resets the journal to its single first
// byte when it has succeeded. Replaying the journal (after a failure, or at
// the next open after an interrupted run) restores the file set to its state
// before the operation.
#pragma once

#include "recordfiles/BTCache.h"
#include "recordfiles/BTFileBlock.h"

#include <cstdint>

namespace isam {

constexpr std::uint16_t kJournalHeaderTag = 1000;
constexpr std::uint16_t kJournalEndTag = 2000;
constexpr std::uint8_t kJournalFirstByte = 0;

// Appends the page's before-image unless the operation journaled it already.
void JournalPage(TFileBlockRec& set, TPageBuf* buf);
// Appends a header's before-image (21 bytes for the data file, key 0; 29 for
// a key) with the restore value, unless the operation journaled it already.
void JournalHeader(TFileBlockRec& set, int keyNo, const void* image, std::size_t length,
                   std::int32_t restore);
bool HeaderJournaled(const TFileBlockRec& set, int keyNo);
void FlushJournal(TFileBlockRec& set);
void ResetJournal(TFileBlockRec& set);

// Starts a journaled operation; a journal left unclean by an earlier failed
// replay is replayed first (false when that fails).
bool BeginOperation(TFileBlockRec& set);
// Ends a journaled operation: success resets the journal; a failure replays
// it and reports restoredCode when the replay succeeded. A failure before
// anything was journaled changed no file and keeps its own code.
void EndOperation(TFileBlockRec& set, std::int32_t restoredCode);

// Replays the journal into the set; false (with 10180) when it fails.
bool ReplayJournal(TFileBlockRec& set);

}  // namespace isam
