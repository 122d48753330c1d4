// The glyph table of the print canvas: its widths are those of Qt's own
// shaping on the same device, kerning included, and it leaves to Qt the
// characters whose drawing Qt decides itself.
#include "platform/CanvasGlyphs.h"
#include "platform/CodePage.h"
#include "platform/FontPitch.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CanvasGlyphsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writer.setResolution(600);
    ASSERT_TRUE(painter.begin(&writer));
  }
  void TearDown() override { painter.end(); }
  // The font as the canvas resolves it on the writer.
  QFont DeviceFont(const char* face, int points, bool bold, bool italic, std::uint8_t pitch) {
    QFont f(QString::fromLatin1(face));
    f.setPointSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    platform::ApplyFontPitch(f, pitch);
    painter.setFont(f);
    return painter.font();
  }

  QTemporaryDir dir;
  QPdfWriter writer{dir.filePath("glyphs.pdf")};
  QPainter painter;
};

TEST_F(CanvasGlyphsTest, WidthsAreThoseOfQtsShapingOnTheDevice) {
  struct Font {
    const char* face;
    int points;
    bool bold, italic;
    std::uint8_t pitch;
  } fonts[] = {{"Arial", 10, false, false, 0},
               {"Arial", 14, true, false, 0},
               {"Arial", 8, false, true, 1},
               {"Courier 5cpi", 10, false, false, 2}};
  // Kerned pairs (AV, Te, Yo, P.), Swedish letters, the upper half of the
  // code page, digits and padding.
  const char* texts[] = {"AVATAR Tävling 12", "Te To Yo LT P. V, y.", "fin flagga office ffi",
                         "ÅÄÖ åäö é ü", "€ Š Ž ‰ ™ ½ « » ¿", "H21 12:34:56 [!0:01:02] P 98,50",
                         "Efternamn......  ", ""};
  for (const Font& font : fonts) {
    const QFont f = DeviceFont(font.face, font.points, font.bold, font.italic, font.pitch);
    const platform::CanvasGlyphs glyphs(f);
    const QFontMetricsF qt(f, &writer);
    for (const char* utf8 : texts) {
      SCOPED_TRACE(std::string(font.face) + " " + std::to_string(font.points) + ": " + utf8);
      const std::string text = W(utf8);
      ASSERT_TRUE(glyphs.Covers(text));
      EXPECT_NEAR(glyphs.Advance(text), qt.horizontalAdvance(QString::fromUtf8(utf8)), 0.5);
      QGlyphRun run;
      EXPECT_DOUBLE_EQ(glyphs.Layout(text, run), glyphs.Advance(text));
      ASSERT_EQ(run.glyphIndexes().size(), static_cast<qsizetype>(text.size()));
      EXPECT_EQ(run.positions().size(), run.glyphIndexes().size());
      if (!text.empty()) {
        EXPECT_EQ(run.positions().front(), QPointF(0, 0));
      }
    }
  }
}

TEST_F(CanvasGlyphsTest, ControlsAndTheSoftHyphenAreLeftToQt) {
  const platform::CanvasGlyphs glyphs(DeviceFont("Arial", 10, false, false, 0));
  struct Case {
    const char* w1252;
    bool covered;
  } cases[] = {{"", true},          {"abc xyz", true},  {"a\tb", false},  {"a\rb", false},
               {"ord\xADstav", false}, {"\x81", false}, {"\x7F", false}, {"\x80\x9F\xFF", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w1252);
    EXPECT_EQ(glyphs.Covers(c.w1252), c.covered);
  }
}

}  // namespace
