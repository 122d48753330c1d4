// The single-instance test of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/InstanceLock.h"
#include "runtime/EPrevInst.h"

namespace {

// A second start of the program: a child process runs the same test.
bool SecondStartIsFirst() {
  const pid_t pid = fork();
  if (pid == 0) {
    // The child only needs open and flock on the known lock file.
    const std::string path = platform::InstanceLock::LockFolder() + "/" +
                             platform::InstanceLock::LockFileName(PrevInstMutexName());
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PrevInst, NameIsTakenFromTheExecutable) {
  EXPECT_EQ(PrevInstMutexName(), "PREVINST:runtime_tests");
}

TEST(PrevInst, SecondStartIsRefusedUntilTheFirstEnds) {
  ASSERT_TRUE(IsFirstInstance());
  EXPECT_TRUE(IsFirstInstance());  // asked again: the same answer
  EXPECT_FALSE(SecondStartIsFirst());
  EXPECT_FALSE(platform::InstanceLock(PrevInstMutexName()).Held());
  ReleaseFirstInstance();
  EXPECT_TRUE(SecondStartIsFirst());
  {
    platform::InstanceLock other(PrevInstMutexName());  // another instance runs
    EXPECT_FALSE(IsFirstInstance());
  }
  ReleaseFirstInstance();
}

}  // namespace
