#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Folders.h"
#include "platform/CodePage.h"

namespace platform {
namespace {

constexpr const char* kFolderName = "medlvw64";
constexpr std::size_t kMaxNameBytes = 200;

std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

// Creates the folder (mode 0700) when missing; 0 when it is then a real
// directory of this user that no one else may write to, else an errno.
int EnsurePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return EPERM;
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return EPERM;
  return 0;
}

}  // namespace

std::string InstanceLock::LockFolder() {
  std::string base = AbsoluteEnv("XDG_RUNTIME_DIR");
  if (base.empty()) {
    base = AbsoluteEnv("XDG_CACHE_HOME");
    if (base.empty()) base = W1252ToUtf8(HomeFolder()) + "/.cache";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/" + kFolderName;
}

std::string InstanceLock::LockFileName(std::string_view name) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || (c == '.' && !out.empty());
    if (plain) {
      out += ch;
    } else {
      // Every other byte is written as %XX, so distinct names stay distinct
      // and no "/" or leading "." reaches the file system.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
    if (out.size() >= kMaxNameBytes) break;
  }
  if (out.empty()) out = "%";
  return out + ".lock";
}

InstanceLock::InstanceLock(std::string_view name) {
  std::string folder = LockFolder();
  // The user's cache folder may not exist yet on a fresh account.
  const std::string parent = folder.substr(0, folder.rfind('/'));
  if (!parent.empty()) mkdir(parent.c_str(), 0700);
  error_ = EnsurePrivateFolder(folder);
  if (error_ != 0) return;
  path_ = folder + "/" + LockFileName(name);
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error_ = errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
    close(fd);
    return;
  }
  fd_ = fd;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);  // closing the descriptor releases the flock
}

}  // namespace platform
