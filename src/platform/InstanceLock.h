// A per-user named lock held for as long as the object lives: the
// single-instance guard of the program.
//
// The lock is an flock(LOCK_EX | LOCK_NB) on a file named after the lock's
// name (made into a safe file name) in a private folder of the user: a
// folder of XDG_RUNTIME_DIR, else of the user's cache folder, created with
// mode 0700 and refused unless it is the user's own directory. The file is
// opened with O_NOFOLLOW and O_CLOEXEC, mode 0600, so no other user can
// plant it or a symbolic link, and started programs do not inherit it.
// flock (not fcntl) locks conflict within one process too and stay held
// until this object closes its descriptor.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class InstanceLock {
 public:
  explicit InstanceLock(std::string_view name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this object holds the lock.
  bool Held() const { return fd_ >= 0; }
  // 0 when held; EWOULDBLOCK when another holder has it; else the errno of
  // the step that failed.
  int Error() const { return error_; }
  const std::string& Path() const { return path_; }

  // The folder of the lock files and the file of a name (no "/" or other
  // unsafe characters survive in the file name).
  static std::string LockFolder();
  static std::string LockFileName(std::string_view name);

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
};

}  // namespace platform
