// What the crash tests of one file set share: the set's name and its data,
// index and journal files, the image of those files before the work, the
// handle, the reopen that replays a crash's journal, and the logical
// contents of a set of two keys.
#pragma once

#include "support/EngineFixture.h"
#include "support/FaultFiles.h"
#include "support/FileSetChecker.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The logical contents of a file set: its live records and the items of
// keys 1 and 2.
struct SetState {
  std::map<std::int32_t, std::string> records;
  std::set<std::pair<std::string, std::int32_t>> key1, key2;
  bool operator==(const SetState&) const = default;
};

// The contents a report read; no keys when it read fewer than two.
SetState StateOf(const FileSetReport& r);

// The step (counted from 1) that a crash right after the first n recorded
// events interrupts, where ends[k] is the number of events once step k was
// done (ends[0] = 0); a crash before any event counts as in step 1.
std::size_t StepAt(const std::vector<std::size_t>& ends, std::size_t n);

class CrashSetTest : public EngineTest {
 protected:
  // Names the set in the private folder: base_ and its three files.
  void NameSet(const std::string& name);

  // Reopens the files as they are, closes them and reads them back (the
  // reopen itself need not be durable here).
  FileSetReport Reopen();

  // Puts the files back as start_ holds them, installs files with flushes
  // skipped and opens the set on them: the start of one injected fault.
  void OpenFromStart(FaultFiles& files);

  std::string base_;
  std::vector<std::string> names_;  // .DAT, .IX, .DIA
  FaultFiles::Image start_;
  TFileBlockHandle h_;
};
