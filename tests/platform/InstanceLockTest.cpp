// The per-user named lock behind the single-instance test.
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/InstanceLock.h"

namespace {

// Whether a second process can take the flock on path: forks a child that
// tries and reports by its exit code (0 took it, 1 refused, 2 no file).
int OtherProcessTries(const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The child opens the file anew instead of using a descriptor inherited through fork. An
    // inherited one shares the parent's lock, so flock on it would succeed and prove nothing.
    // Without O_CREAT a missing file is reported as 2 and is not created.
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) _exit(2);
    // _exit skips the exit handlers and stream buffers copied from the test process. The child's
    // lock ends with it, so a successful try leaves nothing held.
    _exit(flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLock, SecondHolderIsRefusedInThisAndInAnotherProcess) {
  // Held through a pointer so that the lock can be released in the middle of the test.
  auto first = std::make_unique<platform::InstanceLock>("PREVINST:locktest");
  ASSERT_TRUE(first->Held()) << first->Error();
  {
    platform::InstanceLock second("PREVINST:locktest");
    EXPECT_FALSE(second.Held());
    // The refusal must be the one for a lock already taken, not some other failure to open the
    // file.
    EXPECT_EQ(second.Error(), EWOULDBLOCK);
  }
  EXPECT_EQ(OtherProcessTries(first->Path()), 1);
  platform::InstanceLock otherName("PREVINST:annat");
  EXPECT_TRUE(otherName.Held());

  // The path is copied because the object is gone after the reset.
  const std::string path = first->Path();
  first.reset();  // the first instance ends: the next start is first again
  // The answer 0 says two things: the lock is free, and the file is still there, since a missing
  // file would give 2.
  EXPECT_EQ(OtherProcessTries(path), 0);
  platform::InstanceLock again("PREVINST:locktest");
  EXPECT_TRUE(again.Held());
}

TEST(InstanceLock, FilesAndFolderArePrivate) {
  platform::InstanceLock lock("PREVINST:modes");
  ASSERT_TRUE(lock.Held());
  struct stat st {};
  ASSERT_EQ(stat(lock.Path().c_str(), &st), 0);
  // The mask drops the file type bits, which st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(platform::InstanceLock::LockFolder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(platform::InstanceLock::LockFolder(), std::string(getenv("XDG_RUNTIME_DIR")) + "/medlvw64");
}

TEST(InstanceLock, PlantedSymbolicLinkIsNotFollowed) {
  QTemporaryDir elsewhere;
  const std::string target = elsewhere.path().toStdString() + "/victim";
  platform::InstanceLock probe("PREVINST:probe");  // creates the folder
  const std::string link =
      platform::InstanceLock::LockFolder() + "/" + platform::InstanceLock::LockFileName("PREVINST:planted");
  // The link's target does not exist, so an open that followed the link and created the file would
  // leave a visible trace.
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  platform::InstanceLock lock("PREVINST:planted");
  EXPECT_FALSE(lock.Held());
  // ELOOP is the error open gives with O_NOFOLLOW when the last part of the path is a symbolic
  // link.
  EXPECT_EQ(lock.Error(), ELOOP);
  EXPECT_NE(access(target.c_str(), F_OK), 0);  // nothing created through the link
  // The link lies in the lock folder, outside this test's temporary folder, so it has to be
  // removed by hand.
  unlink(link.c_str());
}

TEST(InstanceLock, FolderThatIsNotTheUsersOwnDirectoryIsRefused) {
  QTemporaryDir runtime;
  const std::string base = runtime.path().toStdString();
  // A copy is needed, since the setenv below replaces the value that getenv points to. The old
  // value is put back at the end because other tests read the same variable.
  const std::string old = getenv("XDG_RUNTIME_DIR");
  setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
  QTemporaryDir other;
  // First case: the folder's name is a link to a real directory. That is refused even though the
  // directory belongs to the user.
  ASSERT_EQ(symlink(other.path().toStdString().c_str(), (base + "/medlvw64").c_str()), 0);
  {
    platform::InstanceLock lock("PREVINST:x");
    EXPECT_FALSE(lock.Held());
  }
  unlink((base + "/medlvw64").c_str());
  mkdir((base + "/medlvw64").c_str(), 0777);
  // mkdir applies the umask to its mode, so the wide permissions are set again with chmod.
  chmod((base + "/medlvw64").c_str(), 0777);  // writable by others
  {
    platform::InstanceLock lock("PREVINST:x");
    EXPECT_FALSE(lock.Held());
  }
  setenv("XDG_RUNTIME_DIR", old.c_str(), 1);
}

TEST(InstanceLock, NamesBecomeSafeDistinctFileNames) {
  struct Case {
    const char* name;
    const char* file;
  };
  // Only the first dot is encoded, so "../../etc/passwd" begins with "%2E." and keeps its later
  // dots. "a b" and "a_b" stay apart because the blank becomes %20 and not an underscore. The
  // empty name gives a lone "%", which differs from an encoded character because no two hex digits
  // follow it.
  const Case cases[] = {
      {"PREVINST:medlvw64", "PREVINST%3Amedlvw64.lock"},
      {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.lock"},
      {"a b", "a%20b.lock"},
      {"a_b", "a_b.lock"},
      {"\xE5", "%E5.lock"},
      {"", "%.lock"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::InstanceLock::LockFileName(c.name), c.file) << c.name;
  // Encoded in full, a thousand slashes would take 3000 characters, so long names have to be
  // shortened to stay within what a file system accepts.
  EXPECT_LE(platform::InstanceLock::LockFileName(std::string(1000, '/')).size(), 210u);
}

}  // namespace
