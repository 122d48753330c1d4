#include "sharedforms/TextLineReader.h"

#include "platform/CodePage.h"
#include "runtime/ESmall.h"

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Raw bytes kept of one UTF-8 line: enough for 255 characters of two bytes
// and more; the converted line is cut to 255.
constexpr std::size_t kRawUtf8Max = 4 * kTextLineMax;

// A running check of UTF-8 over pieces of a file.
struct Utf8Scan {
  bool valid = true;
  bool high = false;    // a byte from 0x80 on
  bool w1252 = false;   // a byte from 0xC0 on
  int pending = 0;      // continuation bytes still expected

  void Feed(std::string_view bytes) {
    for (char ch : bytes) {
      const auto b = static_cast<unsigned char>(ch);
      if (b >= 0x80) high = true;
      if (b >= 0xC0) w1252 = true;
      if (!valid) continue;
      if (pending > 0) {
        if ((b & 0xC0) != 0x80) valid = false;
        else --pending;
      } else if (b >= 0x80) {
        if (b >= 0xC2 && b <= 0xDF) pending = 1;
        else if (b >= 0xE0 && b <= 0xEF) pending = 2;
        else if (b >= 0xF0 && b <= 0xF4) pending = 3;
        else valid = false;
      }
    }
  }
  TextEncoding Result() const {
    if (valid && pending == 0 && high) return TextEncoding::Utf8;
    return w1252 ? TextEncoding::W1252 : TextEncoding::Oem;
  }
};

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
  Utf8Scan scan;
  scan.Feed(bytes);
  return scan.Result();
}

int TextLineReader::Open(std::string_view name) {
  Close();
  platform::FileHandle h = platform::kNoFile;
  if (int rc = platform::Files().Open(name, true, true, h)) return rc;
  handle_ = h;
  if (int rc = platform::Files().Size(h, size_)) {
    Close();
    return rc;
  }
  if (int rc = Detect()) {
    Close();
    return rc;
  }
  return 0;
}

int TextLineReader::Detect() {
  Utf8Scan scan;
  std::string piece(kChunk, '\0');
  for (std::uint64_t at = 0; at < size_;) {
    std::size_t done = 0;
    if (int rc = platform::Files().ReadAt(handle_, at, piece.data(), piece.size(), done)) return rc;
    if (done == 0) break;
    scan.Feed(std::string_view(piece.data(), done));
    at += done;
  }
  encoding_ = scan.Result();
  return 0;
}

bool TextLineReader::Fill() {
  if (readError_ != 0 || pos_ >= size_) return false;
  buf_.erase(0, at_);
  at_ = 0;
  const std::size_t old = buf_.size();
  buf_.resize(old + kChunk);
  std::size_t done = 0;
  const int rc = platform::Files().ReadAt(handle_, pos_, buf_.data() + old, kChunk, done);
  buf_.resize(old + done);
  pos_ += done;
  if (rc != 0) readError_ = rc;
  if (done == 0) pos_ = size_;  // the file ended early (it shrank)
  return done > 0;
}

bool TextLineReader::Eof() {
  if (!IsOpen()) return true;
  if (at_ < buf_.size()) return false;
  return !Fill();
}

void TextLineReader::Close() {
  if (handle_ != platform::kNoFile) platform::Files().Close(handle_);
  handle_ = platform::kNoFile;
  buf_.clear();
  at_ = 0;
  pos_ = 0;
  size_ = 0;
  readError_ = 0;
}

bool TextLineReader::ReadLine(std::string& line) {
  if (Eof()) return false;
  const std::size_t keep = encoding_ == TextEncoding::Utf8 ? kRawUtf8Max : kTextLineMax;
  std::string raw;
  bool ended = false;
  while (!ended) {
    if (at_ >= buf_.size() && !Fill()) break;
    const std::size_t lf = buf_.find('\n', at_);
    const std::size_t end = lf == std::string::npos ? buf_.size() : lf;
    if (raw.size() < keep + 1)
      raw.append(buf_, at_, std::min(end - at_, keep + 1 - raw.size()));
    at_ = lf == std::string::npos ? buf_.size() : lf + 1;
    ended = lf != std::string::npos;
  }
  // The CR of a CR LF end (kept only when the line was not cut before it).
  if (raw.size() <= keep && !raw.empty() && raw.back() == '\r') raw.pop_back();
  if (raw.size() > keep) raw.resize(keep);
  switch (encoding_) {
    case TextEncoding::Utf8: raw = platform::Utf8ToW1252(raw); break;
    case TextEncoding::Oem: raw = OemToAnsiStr(raw); break;
    case TextEncoding::W1252: break;
  }
  if (raw.size() > kTextLineMax) raw.resize(kTextLineMax);
  line = std::move(raw);
  return true;
}
