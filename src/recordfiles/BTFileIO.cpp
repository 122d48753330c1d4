/*
 * Puts the engine's status in front of the platform file layer: a failure becomes an engine code,
 * passed on with the file layer's own error where there is one. Operations on an open file check
 * the handle first, and reads and writes must fit 32-bit positions before they reach the file. A
 * file is named, then opened or created, and may then be given a read cache. From then on writes
 * and truncates also update that cache, because later reads may be answered from it.
 */
#include "recordfiles/BTFileIO.h"

#include "recordfiles/BTBase.h"

#include <algorithm>
#include <vector>

using platform::Files;

namespace {

// The first byte position that 32 bits cannot hold. A transfer may end exactly here, so 4 bytes at
// 4294967292 pass and 5 bytes fail, while a truncate to this size is refused.
constexpr std::uint64_t kLimit32 = std::uint64_t{1} << 32;

// Off only in tests that must see every read reach the file layer. Writes
// keep the caches exact either way, so turning it on again is safe.
bool readCacheOn = true;

// True means the call has already been failed, so callers simply return. A name of 255 bytes
// passes; one of 256 fails before the file layer is asked.
bool NameTooLong(const TEngineFile& file) {
  if (file.Name.size() <= kEngineNameMax) return false;
  isam::FailDos(isam::kPathNotFound, platform::kNameTooLong);
  return true;
}

bool CheckOpen(const TEngineFile& file) {
  if (file.IsOpen()) return true;
  isam::FailDos(isam::kInvalidFileHandle, platform::kInvalidHandle);
  return false;
}

// Serves a read from the cache, reading each missing block whole from the
// file first. False when the read is to go to the file directly (a full
// cache); true when it was served or failed (the status says which). A
// block that cannot be read fails the read, as reading the record would.
bool CachedRead(TEngineFile& file, std::uint64_t position, std::uint32_t length, void* buffer) {
  TReadCache& cache = *file.Cache;
  if (cache.Read(position, length, buffer)) return true;
  // The caller keeps length above 0. With 0 at the start of a block, end - 1 would name the block
  // before it.
  const std::uint64_t end = position + length;
  const std::uint64_t last = TReadCache::BlockOf(end - 1);
  for (std::uint64_t b = TReadCache::BlockOf(position); b <= last; ++b) {
    const std::uint64_t start = TReadCache::StartOf(b);
    // How much of this block must be valid, counted from the block's start: a full block, except
    // in the last one. A request that ends 10 bytes into its last block needs 10 bytes there.
    const auto need = static_cast<std::uint32_t>(std::min<std::uint64_t>(end - start, TReadCache::kBlockSize));
    if (cache.Covers(b, need)) continue;
    // A block that is held but too short is refilled even when the cache is full; only a block not
    // held at all sends the read to the file.
    if (!cache.Contains(b) && cache.Full()) return false;
    std::size_t done = 0;
    const int rc = Files().ReadAt(file.Handle, start, cache.Prepare(b), TReadCache::kBlockSize, done);
    // After an error the block is recorded with 0 valid bytes, so that whatever reached its buffer
    // is not served later.
    cache.Filled(b, rc ? 0 : static_cast<std::uint32_t>(done));
    if (rc) {
      isam::FailDos(IsamIoErrorCode(rc), rc);
      // True with a failed status keeps IsamReadAt from trying the same read again directly.
      return true;
    }
    if (done < need) {
      isam::Fail(isam::kShortRead);  // the file ends before the bytes asked for
      return true;
    }
  }
  cache.Read(position, length, buffer);
  return true;
}

}  // namespace

// Errors without an engine code of their own become kOsError. IsamOpenFile hands the original
// error to FailDos as well, so the detail is kept.
std::int32_t IsamOpenErrorCode(int dosError) {
  switch (dosError) {
    case platform::kFileNotFound: return isam::kFileNotFound;
    case platform::kPathNotFound:
    case 53: return isam::kPathNotFound;
    case platform::kTooManyOpenFiles: return isam::kTooManyFiles;
    case platform::kInvalidAccess: return isam::kInvalidAccess;
    default: return isam::kOsError;
  }
}

std::int32_t IsamCreateErrorCode(int dosError) {
  switch (dosError) {
    case platform::kPathNotFound:
    case 53: return isam::kPathNotFound;
    case platform::kTooManyOpenFiles: return isam::kTooManyFiles;
    default: return isam::kOsError;
  }
}

std::int32_t IsamDeleteErrorCode(int dosError) {
  switch (dosError) {
    case platform::kFileNotFound: return isam::kFileNotFound;
    case platform::kPathNotFound:
    case 53: return isam::kPathNotFound;
    default: return isam::kOsError;
  }
}

std::int32_t IsamIoErrorCode(int dosError) {
  return dosError == platform::kInvalidHandle ? isam::kInvalidFileHandle : isam::kOsError;
}

// Nothing is closed here, so the file has to be closed before it is given a new name; otherwise
// its handle would be lost.
void IsamSetFileName(TEngineFile& file, std::string_view name) {
  file.Name.assign(name);
  file.Handle = platform::kNoFile;
}

void IsamOpenFile(TEngineFile& file, bool shared, bool readOnly) {
  if (NameTooLong(file)) return;
  platform::FileHandle handle = platform::kNoFile;
  if (int rc = Files().Open(file.Name, shared, readOnly, handle)) {
    isam::FailDos(IsamOpenErrorCode(rc), rc);
    return;
  }
  // Set only after success, so a failed open leaves the handle and the Exclusive mark as they
  // were.
  file.Handle = handle;
  file.Exclusive = !shared;
}

