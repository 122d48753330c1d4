// Set-up shared by the benchmarks: the real files behind a layer a
// benchmark can count or silence the flushes of, and a new club opened in a
// private data folder.
#pragma once

#include <string>

#include "platform/Files.h"
#include "support/ForwardingFiles.h"

namespace bench {

// Hands every call to the real files; a benchmark overrides the flushes.
using ForwardingFiles = testsupport::ForwardingFiles;

// The real files without waiting for the disk, for building what is not
// measured.
class NoSyncFiles final : public ForwardingFiles {
 public:
  int Flush(platform::FileHandle) override { return 0; }
  int SyncFolder(std::string_view) override { return 0; }
};

// Points the data folder at folder, starts the data of the given year, and
// opens a new club file with the club "Benchklubben" and its empty member
// file; false when any of it failed.
bool OpenBenchClub(const std::string& folder, const char* year = "2018");

}  // namespace bench
