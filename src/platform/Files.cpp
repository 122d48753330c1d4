#include "platform/Files.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#ifndef RENAME_NOREPLACE
// The kernel's own value for the flag, for headers that lack it. The call further down goes
// through syscall(), so it needs no C library wrapper either.
#define RENAME_NOREPLACE (1 << 0)
#endif
#include <sys/syscall.h>

namespace platform {
namespace {

// Folds ASCII letters only; accented letters keep their case.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares UTF-8 bytes. The bytes of a multi-byte character are all 0x80 or higher, so folding
// leaves them alone, and an accented letter must match in its own case.
bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// The folder part is never empty, so it can be opened or tested as it is: "a.dat" gives "." and
// "a.dat", "/a.dat" gives "/" and "a.dat". A path that ends in "/" gives an empty name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  if (slash == 0) return {"/", path.substr(1)};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat looks at the name itself, so a symbolic link whose target is gone still counts as
// existing.
bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The UTF-8 path of an existing file: exact, else the first case-insensitive
// match in its folder (in name order, so the choice is stable).
std::string ResolveUtf8(const std::string& utf8) {
  // The exact name wins even when other spellings exist beside it. Otherwise just the last part is
  // matched; the folder part must be spelled exactly.
  if (PathExists(utf8)) return utf8;
  auto [folder, base] = SplitPath(utf8);
  if (base.empty()) return {};
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  std::vector<std::string> matches;
  while (dirent* entry = ::readdir(dir))
    if (SameFolded(entry->d_name, base)) matches.emplace_back(entry->d_name);
  ::closedir(dir);
  if (matches.empty()) return {};
  // readdir returns entries in no fixed order, so without the sort the choice could change between
  // calls.
  std::sort(matches.begin(), matches.end());
  // A name given without a folder comes back without "./", and a match in the root does not get a
  // double slash.
  return folder == "." && utf8.find('/') == std::string::npos ? matches.front()
                                                               : folder + (folder == "/" ? "" : "/") + matches.front();
}

// A missing file and a missing folder both give ENOENT; the parent folder
// tells them apart.
int MissingCode(const std::string& utf8) {
  return IsFolder(SplitPath(utf8).first) ? kFileNotFound : kPathNotFound;
}

// ENOENT is not listed and would end as kGeneralFailure, so Open, Create, Delete and
// SyncFolderUtf8 translate it before they call this. fromOpen matters for EINVAL alone.
int MapErrno(int err, bool fromOpen) {
  switch (err) {
    case 0: return kFileOk;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EBADF: return kInvalidHandle;
    case EINVAL: return fromOpen ? kInvalidAccess : kGeneralFailure;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kAccessDenied;
    case EWOULDBLOCK: return kSharingViolation;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EIO: return kIoDeviceError;
    case EEXIST: return kFileExists;
    case ENAMETOOLONG: return kNameTooLong;
    default: return kGeneralFailure;
  }
}

class RealFileSystem final : public FileSystem {
 public:
  int Open(std::string_view name, bool shared, bool readOnly, FileHandle& handle) override {
    std::string utf8;
    if (int rc = ToUtf8(name, utf8)) return rc;
    const std::string path = ResolveUtf8(utf8);
    if (path.empty()) return MissingCode(utf8);
    const int fd = OpenRetry(path, (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    // The file can disappear between the lookup and the open, so ENOENT is still possible here.
    if (fd < 0) return errno == ENOENT ? MissingCode(utf8) : MapErrno(errno, true);
    // Lock closes the descriptor when it fails, so there is nothing to clean up. handle is set
    // only on success.
    if (int rc = Lock(fd, shared)) return rc;
    handle = Register(fd, !shared);
    return kFileOk;
  }

  int Create(std::string_view name, FileHandle& handle) override {
    std::string utf8;
    if (int rc = ToUtf8(name, utf8)) return rc;
    // The name is used as given, without the case-insensitive lookup. O_TRUNC is left out because
    // it would take effect before the lock is tried.
    const int fd = OpenRetry(utf8, O_CREAT | O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? kPathNotFound : MapErrno(errno, true);
    if (int rc = Lock(fd, false)) return rc;
    if (::ftruncate(fd, 0) != 0) {
      // errno is read before close(), which may overwrite it.
      const int rc = MapErrno(errno, false);
      ::close(fd);
      return rc;
    }
    handle = Register(fd, true);
    return kFileOk;
  }

  int CreateNew(std::string_view name, FileHandle& handle) override {
    std::string utf8;
    if (int rc = ToUtf8(name, utf8)) return rc;
    if (!ResolveUtf8(utf8).empty()) return kAlreadyExists;
    const int fd = OpenRetry(utf8, O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == EEXIST || errno == ELOOP ? kAlreadyExists
                       : errno == ENOENT                ? kPathNotFound
                                                        : MapErrno(errno, true);
    if (int rc = Lock(fd, false)) return rc;
    handle = Register(fd, true);
    return kFileOk;
  }

  int Close(FileHandle handle) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return kInvalidHandle;
    // The entry goes before the descriptor does: the system may give the same number to a later
    // open, and a stale entry would make HeldOpen report a file that is closed.
    open_.erase(it);
    // close() frees the descriptor even when it reports an error.
    return ::close(handle) == 0 || errno == EINTR ? kFileOk : MapErrno(errno, false);
  }

  int ReadAt(FileHandle handle, std::uint64_t pos, void* buffer, std::size_t len,
             std::size_t& done) override {
    done = 0;
    if (!open_.count(handle)) return kInvalidHandle;
    auto* out = static_cast<char*>(buffer);
    // pread may return less than asked, so the loop continues from done: 60 of 100 bytes, then the
    // other 40. After an error, done still tells how much arrived.
    while (done < len) {
      const ssize_t n = ::pread(handle, out + done, len - done, static_cast<off_t>(pos + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return MapErrno(errno, false);
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return kFileOk;
  }

  int WriteAt(FileHandle handle, std::uint64_t pos, const void* buffer, std::size_t len,
              std::size_t& done) override {
    done = 0;
    if (!open_.count(handle)) return kInvalidHandle;
    const auto* in = static_cast<const char*>(buffer);
    while (done < len) {
      const ssize_t n = ::pwrite(handle, in + done, len - done, static_cast<off_t>(pos + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return MapErrno(errno, false);
      // Without this break a write that makes no progress would loop forever. The result is then
      // kFileOk, so the caller must compare done with len.
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return kFileOk;
  }

  int Size(FileHandle handle, std::uint64_t& size) override {
    if (!open_.count(handle)) return kInvalidHandle;
    struct stat st {};
    if (::fstat(handle, &st) != 0) return MapErrno(errno, false);
    size = static_cast<std::uint64_t>(st.st_size);
    return kFileOk;
  }

  // A size beyond the present end extends the file with zero bytes.
  int Truncate(FileHandle handle, std::uint64_t size) override {
    if (!open_.count(handle)) return kInvalidHandle;
    int rc;
    do rc = ::ftruncate(handle, static_cast<off_t>(size));
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? kFileOk : MapErrno(errno, false);
  }

  // Covers the file's content and length, not its entry in the folder; that is the job of
  // SyncFolder. Only an interrupted call is repeated.
  int Flush(FileHandle handle) override {
    if (!open_.count(handle)) return kInvalidHandle;
    int rc;
    do rc = ::fdatasync(handle);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? kFileOk : MapErrno(errno, false);
  }

  int Delete(std::string_view name) override {
    std::string utf8;
    if (int rc = ToUtf8(name, utf8)) return rc;
    const std::string path = ResolveUtf8(utf8);
    if (path.empty()) return MissingCode(utf8);
    // unlink would succeed on an open file, so the refusal has to come from this check. It knows
    // the files opened through this object, not those of other processes.
    if (HeldOpen(path)) return kSharingViolation;
    if (::unlink(path.c_str()) != 0) return errno == ENOENT ? MissingCode(utf8) : MapErrno(errno, false);
    return kFileOk;
  }

  int Rename(std::string_view from, std::string_view to) override {
    std::string fromUtf8, toUtf8;
    if (int rc = ToUtf8(from, fromUtf8)) return rc;
    if (int rc = ToUtf8(to, toUtf8)) return rc;
    const std::string source = ResolveUtf8(fromUtf8);
    if (source.empty()) return MissingCode(fromUtf8);
    // This lookup ignores case too, so a new name that differs from an existing one only in ASCII
    // case is refused, even when that file is the source.
    if (!ResolveUtf8(toUtf8).empty()) return kAlreadyExists;
    if (!IsFolder(SplitPath(toUtf8).first)) return kPathNotFound;
    if (HeldOpen(source)) return kSharingViolation;
    if (int rc = RenameNoReplace(source, toUtf8)) return rc;
    // The new name is durable only once its folder is (and the old name is
    // gone only once the source folder is, when that is another one).
    const std::string toFolder = SplitPath(toUtf8).first;
    const std::string fromFolder = SplitPath(source).first;
    // The rename has already taken place, so an error from here on means that it may not be
    // durable, not that the old name is back.
    int rc = SyncFolderUtf8(toFolder);
    if (rc == kFileOk && fromFolder != toFolder) rc = SyncFolderUtf8(fromFolder);
    return rc;
  }

  // A folder or a dangling link counts as well, and a name that is empty or too long gives false.
  bool Exists(std::string_view name) override {
    std::string utf8;
    if (ToUtf8(name, utf8)) return false;
    return !ResolveUtf8(utf8).empty();
  }

  int SyncFolder(std::string_view name) override {
    std::string utf8;
    if (int rc = ToUtf8(name, utf8)) return rc;
    return SyncFolderUtf8(SplitPath(utf8).first);
  }

 private:
  static int SyncFolderUtf8(const std::string& folder) {
    const int fd = OpenRetry(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? kPathNotFound : MapErrno(errno, true);
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    // Some file systems cannot sync a folder; their entries are then as
    // durable as they will get.
    const int result = (rc == 0 || errno == EINVAL) ? kFileOk : MapErrno(errno, false);
    ::close(fd);
    return result;
  }

  // Device and inode identify a file whatever name leads to it, so a hard link or another spelling
  // of the path is recognised.
  struct OpenFile {
    dev_t dev;
    ino_t ino;
  };

  static int ToUtf8(std::string_view name, std::string& utf8) {
    if (name.empty()) return kPathNotFound;
    utf8 = W1252ToUtf8(name);
    // The limit also applies to the converted name: 600 accented letters become 1200 UTF-8 bytes
    // and are refused.
    if (utf8.size() > kMaxPathLength || name.size() > kMaxPathLength) return kNameTooLong;
    return kFileOk;
  }

  // The mode 0666 is narrowed by the process's umask and matters only when O_CREAT makes a new
  // file.
  static int OpenRetry(const std::string& path, int flags) {
    int fd;
    do fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
  }

  // LOCK_NB makes a conflict fail at once instead of waiting. The lock belongs to this one open of
  // the file, so a second open in the same process conflicts as well. On failure the descriptor is
  // closed here, after errno has been mapped.
  static int Lock(int fd, bool shared) {
    int rc;
    do rc = ::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) return kFileOk;
    const int code = errno == EWOULDBLOCK ? kSharingViolation : MapErrno(errno, false);
    ::close(fd);
    return code;
  }

  FileHandle Register(int fd, bool /*exclusive*/) {
    // Asks the descriptor, not the name, so the entry describes the file that was really opened
    // even if the name has since moved.
    struct stat st {};
    ::fstat(fd, &st);
    open_[fd] = OpenFile{st.st_dev, st.st_ino};
    return fd;
  }

  bool HeldOpen(const std::string& path) const {
    struct stat st {};
    // stat follows links, so a symbolic link to an open file also counts as held. A path that
    // cannot be examined counts as not held.
    if (::stat(path.c_str(), &st) != 0) return false;
    for (const auto& [fd, file] : open_)
      if (file.dev == st.st_dev && file.ino == st.st_ino) return true;
    return false;
  }

  // Never replaces the target: renameat2 where the file system supports it,
  // else a hard link and unlink, else (no hard links, as on vfat) a rename
  // after the existence check made by the caller.
  static int RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks the target and renames in one step, so no other process can create the
    // target in between.
    long rc = ::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc == 0) return kFileOk;
    if (errno == EEXIST) return kAlreadyExists;
    // These two mean that the file system lacks the flag or the kernel lacks the call; anything
    // else is a real failure.
    if (errno != EINVAL && errno != ENOSYS) return MapErrno(errno, false);
    // link() fails when the target exists, which gives the same protection. Until the unlink, both
    // names lead to the file.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return kFileOk;
    }
    if (errno == EEXIST) return kAlreadyExists;
    if (errno != EPERM && errno != EOPNOTSUPP) return MapErrno(errno, false);
    // Plain rename() replaces its target silently, so the check is repeated right before it.
    if (PathExists(to)) return kAlreadyExists;
    return ::rename(from.c_str(), to.c_str()) == 0 ? kFileOk : MapErrno(errno, false);
  }

  std::map<int, OpenFile> open_;
};

// Not owned: an installed double must live until another one, or nullptr, is installed.
FileSystem* installed = nullptr;

}  // namespace

FileSystem& RealFiles() {
  static RealFileSystem real;
  return real;
}

FileSystem& Files() { return installed ? *installed : RealFiles(); }

// Open handles are not carried over: a file must be closed through the object that opened it.
void InstallFiles(FileSystem* files) { installed = files; }

// Looks at the real file system even while a double is installed. A match differs from name in
// ASCII case at most, so converting it back to Windows-1252 loses nothing.
std::string FindFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPathLength) return {};
  const std::string utf8 = W1252ToUtf8(name);
  const std::string path = ResolveUtf8(utf8);
  return path.empty() ? std::string() : Utf8ToW1252(path);
}

bool SameFile(std::string_view a, std::string_view b) {
  const std::string pa = ResolveUtf8(W1252ToUtf8(a)), pb = ResolveUtf8(W1252ToUtf8(b));
  struct stat sa {}, sb {};
  if (pa.empty() || pb.empty() || ::stat(pa.c_str(), &sa) != 0 || ::stat(pb.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace platform