void IsamCreateFile(TEngineFile& file) {
  if (NameTooLong(file)) return;
  platform::FileHandle handle = platform::kNoFile;
  if (int rc = Files().Create(file.Name, handle)) {
    isam::FailDos(IsamCreateErrorCode(rc), rc);
    return;
  }
  file.Handle = handle;
  file.Exclusive = true;
}

void IsamSetReadCache(bool enabled) { readCacheOn = enabled; }

void IsamUseReadCache(TEngineFile& file) {
  if (file.IsOpen() && !file.Cache) file.Cache = std::make_unique<TReadCache>();
}

void IsamCloseFile(TEngineFile& file) {
  if (!CheckOpen(file)) return;
  // The blocks go together with the handle, so a file opened later through the same object does
  // not start with old contents.
  file.Cache.reset();
  const int rc = Files().Close(file.Handle);
  // The descriptor is gone even when the close reported an error.
  file.Handle = platform::kNoFile;
  if (rc) isam::FailDos(IsamIoErrorCode(rc), rc);
}

void IsamDeleteFile(TEngineFile& file) {
  if (NameTooLong(file)) return;
  if (int rc = Files().Delete(file.Name)) isam::FailDos(IsamDeleteErrorCode(rc), rc);
}

void IsamReadAt(TEngineFile& file, std::uint64_t position, std::uint32_t length, void* buffer) {
  if (!CheckOpen(file)) return;
  if (position + length > kLimit32) {
    isam::Fail(isam::kShortRead);
    return;
  }
  // A zero-length read skips the cache because CachedRead needs a last byte to work from.
  if (length > 0 && file.Cache && readCacheOn && CachedRead(file, position, length, buffer)) return;
  std::size_t done = 0;
  if (int rc = Files().ReadAt(file.Handle, position, buffer, length, done)) {
    isam::FailDos(IsamIoErrorCode(rc), rc);
    return;
  }
  if (done != length) isam::Fail(isam::kShortRead);
}

void IsamWriteAt(TEngineFile& file, std::uint64_t position, std::uint32_t length, const void* buffer) {
  if (length == 0) {
    IsamTruncate(file, position);
    return;
  }
  if (!CheckOpen(file)) return;
  if (position + length > kLimit32) {
    isam::Fail(isam::kShortWrite);
    return;
  }
  std::size_t done = 0;
  const int rc = Files().WriteAt(file.Handle, position, buffer, length, done);
  if (file.Cache) {
    // What a failed or cut-short write left in the file is not known.
    if (rc == 0 && done == length)
      file.Cache->Wrote(position, length, buffer);
    else
      file.Cache->Forget(position, length);
  }
  if (rc) {
    isam::FailDos(IsamIoErrorCode(rc), rc);
    return;
  }
  if (done != length) isam::Fail(isam::kShortWrite);
}

void IsamTruncate(TEngineFile& file, std::uint64_t size) {
  if (!CheckOpen(file)) return;
  if (size >= kLimit32) {
    isam::Fail(isam::kShortWrite);
    return;
  }
  const int rc = Files().Truncate(file.Handle, size);
  if (file.Cache) {
    // After a failed truncate the file's length is not known.
    if (rc == 0)
      file.Cache->Truncated(size);
    else
      file.Cache->Clear();
  }
  if (rc) isam::FailDos(IsamIoErrorCode(rc), rc);
}

// A failure returns 0, which is also the size of an empty file; the status tells them apart.
std::uint64_t IsamFileSize(TEngineFile& file) {
  if (!CheckOpen(file)) return 0;
  std::uint64_t size = 0;
  if (int rc = Files().Size(file.Handle, size)) {
    isam::FailDos(IsamIoErrorCode(rc), rc);
    return 0;
  }
  return size;
}

void IsamFlushFile(TEngineFile& file) {
  if (!CheckOpen(file)) return;
  if (int rc = Files().Flush(file.Handle)) isam::FailDos(IsamIoErrorCode(rc), rc);
}

void IsamExtendZeros(TEngineFile& file, std::uint64_t position, std::uint32_t length) {
  constexpr std::uint32_t kPiece = 1024;
  if (length > kPiece) {
    const std::vector<char> zeros(length, 0);
    IsamWriteAt(file, position, length, zeros.data());
    return;
  }
  const char zeros[kPiece] = {};
  // A length of 0 must not reach IsamWriteAt, which would truncate the file at position.
  if (length > 0) IsamWriteAt(file, position, length, zeros);
}

void IsamSyncFolder(const TEngineFile& file) {
  if (NameTooLong(file)) return;
  if (int rc = Files().SyncFolder(file.Name)) isam::FailDos(isam::kOsError, rc);
}

void IsamSplitName(std::string_view name, std::string& dataPart, std::string& indexPart) {
  const auto semi = name.find(';');
  if (semi == std::string_view::npos) {
    dataPart.assign(name);
    indexPart.assign(name);
    return;
  }
  dataPart.assign(name.substr(0, semi));
  std::string_view rest = name.substr(semi + 1);
  // "a;b;c" gives "a" and "b", and "a;" gives an empty index part.
  indexPart.assign(rest.substr(0, rest.find(';')));
}

std::string IsamForceExtension(std::string_view name, std::string_view ext) {
  const auto dot = name.rfind('.');
  std::string result;
  // A dot starts an extension only when no "/" follows it: with "dat", "a.b.old" becomes
  // "a.b.dat", but "x.d/file" becomes "x.d/file.dat".
  if (dot != std::string_view::npos && name.find('/', dot) == std::string_view::npos)
    result.assign(name.substr(0, dot + 1));
  else
    result.assign(name).push_back('.');
  result.append(ext);
  return result;
}
