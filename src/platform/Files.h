// The file layer: byte files opened shared or exclusive, read and written at
// a position, made durable, deleted and renamed.
//
// Names are Windows-1252 text in memory; the layer converts them to UTF-8 at
// the system call. Every lookup of an existing file (open, exists, delete,
// rename) falls back to a case-insensitive match of the file name (ASCII
// letters only) when the exact name is missing. Failures are reported as the
// Windows-style error numbers that the rest of the program maps (kFileNotFound
// and friends below), produced from errno.
//
// An exclusive open (and every create) holds an flock, so a second open of
// the same file fails with a sharing violation, within this process too.
// Deleting or renaming a file that the program holds open fails the same way.
// A rename never replaces an existing file.
//
// The layer is an interface: the real implementation is installed by
// default, and a test installs a double (fault injection, crash recording).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Error numbers of the file layer (0 is success).
enum FileError : int {
  kFileOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidAccess = 12,
  kGeneralFailure = 31,
  kSharingViolation = 32,
  kFileExists = 80,
  kDiskFull = 112,
  kAlreadyExists = 183,
  kNameTooLong = 206,
  kIoDeviceError = 1117,
};

// The longest path the layer accepts (a TLongPathName); longer ones are
// refused, never cut.
constexpr std::size_t kMaxPathLength = 1024;

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file. Shared: others may open it too (a shared flock);
  // else the open holds an exclusive flock.
  virtual int Open(std::string_view name, bool shared, bool readOnly, FileHandle& handle) = 0;
  // Creates the file read-write and exclusive, replacing an existing one
  // (emptied only once the lock is held, so an open file is never emptied).
  virtual int Create(std::string_view name, FileHandle& handle) = 0;
  // Creates a file that must not exist yet, read-write and exclusive, and
  // never through a symbolic link: kAlreadyExists when anything (a link
  // included, or a name in other case) has that name. For copies written
  // into folders the program does not own.
  virtual int CreateNew(std::string_view name, FileHandle& handle) = 0;
  // Frees the handle even when the system reports an error.
  virtual int Close(FileHandle handle) = 0;
  // Reads up to len bytes at pos; done < len only at the end of the file.
  virtual int ReadAt(FileHandle handle, std::uint64_t pos, void* buffer, std::size_t len,
                     std::size_t& done) = 0;
  // Writes len bytes at pos; done < len when the system made no progress.
  virtual int WriteAt(FileHandle handle, std::uint64_t pos, const void* buffer, std::size_t len,
                      std::size_t& done) = 0;
  virtual int Size(FileHandle handle, std::uint64_t& size) = 0;
  virtual int Truncate(FileHandle handle, std::uint64_t size) = 0;
  // Makes the file's data durable (fdatasync). A failure is final: the
  // system may have dropped the unwritten pages.
  virtual int Flush(FileHandle handle) = 0;
  virtual int Delete(std::string_view name) = 0;
  // Fails with kAlreadyExists when the target exists. A rename is made
  // durable (its folders synced) before it reports success.
  virtual int Rename(std::string_view from, std::string_view to) = 0;
  virtual bool Exists(std::string_view name) = 0;
  // Makes the folder that holds name durable (after a create, delete or
  // rename in it).
  virtual int SyncFolder(std::string_view name) = 0;
};

// The installed file layer.
FileSystem& Files();
// The real implementation, for doubles that pass calls through.
FileSystem& RealFiles();
// Installs a double; nullptr installs the real implementation again.
void InstallFiles(FileSystem* files);

// The actual name of an existing file: name itself, or the case-insensitive
// match in its folder. Empty when there is none.
std::string FindFileName(std::string_view name);

// True when both names reach the same file or folder (the same device and
// inode: through a link, a bind mount or a name in other case too); false
// when either does not exist.
bool SameFile(std::string_view a, std::string_view b);

}  // namespace platform
