// The print canvas on Qt's PDF writer: used for CUPS queues and for the PDF
// printer.
//
// Both render through QPainter on a QPdfWriter, which knows nothing of the
// print system, so drawing never waits for a print server. The PDF
// printer's job is a file in the request's PDF folder under a clean name
// made of the title and the start time (PdfJob.h). A CUPS queue's job is
// rendered to a private temporary PDF that is handed to the print system
// (Printers.h, off the GUI thread) only when the job ends normally, so a
// discarded job never reaches the printer.
//
// Texts are drawn with their top at the given y (Qt draws at the baseline),
// fonts are set in points on the writer's resolution. Each font is resolved
// once per job and its texts are drawn from its glyph table (CanvasGlyphs.h)
// where it covers them; the width of the text drawn last is kept, since the
// report writer asks for it next to move its pen.
#pragma once

#include "platform/CanvasGlyphs.h"
#include "platform/PdfJob.h"
#include "platform/PrintCanvas.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class QtPrintCanvas : public PrintCanvas {
 public:
  explicit QtPrintCanvas(PrintJobRequest request);
  ~QtPrintCanvas() override;

  bool Begin(const std::string& docName) override;
  int PageWidth() const override;
  int PageHeight() const override;
  int DpiX() const override;
  int DpiY() const override;
  bool SetFont(const CanvasFont& font, CanvasMetrics& metrics) override;
  int TextWidth(std::string_view w1252) override;
  void Text(int x, int y, std::string_view w1252) override;
  void Line(int x1, int y1, int x2, int y2, int width) override;
  void Frame(const CanvasRect& r) override;
  void Image(const CanvasRect& r, const CanvasPicture& picture) override;
  void NewPage() override;
  bool End(const std::function<bool()>& pump = {}) override;
  void Discard() override;
  std::string OutputFile() const override;
  std::string FailureText() const override { return failure_; }
  CanvasRect MeasureTextRect(const CanvasRect& r, std::string_view w1252, int flags) override;
  void TextRect(const CanvasRect& r, std::string_view w1252, int flags) override;

 private:
  // A font as the painter resolved it on the writer, with its metrics and
  // its glyph table (none for underlined or struck-out fonts, whose lines
  // Qt's text drawing adds).
  struct FontEntry {
    CanvasFont key;
    QFont font;
    CanvasMetrics metrics;
    std::unique_ptr<CanvasGlyphs> glyphs;
  };

  bool PrepareOutput();
  FontEntry& Entry(const CanvasFont& font);
  const CanvasGlyphs* Glyphs(std::string_view w1252) const;

  PrintJobRequest request_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  QString docTitle_;
  QString queue_;     // CUPS queue, empty for the PDF printer
  QString file_;      // the PDF being written
  bool keepFile_ = false;
  std::vector<std::unique_ptr<FontEntry>> fonts_;
  const FontEntry* current_ = nullptr;
  // The text drawn last in the current font and its width.
  std::string lastText_;
  int lastWidth_ = 0;
  bool lastValid_ = false;
  std::string failure_;
};

}  // namespace platform
