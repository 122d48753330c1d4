#include "support/KonfigHome.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/EMsg.h"
#include "runtime/GloDefs.h"

namespace testsupport {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

KonfigHome::KonfigHome() : oldHome_(Env("HOME")), oldConfig_(Env("XDG_CONFIG_HOME")) {
  EXPECT_TRUE(home_.isValid());
  setenv("HOME", home_.path().toUtf8().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8().constData(), 1);
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) oldCwd_ = cwd;
  ProgramId = std::string_view("MedlVW64");
  AppIndex = kThisAppIndex;
  MyMsg.clear();
  printers_ = std::make_unique<ScopedFakePrinters>(
      std::vector<platform::PrinterDescription>{FakeLaser("Laser1"), FakeLaser("Kontor")}, "Laser1");
}

KonfigHome::~KonfigHome() {
  CloseKonfigFile();
  printers_.reset();
  if (!oldCwd_.empty()) {
    EXPECT_EQ(chdir(oldCwd_.c_str()), 0);
  }
  setenv("HOME", oldHome_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
}

}  // namespace testsupport
