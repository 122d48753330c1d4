// The glyphs of one canvas font, looked up once per Windows-1252 byte.
//
// Qt's text drawing shapes every text it draws, and a report writer that
// also measures each text to move its pen shapes it twice; on a long list
// that shaping costs more than the PDF itself. A canvas text has at most
// 256 different characters, so the table maps each byte to its glyph once,
// and a text becomes a glyph run whose advances are the font's own with
// its kerning applied, as Qt's shaping places them for these fonts. The
// width a canvas reports and the glyphs it draws come from the same run.
//
// A byte the font has no glyph for (Qt would take it from another font),
// a control character or the soft hyphen (which Qt's shaping hides) is not
// covered: a text with such a byte is left to Qt's own text drawing.
#pragma once

#include <QGlyphRun>
#include <QRawFont>
#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

class QFont;

namespace platform {

class CanvasGlyphs {
 public:
  // The table of font as it is resolved for the device it draws on (a
  // painter's font); covers nothing when Qt gives no raw font for it.
  explicit CanvasGlyphs(const QFont& deviceFont);

  bool Covers(std::string_view w1252) const;
  // Sets run to the text's glyphs, positioned from (0, 0) on the baseline,
  // and returns the text's advance in device pixels. Only for a covered
  // text.
  double Layout(std::string_view w1252, QGlyphRun& run) const;
  // The advance alone, as Layout gives it.
  double Advance(std::string_view w1252) const;

 private:
  QList<quint32> Glyphs(std::string_view w1252) const;
  QList<QPointF> Advances(const QList<quint32>& glyphs) const;

  QRawFont raw_;
  std::array<quint32, 256> glyph_{};
  std::bitset<256> covered_;
};

}  // namespace platform
