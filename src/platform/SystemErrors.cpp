#include "platform/SystemErrors.h"

#include "platform/CodePage.h"
#include "platform/Files.h"

#include <iterator>

namespace platform {
namespace {

struct ErrorText {
  int code;
  const char* text;  // UTF-8
};

// 0 and 11 are reasons of a program start only; the others are the file
// layer's numbers.
constexpr ErrorText kTexts[] = {
    {0, "Systemet har slut på minne eller resurser."},
    {kFileNotFound, "Filen finns inte."},
    {kPathNotFound, "Sökvägen finns inte."},
    {kTooManyOpenFiles, "För många öppna filer."},
    {kAccessDenied, "Åtkomst nekad."},
    {kInvalidHandle, "Ogiltigt filhandtag."},
    {11, "Programfilen är ogiltig."},
    {kInvalidAccess, "Ogiltig åtkomst."},
    {kGeneralFailure, "Enheten fungerar inte."},
    {kSharingViolation, "Filen används av ett annat program."},
    {kFileExists, "Filen finns redan."},
    {kDiskFull, "Disken är full."},
    {kAlreadyExists, "Filen finns redan."},
    {kNameTooLong, "Namnet är för långt."},
    {kIoDeviceError, "Läs- eller skrivfel på enheten."},
};

std::string RightAligned(int n, std::size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace

std::string SystemErrorText(int code) {
  for (const ErrorText& e : kTexts)
    if (e.code == code) return W(e.text);
  return W("okänt fel nummer ") + RightAligned(code, 3);
}

}  // namespace platform
