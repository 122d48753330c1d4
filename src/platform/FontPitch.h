// Fonts that keep the pitch they were asked for.
//
// Face names such as "Courier 5cpi" exist on no desktop here, so the font
// matcher substitutes; what it picks depends on the fonts installed (with
// the URW and Noto fonts a fixed-pitch request may land on a face that is
// not fixed pitch). Dot-padded report columns line up only in a fixed face,
// and a proportional request must not end in a typewriter face either.
#pragma once

#include <QFont>
#include <cstdint>

namespace platform {

// The faces a request falls back on when the matcher gives the wrong pitch.
extern const char* const kFixedFallbackFace;     // Liberation Mono
extern const char* const kVariableFallbackFace;  // Liberation Sans

// Sets font's pitch request (0 default: as the matcher decides, 1 variable,
// 2 fixed) and, for 1 and 2, adds the fallback face behind the requested
// family when the face that resolves has the other pitch. font.family()
// stays the requested name.
void ApplyFontPitch(QFont& font, std::uint8_t pitch);

}  // namespace platform
