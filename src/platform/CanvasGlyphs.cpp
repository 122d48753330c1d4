#include "platform/CanvasGlyphs.h"

#include "platform/CodePage.h"

#include <QFont>

namespace platform {
namespace {

constexpr unsigned char kSoftHyphen = 0xAD;

// Characters whose drawing Qt's shaping decides from their neighbours or
// hides: the C0 and C1 controls, DEL and the soft hyphen.
bool ShapedSpecially(char32_t code, unsigned char byte) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || byte == kSoftHyphen;
}

}  // namespace

CanvasGlyphs::CanvasGlyphs(const QFont& deviceFont) : raw_(QRawFont::fromFont(deviceFont)) {
  if (!raw_.isValid()) return;
  QString all;
  for (int b = 0; b < 256; ++b) all.append(QChar(static_cast<char16_t>(W1252ToUnicode(static_cast<unsigned char>(b)))));
  const QList<quint32> glyphs = raw_.glyphIndexesForString(all);
  if (glyphs.size() != 256) return;
  for (int b = 0; b < 256; ++b) {
    glyph_[b] = glyphs[b];
    const auto byte = static_cast<unsigned char>(b);
    covered_[b] = glyphs[b] != 0 && !ShapedSpecially(W1252ToUnicode(byte), byte);
  }
}

bool CanvasGlyphs::Covers(std::string_view w1252) const {
  for (const char c : w1252)
    if (!covered_[static_cast<unsigned char>(c)]) return false;
  return true;
}

QList<quint32> CanvasGlyphs::Glyphs(std::string_view w1252) const {
  QList<quint32> glyphs(static_cast<qsizetype>(w1252.size()));
  for (std::size_t i = 0; i < w1252.size(); ++i) glyphs[static_cast<qsizetype>(i)] = glyph_[static_cast<unsigned char>(w1252[i])];
  return glyphs;
}

QList<QPointF> CanvasGlyphs::Advances(const QList<quint32>& glyphs) const {
  return raw_.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
}

double CanvasGlyphs::Layout(std::string_view w1252, QGlyphRun& run) const {
  const QList<quint32> glyphs = Glyphs(w1252);
  const QList<QPointF> advances = Advances(glyphs);
  QList<QPointF> positions(glyphs.size());
  double x = 0;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    positions[i] = QPointF(x, 0);
    x += advances[i].x();
  }
  run.setRawFont(raw_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return x;
}

double CanvasGlyphs::Advance(std::string_view w1252) const {
  double x = 0;
  for (const QPointF& a : Advances(Glyphs(w1252))) x += a.x();
  return x;
}

}  // namespace platform
