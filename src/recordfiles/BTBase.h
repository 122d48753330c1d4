// The record file engine's frame: start and stop, the program-wide status of
// the last call, the error codes and their classes, and the handles of open
// file sets.
//
// The engine never throws. Every call clears the status first; a failing
// step sets IsamSucceeded false and IsamError, and IsamDosError keeps the
// operating system's code of the first file operation that failed in the
// call. Callers test IsamSucceeded after each call.
#pragma once

#include "runtime/OvkTypes.h"

#include <cstdint>

using IsamKeyStr = ShortStr<30>;

// The handle of an open file set: a slot of the engine's table and the
// generation of that slot, so that a handle kept after its file set was
// closed is recognised as invalid. The default value is the null handle.
struct TFileBlockHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool IsNull() const { return slot == 0; }
  friend bool operator==(const TFileBlockHandle&, const TFileBlockHandle&) = default;
};

// One entry of the key table that creates a file set.
#pragma pack(push, 1)
struct TKeyDef {
  std::uint8_t KeyL = 0;   // key length 1..30
  bool DupKeys = false;    // duplicates allowed
};
#pragma pack(pop)
constexpr int kMaxKeys = 100;
using KeyDefTable = TKeyDef[kMaxKeys + 1];  // entries 1..100 are read; 0 is unused

extern bool IsamSucceeded;
extern std::int32_t IsamError;
extern std::int32_t IsamDosError;

// Error codes raised by the engine.
namespace isam {
enum : std::int32_t {
  kPathNotFound = 9900,
  kTooManyFiles = 9901,
  kFileNotFound = 9903,
  kInvalidFileHandle = 9904,
  kInvalidAccess = 9908,
  kNoPageBuffers = 10000,
  kAddRecRestored = 10001,
  kDeleteRecRestored = 10002,
  kAddKeyRestored = 10003,
  kDeleteKeyRestored = 10004,
  kCannotOpen = 10010,
  kRecLenTooSmall = 10020,
  kNoMemoryKeys = 10030,
  kTooManyKeys = 10050,
  kBadKeyLength = 10055,
  kBadDataHeader = 10060,
  kShortRead = 10070,
  kShortWrite = 10075,
  kNotOpen = 10080,
  kNoMemorySet = 10090,
  kNoMemoryOpen = 10100,
  kBadPageLength = 10120,
  kBadIndexKeyLength = 10121,
  kBadPageItems = 10122,
  kKeyTooLong = 10125,
  kBadRecNo = 10130,
  kDeleteRecRange = 10135,
  kOsError = 10140,
  kCloseFailed = 10160,
  kBadKeyNo = 10164,
  kFreeChainDamaged = 10170,
  kReplayFailed = 10180,
  kFewHandles = 10192,
  kKeyNotFound = 10200,
  kNoKeyAtOrAfter = 10210,
  kDeleteKeyNotFound = 10220,
  kDuplicateKey = 10230,
  kNoNextKey = 10250,
  kBadNetMode = 10310,
  kInvalidHandle = 10445,
  kAlreadyStarted = 10450,
  kTooFewBuffers = 10451,
  kNotStarted = 10455,
};
}  // namespace isam

// Starts the engine in network mode 0 or 2 with PageBuffers page buffers;
// returns the number of buffers allocated (0 on failure).
int InitIsam(std::uint8_t netMode, int pageBuffers);
// Closes every open file set, frees the page cache and stops the engine; a
// failing close leaves the engine started.
void ExitIsam();
// The class 0..4 of the current IsamError.
int IsamErrorClass();
// The class of a given code.
int IsamErrorClassOf(std::int32_t code);

// True while the engine is started.
bool IsamStarted();
// The network mode the engine was started with.
std::uint8_t IsamNetMode();

// Test seam: the most page buffers the allocation may give (as if memory ran
// out after that many); negative for no limit.
void IsamSetBufferLimit(int limit);
// Test seam: whether records are served from the data files' read caches
// (on by default). Off, every read reaches the file layer, so that a test
// can fail it; the caches stay exact meanwhile.
void IsamSetReadCache(bool enabled);

// Steps of the call protocol, for the engine's own units.
namespace isam {
// Clears the status at the start of a call.
void ClearStatus();
// Records a failure of the call (the first one keeps its dos code).
void Fail(std::int32_t code);
void FailDos(std::int32_t code, std::int32_t dosError);
// Entry of every call: clears the status, checks that the engine runs.
bool Enter();
}  // namespace isam
