// The printer canvas that the report writer draws on.
//
// A canvas is one print job: it begins a document, draws texts, lines,
// frames and pictures at device-pixel positions with (0, 0) the top-left
// corner of the printable area, feeds pages and ends (or discards) the
// document. Text positions are the top-left corner of the text, as the
// report writer's line model expects; a canvas that draws at the baseline
// converts. Texts are Windows-1252 bytes.
//
// The program asks for a canvas through CreatePrintCanvas; which kind it
// gets depends on the printer (the Qt canvas serves CUPS queues and the PDF
// printer), and a test installs its own factory to get a recording canvas.
// Drawing never reaches the print system: only ending a queue's job does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QMarginsF>
#include <QPageSize>

class QImage;

namespace platform {

// Font style bits, the same as those of the stored font records.
constexpr std::uint8_t kCanvasBold = 1, kCanvasItalic = 2, kCanvasUnderline = 4,
                       kCanvasStrikeOut = 8;

struct CanvasFont {
  std::string face;      // Windows-1252
  int points = 10;       // size in points, at least 1
  std::uint8_t style = 0;
  std::uint8_t pitch = 0;  // 0 default, 1 variable, 2 fixed
  friend bool operator==(const CanvasFont&, const CanvasFont&) = default;
};

// Text metrics of the canvas font, in device pixels.
struct CanvasMetrics {
  int height = 0;           // ascent + descent
  int ascent = 0;
  int descent = 0;
  int externalLeading = 0;  // extra room between lines
  int avgCharWidth = 0;
};

struct CanvasRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// A decoded picture; null when the file could not be read or decoded.
class CanvasPicture {
 public:
  CanvasPicture() = default;
  explicit CanvasPicture(const QImage& image);
  // path is UTF-8. Any format Qt decodes; a file that does not decode, or
  // decodes to an empty image, gives a null picture.
  static CanvasPicture FromFile(const std::string& utf8Path);

  bool IsNull() const { return Width() <= 0 || Height() <= 0; }
  int Width() const;
  int Height() const;
  const QImage* Image() const { return image_.get(); }

 private:
  std::shared_ptr<const QImage> image_;
};

class PrintCanvas {
 public:
  virtual ~PrintCanvas() = default;

  // Starts the document; false when the device cannot print (the caller
  // then reports it and starts nothing).
  virtual bool Begin(const std::string& docName) = 0;
  // Printable size of a page and the resolution, in device pixels.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual int DpiX() const = 0;
  virtual int DpiY() const = 0;

  // Makes font the canvas font and reads its metrics; false when the
  // metrics are not available (the font is set all the same).
  virtual bool SetFont(const CanvasFont& font, CanvasMetrics& metrics) = 0;
  virtual int TextWidth(std::string_view w1252) = 0;
  // Draws text with its top-left corner at (x, y).
  virtual void Text(int x, int y, std::string_view w1252) = 0;
  // A black line of the given pen width.
  virtual void Line(int x1, int y1, int x2, int y2, int width) = 0;
  // A rectangle outlined with a thin black pen (one device pixel), drawn
  // over what is there.
  virtual void Frame(const CanvasRect& r) = 0;
  // The picture stretched into r.
  virtual void Image(const CanvasRect& r, const CanvasPicture& picture) = 0;
  virtual void NewPage() = 0;

  // Finishes the document normally: a file is kept, a system job is sent.
  // False when that failed (FailureText says why). While it waits for the
  // print system it calls pump about every 20 ms; pump returning false
  // gives up the wait (the user cancelled).
  virtual bool End(const std::function<bool()>& pump = {}) = 0;
  // Why End failed, in Swedish (Windows-1252); empty when it did not.
  virtual std::string FailureText() const { return {}; }
  // Abandons the document: nothing is sent and an unfinished file is
  // deleted.
  virtual void Discard() = 0;
  // The PDF file the job wrote (UTF-8), empty when it went to a queue or
  // was discarded.
  virtual std::string OutputFile() const { return {}; }

  // --- Text in a rectangle (label sheets and giro forms) -------------------
  // The text's lines break at CR LF, LF or a lone CR (see CanvasTextLines);
  // nothing is clipped. Both calls use the canvas font.

  // The extent of the text laid out from r's top-left corner: left and top
  // stay r's, right and bottom are where the text ends. With
  // kCanvasWordWrap the lines also wrap at blanks to r's width.
  virtual CanvasRect MeasureTextRect(const CanvasRect& r, std::string_view w1252, int flags) {
    (void)flags;
    return {r.left, r.top, r.left + TextWidth(w1252), r.top};
  }
  // Draws the text into r, at the top, left-aligned or with
  // kCanvasAlignRight right-aligned.
  virtual void TextRect(const CanvasRect& r, std::string_view w1252, int flags) {
    (void)flags;
    Text(r.left, r.top, w1252);
  }
};

// The page of a job: paper, orientation, resolution and the unprintable
// border, inside which (0, 0) lies; and the copies a queue prints.
struct PrintJobLayout {
  QPageSize pageSize = QPageSize(QPageSize::A4);
  bool landscape = false;
  int resolution = 600;
  QMarginsF marginsMm;
  int copies = 1;
};

// Flags of the rectangle text calls.
constexpr int kCanvasWordWrap = 1, kCanvasAlignRight = 2, kCanvasExternalLeading = 4;

// The lines of a rectangle text: CR LF, LF and a lone CR each end a line,
// one final break is dropped (a text that ends in a break has no empty last
// line), an empty line stays.
std::vector<std::string> CanvasTextLines(std::string_view w1252);
// The same lines joined by LF, as Qt's text layout wants them.
std::string CanvasTextWithLf(std::string_view w1252);

// What the program knows of a job before its canvas exists.
struct PrintJobRequest {
  std::string title;      // the report's title, Windows-1252; names PDF files
  std::string queue;      // UTF-8 name of the system queue; empty: the PDF printer
  std::string pdfFolder;  // UTF-8 folder for the PDF printer's files
  PrintJobLayout layout;
};

using CanvasFactory = std::function<std::unique_ptr<PrintCanvas>(const PrintJobRequest&)>;

// Installs the factory that CreatePrintCanvas uses; an empty one restores
// the Qt canvas.
void InstallCanvasFactory(CanvasFactory factory);
std::unique_ptr<PrintCanvas> CreatePrintCanvas(const PrintJobRequest& request);

}  // namespace platform
