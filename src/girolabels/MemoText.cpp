#include "girolabels/MemoText.h"

#include <QString>

#include "runtime/EnteredText.h"

std::string StoredMemoText(const QString& text, std::size_t max) {
  std::string out;
  for (char ch : CleanEnteredText(text)) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  if (out.size() > max) out.resize(max);
  return out;
}

std::string LfText(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += '\n';
    } else {
      out += s[i];
    }
  }
  return out;
}
