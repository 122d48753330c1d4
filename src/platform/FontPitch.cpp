#include "platform/FontPitch.h"

#include <QFontInfo>
#include <QStringList>

namespace platform {

const char* const kFixedFallbackFace = "Liberation Mono";
const char* const kVariableFallbackFace = "Liberation Sans";

void ApplyFontPitch(QFont& font, std::uint8_t pitch) {
  const QString family = font.family();
  font.setFamilies({family});
  font.setFixedPitch(pitch == 2);
  if (pitch == 2) font.setStyleHint(QFont::TypeWriter);
  if (pitch != 1 && pitch != 2) return;
  const bool wantFixed = pitch == 2;
  if (QFontInfo(font).fixedPitch() == wantFixed) return;
  // The requested name stays first, so the record keeps it; the fallback
  // is matched only because the requested face is not installed as asked.
  font.setFamilies({family, QString::fromLatin1(wantFixed ? kFixedFallbackFace : kVariableFallbackFace)});
}

}  // namespace platform
