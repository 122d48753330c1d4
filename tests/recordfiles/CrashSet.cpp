#include "CrashSet.h"

#include "recordfiles/Filer.h"

#include <algorithm>

SetState StateOf(const FileSetReport& r) {
  SetState s;
  s.records = r.records;
  if (r.keys.size() > 2) {
    s.key1.insert(r.keys[1].items.begin(), r.keys[1].items.end());
    s.key2.insert(r.keys[2].items.begin(), r.keys[2].items.end());
  }
  return s;
}

std::size_t StepAt(const std::vector<std::size_t>& ends, std::size_t n) {
  const std::size_t op = static_cast<std::size_t>(std::lower_bound(ends.begin(), ends.end(), n) - ends.begin());
  return std::max<std::size_t>(op, 1);
}

void CrashSetTest::NameSet(const std::string& name) {
  base_ = SetName(name);
  names_ = {base_ + ".DAT", base_ + ".IX", base_ + ".DIA"};
}

FileSetReport CrashSetTest::Reopen() {
  FaultFiles fast;
  fast.SetSkipSync(true);
  fast.Install();
  OpenFileBlock(h_, base_);
  EXPECT_TRUE(IsamSucceeded) << Status();
  CloseFileBlock(h_);
  return CheckFileSet(base_);
}

void CrashSetTest::OpenFromStart(FaultFiles& files) {
  FaultFiles::Restore(start_, names_);
  files.SetSkipSync(true);
  files.Install();
  OpenFileBlock(h_, base_);
}
