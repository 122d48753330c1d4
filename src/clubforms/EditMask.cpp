#include "clubforms/EditMask.h"

#include <QLineEdit>
#include <QString>

#include "platform/CodePage.h"

namespace {

// Characters that mean something in a Qt mask; as literals they are
// written with a backslash.
bool QtMeta(char c) { return std::string_view("AaNnXx90DdHhBb#><![]{}\\;").find(c) != std::string_view::npos; }

bool AsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The Qt input character of a mask character; 0 when it is none. Places
// that must be filled become places that may be: a Qt editor whose
// required places are blank holds the Enter key back and stays open,
// while here a left-out digit only reads as nothing.
char InputPlace(char c) {
  switch (c) {
    case '0': case '9': return '0';  // a digit
    case '#': return '#';
    case 'L': case 'l': return 'a';
    case 'A': case 'a': return 'n';
    case 'C': case 'c': return 'x';
    default: return 0;
  }
}

// Splits "mask;keep;blank" at its unescaped separators.
std::vector<std::string> Fields(std::string_view text) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && fields.size() == 1) {
      fields.back() += c;
      fields.back() += text[++i];
    } else if (c == ';') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool Accepts(char place, char c) {
  switch (place) {
    case '0': return Digit(c);
    case '#': return Digit(c) || c == '+' || c == '-';
    case 'a': return AsciiLetter(c);
    case 'n': return AsciiLetter(c) || Digit(c);
    default: return true;  // x
  }
}

}  // namespace

TEditMask TranslateEditMask(std::string_view text) {
  TEditMask m;
  const std::vector<std::string> fields = Fields(text);
  const std::string& mask = fields[0];
  if (mask.empty()) return m;
  if (fields.size() > 1 && !fields[1].empty()) m.keepLiterals = fields[1][0] != '0';
  if (fields.size() > 2 && !fields[2].empty()) m.blank = fields[2][0];
  auto literal = [&m](char c) {
    if (QtMeta(c)) m.qtMask += '\\';
    m.qtMask += c;
    m.places.push_back(c);
    m.literal.push_back(true);
  };
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '\\' && i + 1 < mask.size()) {
      literal(mask[++i]);
    } else if (c == '<' && i + 1 < mask.size() && mask[i + 1] == '>') {
      m.qtMask += '!';  // case conversion off
      ++i;
    } else if (c == '<' || c == '>') {
      m.qtMask += c;
    } else if (c == '!') {
      // Trimming of leading blanks has no counterpart; the text is read
      // without its blanks anyway.
    } else if (const char place = InputPlace(c)) {
      m.qtMask += place;
      m.places.push_back(place);
      m.literal.push_back(false);
    } else if (c == '/') {
      literal('-');  // the date separator of Swedish dates
    } else if (c == '_') {
      literal(' ');
    } else {
      literal(c);
    }
  }
  m.qtMask += ';';
  m.qtMask += m.blank;
  return m;
}

bool TextFitsMask(const TEditMask& mask, std::string_view text) {
  if (mask.empty()) return true;
  if (text.size() > mask.places.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (mask.literal[i] ? c != mask.places[i] : !(c == mask.blank || Accepts(mask.places[i], c))) return false;
  }
  return true;
}

void ApplyEditMask(QLineEdit& edit, const TEditMask& mask) {
  edit.setInputMask(mask.empty() ? QString() : platform::W1252ToQString(mask.qtMask));
}

QString MaskedText(const QLineEdit& edit, const TEditMask& mask) {
  if (mask.empty()) return edit.text();
  // The displayed text has one character for each place of the mask.
  const QString shown = edit.displayText();
  const QChar blank = platform::W1252ToQString(std::string(1, mask.blank)).at(0);
  QString text;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const bool isLiteral = static_cast<std::size_t>(i) < mask.literal.size() && mask.literal[static_cast<std::size_t>(i)];
    if (isLiteral ? mask.keepLiterals : shown[i] != blank) text += shown[i];
  }
  return text;
}
