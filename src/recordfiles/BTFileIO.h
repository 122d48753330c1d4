// The engine's file I/O layer: one engine file per physical file of a file
// set, and operations that turn every failure of the file layer into the
// engine's status (IsamError, IsamDosError).
//
// Positions are unsigned 32-bit byte counts in the files; they are computed
// in 64 bits and an offset of 2^32 or more fails (10070 on read, 10075 on
// write) instead of wrapping onto another record.
#pragma once

#include "platform/Files.h"
#include "recordfiles/BTReadCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TEngineFile {
  platform::FileHandle Handle = platform::kNoFile;
  std::string Name;  // Windows-1252 path
  bool Exclusive = false;
  std::unique_ptr<TReadCache> Cache;  // only while the file is held exclusively
  bool IsOpen() const { return Handle != platform::kNoFile; }
};

constexpr std::size_t kEngineNameMax = 255;  // a file name
constexpr std::size_t kSetNameMax = 192;     // a file-set name part

void IsamSetFileName(TEngineFile& file, std::string_view name);
void IsamOpenFile(TEngineFile& file, bool shared, bool readOnly);
void IsamCreateFile(TEngineFile& file);
void IsamCloseFile(TEngineFile& file);
void IsamDeleteFile(TEngineFile& file);
// Serves the open file's reads from a read cache from now on until it is
// closed. Only for a file held exclusively: the cache sees the engine's own
// writes, not those of another process.
void IsamUseReadCache(TEngineFile& file);
// Reads exactly length bytes at position (10070 when fewer are there).
void IsamReadAt(TEngineFile& file, std::uint64_t position, std::uint32_t length, void* buffer);
// Writes exactly length bytes at position; a length of 0 truncates there.
void IsamWriteAt(TEngineFile& file, std::uint64_t position, std::uint32_t length, const void* buffer);
void IsamTruncate(TEngineFile& file, std::uint64_t size);
std::uint64_t IsamFileSize(TEngineFile& file);
// Makes written data durable; a failure fails the call.
void IsamFlushFile(TEngineFile& file);
// Writes length zero bytes from position.
void IsamExtendZeros(TEngineFile& file, std::uint64_t position, std::uint32_t length);
// Makes the folder of the file durable after a create or delete in it.
void IsamSyncFolder(const TEngineFile& file);

// Splits a file-set name "data;index" at the first ";" (a further part is
// ignored); without ";" both parts are the whole name.
void IsamSplitName(std::string_view name, std::string& dataPart, std::string& indexPart);
// The name with its extension replaced by (or extended with) ext.
std::string IsamForceExtension(std::string_view name, std::string_view ext);

// Maps a file layer error of an open, create or delete to the engine code.
std::int32_t IsamOpenErrorCode(int dosError);
std::int32_t IsamCreateErrorCode(int dosError);
std::int32_t IsamDeleteErrorCode(int dosError);
std::int32_t IsamIoErrorCode(int dosError);
