/*
 * Builds the path of a PDF job in two stages: the title is reduced to a clean base name, then the
 * start time is appended and numbers are tried until no file has the name. Nothing is created
 * here; the caller gets just the path.
 */
#include "platform/PdfJob.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFileInfo>
#include <charconv>

namespace platform {
namespace {

constexpr int kMaxNameChars = 60;

std::string Digits(int value, int width) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value < 0 ? 0 : value);
  std::string s(buf, res.ptr);
  // Pads but never cuts: 7 at width 2 gives "07", and 123 stays "123".
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

}  // namespace

std::string CleanJobName(std::string_view w1252Title) {
  const QString title = W1252ToQString(w1252Title);
  QString out;
  for (const QChar c : title) {
    const bool keep = c.isLetterOrNumber() || c == u'-' || c == u'.';
    const QChar put = keep ? c : QChar(u'_');
    // Leading separators and repeats are dropped, so "  A  /B" becomes "A_B".
    if (put == u'_' && (out.isEmpty() || out.back() == u'_')) continue;
    if (put == u'.' && out.isEmpty()) continue;  // no hidden files
    out.append(put);
    if (out.size() >= kMaxNameChars) break;
  }
  while (!out.isEmpty() && (out.back() == u'_' || out.back() == u'.')) out.chop(1);
  // Reached for an empty title and for one made up of blanks or signs alone.
  if (out.isEmpty()) out = QStringLiteral("utskrift");
  return out.toStdString();
}

std::string NewPdfPath(const std::string& folderUtf8, std::string_view w1252Title,
                       const JobTime& when) {
  // Fixed widths make one title's files sort by time: 5 March 2024 at 7:08:09 gives
  // "_2024-03-05_070809".
  const std::string base = CleanJobName(w1252Title) + "_" + Digits(when.year, 4) + "-" +
                           Digits(when.month, 2) + "-" + Digits(when.day, 2) + "_" +
                           Digits(when.hour, 2) + Digits(when.minute, 2) +
                           Digits(when.second, 2);
  const QDir dir(QString::fromStdString(folderUtf8));
  for (int n = 1;; ++n) {
    const std::string name = base + (n == 1 ? std::string() : "_" + Digits(n, 1)) + ".pdf";
    const QString path = dir.filePath(QString::fromStdString(name));
    if (!QFileInfo::exists(path)) return path.toStdString();
  }
}

}  // namespace platform
