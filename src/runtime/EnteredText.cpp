#include "runtime/EnteredText.h"

#include "platform/CodePage.h"

std::string CleanEnteredText(std::string_view w1252) {
  std::string out;
  out.reserve(w1252.size());
  for (char c : w1252) {
    switch (static_cast<unsigned char>(c)) {
      case 0x81: case 0x8F: case 0x90: break;  // undefined: dropped
      case 0x82: out += ','; break;             // single low quote
      case 0x84: case 0x94: out += '"'; break;  // double low / right quote
      case 0x86: out += '+'; break;             // dagger
      case 0x8E: out += 'Z'; break;             // Z with caron
      case 0x91: case 0x92: out += '\''; break; // single quotes
      case 0x99: out += "TM"; break;            // trade mark
      case 0x9A: out += 's'; break;             // s with caron
      default: out += c; break;
    }
  }
  return out;
}

std::string CleanEnteredText(const QString& text) {
  return CleanEnteredText(platform::QStringToW1252(text));
}
