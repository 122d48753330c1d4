/*
 * Decides whether this process holds the lock named after its executable, and remembers the
 * answer. IsFirstInstance takes the lock at its first call and later returns the stored result.
 * ReleaseFirstInstance clears that state, so the next call tries again.
 */
#include "runtime/EPrevInst.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>
#include <unistd.h>
#include <vector>

#include "platform/CodePage.h"
#include "platform/InstanceLock.h"

namespace {

// The executable's base name: the application's title before the program
// block sets its own.
std::string ExecutableBaseName() {
  if (QCoreApplication::instance() != nullptr)
    return platform::QStringToW1252(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  std::vector<char> buffer(4097);
  // readlink writes no terminating zero, so the length must come from its result.
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  const std::string path(buffer.data(), static_cast<std::size_t>(n));
  // Without a slash rfind gives npos, and npos + 1 is 0, which keeps the whole path.
  return platform::Utf8ToW1252(path.substr(path.rfind('/') + 1));
}

struct InstanceState {
  bool tested = false;
  bool first = false;
  std::unique_ptr<platform::InstanceLock> lock;
};

InstanceState& State() {
  static InstanceState state;
  return state;
}

}  // namespace

std::string PrevInstMutexName() {
  // The title is read as a text of at most 513 characters.
  return "PREVINST:" + ExecutableBaseName().substr(0, 513);
}

bool IsFirstInstance() {
  InstanceState& state = State();
  if (!state.tested) {
    // A failed attempt is remembered too and not repeated.
    state.tested = true;
    state.lock = std::make_unique<platform::InstanceLock>(PrevInstMutexName());
    state.first = state.lock->Held();
    if (!state.first) state.lock.reset();
  }
  return state.first;
}

void ReleaseFirstInstance() {
  InstanceState& state = State();
  state.lock.reset();
  state.tested = false;
  state.first = false;
}
