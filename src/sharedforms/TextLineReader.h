// Reads a text file line by line in bounded pieces, as Windows-1252 lines of
// at most 255 characters.
//
// Any line end is accepted (CR LF or LF alone; the CR is dropped). A longer
// line is cut and the rest of it skipped, so a file without line ends (a
// picture picked by mistake) is never loaded whole.
//
// How a file's bytes are read is decided once, at open, from the whole file:
//   - valid UTF-8 holding bytes from 0x80 on (a file saved again by an
//     editor): each line is converted to Windows-1252;
//   - any byte 0xC0..0xFF: Windows-1252, as this program writes; taken as
//     it stands;
//   - else an old file whose Swedish letters may be in the OEM code page:
//     each line passes the OEM repair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Files.h"

enum class TextEncoding { Oem, W1252, Utf8 };

// The longest line handed out.
constexpr std::size_t kTextLineMax = 255;

class TextLineReader {
 public:
  TextLineReader() = default;
  ~TextLineReader() { Close(); }
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // Opens the file read-only and shared; the file layer's error number, 0 on
  // success.
  int Open(std::string_view name);
  bool IsOpen() const { return handle_ != platform::kNoFile; }
  // No line left (also after a read error).
  bool Eof();
  // The next line; false at the end of the file (line unchanged).
  bool ReadLine(std::string& line);
  // 0, or the error number of a read that failed.
  int ReadError() const { return readError_; }
  TextEncoding Encoding() const { return encoding_; }
  void Close();

 private:
  bool Fill();
  int Detect();

  platform::FileHandle handle_ = platform::kNoFile;
  std::uint64_t size_ = 0;
  std::uint64_t pos_ = 0;  // file position of buf_'s end
  std::string buf_;
  std::size_t at_ = 0;     // next unread byte of buf_
  int readError_ = 0;
  TextEncoding encoding_ = TextEncoding::Oem;
};

// The encoding rule above for bytes held in memory.
TextEncoding DetectTextEncoding(std::string_view bytes);
