#include "platform/QtPrintCanvas.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FontPitch.h"
#include "platform/Printers.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPen>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The start of the job, read from the clock: the date-time text of the
// report footers may be stale, a file name must not be.
JobTime JobStart() {
  const LocalTime t = LocalNow();
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

}  // namespace

QtPrintCanvas::QtPrintCanvas(PrintJobRequest request) : request_(std::move(request)) {}

// A canvas dropped in the middle of a job is discarded, never sent. After End the painter is
// inactive, so a finished PDF stays.
QtPrintCanvas::~QtPrintCanvas() {
  if (painter_.isActive()) Discard();
}

// Decides where the PDF goes: a job for a system queue is rendered to a
// private temporary PDF that End() hands over.
bool QtPrintCanvas::PrepareOutput() {
  if (!request_.queue.empty()) {
    queue_ = QString::fromStdString(request_.queue);
    QTemporaryFile tmp(QDir::temp().filePath(QStringLiteral("medlprint-XXXXXX.pdf")));
    tmp.setAutoRemove(false);
    if (!tmp.open()) return false;
    file_ = tmp.fileName();
    keepFile_ = false;
  } else {
    const QString folder = QString::fromStdString(request_.pdfFolder);
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    file_ = QString::fromStdString(NewPdfPath(request_.pdfFolder, request_.title, JobStart()));
    keepFile_ = true;
  }
  const PrintJobLayout& l = request_.layout;
  writer_ = std::make_unique<QPdfWriter>(file_);
  writer_->setResolution(std::max(1, l.resolution));
  writer_->setTitle(docTitle_);
  writer_->setCreator(QStringLiteral("medlemsvemo64"));
  writer_->setPageLayout(QPageLayout(l.pageSize, l.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     l.marginsMm, QPageLayout::Millimeter, QMarginsF()));
  return true;
}

bool QtPrintCanvas::Begin(const std::string& docName) {
  docTitle_ = W1252ToQString(docName);
  if (!PrepareOutput() || !painter_.begin(writer_.get())) {
    writer_.reset();
    if (!file_.isEmpty()) QFile::remove(file_);
    file_.clear();
    return false;
  }
  painter_.setPen(QPen(Qt::black, 1));
  return true;
}

int QtPrintCanvas::PageWidth() const { return writer_ ? writer_->width() : 0; }
int QtPrintCanvas::PageHeight() const { return writer_ ? writer_->height() : 0; }
int QtPrintCanvas::DpiX() const { return writer_ ? writer_->logicalDpiX() : 0; }
int QtPrintCanvas::DpiY() const { return writer_ ? writer_->logicalDpiY() : 0; }

QtPrintCanvas::FontEntry& QtPrintCanvas::Entry(const CanvasFont& font) {
  for (const auto& e : fonts_)
    if (e->key == font) return *e;
  QFont f(W1252ToQString(font.face));
  f.setPointSize(std::max(1, font.points));
  f.setBold(font.style & kCanvasBold);
  f.setItalic(font.style & kCanvasItalic);
  f.setUnderline(font.style & kCanvasUnderline);
  f.setStrikeOut(font.style & kCanvasStrikeOut);
  ApplyFontPitch(f, font.pitch);
  painter_.setFont(f);
  auto e = std::make_unique<FontEntry>();
  e->key = font;
  e->font = painter_.font();
  const QFontMetrics fm = painter_.fontMetrics();
  e->metrics.ascent = fm.ascent();
  e->metrics.descent = fm.descent();
  e->metrics.height = fm.ascent() + fm.descent();
  e->metrics.externalLeading = std::max(0, fm.leading());
  e->metrics.avgCharWidth = std::max(1, fm.averageCharWidth());
  if (!f.underline() && !f.strikeOut()) e->glyphs = std::make_unique<CanvasGlyphs>(e->font);
  fonts_.push_back(std::move(e));
  return *fonts_.back();
}

bool QtPrintCanvas::SetFont(const CanvasFont& font, CanvasMetrics& metrics) {
  if (!painter_.isActive()) return false;
  const FontEntry& e = Entry(font);
  if (current_ != &e) {
    painter_.setFont(e.font);
    current_ = &e;
    lastValid_ = false;
  }
  metrics = e.metrics;
  return metrics.height > 0;
}

// The current font's glyph table when it covers the text.
const CanvasGlyphs* QtPrintCanvas::Glyphs(std::string_view w1252) const {
  const CanvasGlyphs* g = current_ ? current_->glyphs.get() : nullptr;
  return g && g->Covers(w1252) ? g : nullptr;
}

int QtPrintCanvas::TextWidth(std::string_view w1252) {
  if (!painter_.isActive()) return 0;
  if (lastValid_ && lastText_ == w1252) return lastWidth_;
  if (const CanvasGlyphs* g = Glyphs(w1252)) return qRound(g->Advance(w1252));
  return painter_.fontMetrics().horizontalAdvance(W1252ToQString(w1252));
}

void QtPrintCanvas::Text(int x, int y, std::string_view w1252) {
  if (!painter_.isActive() || w1252.empty()) return;
  const int baseline = y + (current_ ? current_->metrics.ascent : 0);
  const CanvasGlyphs* g = Glyphs(w1252);
  if (!g) {
    painter_.drawText(QPoint(x, baseline), W1252ToQString(w1252));
    return;
  }
  QGlyphRun run;
  lastWidth_ = qRound(g->Layout(w1252, run));
  lastText_.assign(w1252);
  lastValid_ = true;
  painter_.drawGlyphRun(QPointF(x, baseline), run);
}

void QtPrintCanvas::Line(int x1, int y1, int x2, int y2, int width) {
  if (!painter_.isActive()) return;
  painter_.setPen(QPen(Qt::black, std::max(1, width)));
  painter_.drawLine(x1, y1, x2, y2);
}

void QtPrintCanvas::Frame(const CanvasRect& r) {
  if (!painter_.isActive()) return;
  painter_.save();
  painter_.setPen(QPen(Qt::black, 1));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
  painter_.restore();
}

void QtPrintCanvas::Image(const CanvasRect& r, const CanvasPicture& picture) {
  if (!painter_.isActive() || picture.IsNull()) return;
  painter_.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), *picture.Image());
}

void QtPrintCanvas::NewPage() {
  if (painter_.isActive()) writer_->newPage();
}

bool QtPrintCanvas::End(const std::function<bool()>& pump) {
  if (!painter_.isActive()) return false;
  const bool written = painter_.end();
  writer_.reset();  // closes the file
  if (keepFile_) {
    if (!written) failure_ = W("PDF-filen kunde inte skrivas");
    return written;
  }
  const QString file = file_;
  file_.clear();
  if (!written) {
    QFile::remove(file);
    failure_ = W("utskriften kunde inte skrivas till en tillfällig fil");
    return false;
  }
  // From here on the file is the hand-off's: it removes it when done.
  const SubmitOutcome outcome =
      SubmitPrintJob({queue_, docTitle_, file, request_.layout.copies}, pump);
  if (outcome.kind == SubmitOutcome::Submitted) return true;
  failure_ = QStringToW1252(SubmitFailureText(outcome));
  return false;
}

void QtPrintCanvas::Discard() {
  if (painter_.isActive()) painter_.end();
  writer_.reset();
  if (!file_.isEmpty()) QFile::remove(file_);
  file_.clear();
}

std::string QtPrintCanvas::OutputFile() const {
  return keepFile_ ? file_.toStdString() : std::string();
}

// Rectangle texts. The metrics are those of the canvas font on the device,
// so sizes in points stay points on the printer; CR and CR LF become line
// feeds, which Qt's layout breaks at (it draws a lone CR as a blank).
namespace {
int RectTextFlags(int flags) {
  int qt = Qt::AlignTop | Qt::TextDontClip;
  qt |= (flags & kCanvasAlignRight) ? Qt::AlignRight : Qt::AlignLeft;
  if (flags & kCanvasWordWrap) qt |= Qt::TextWordWrap;
  return qt;
}
QRectF ToQRectF(const CanvasRect& r) { return QRectF(r.left, r.top, r.Width(), r.Height()); }
}  // namespace

CanvasRect QtPrintCanvas::MeasureTextRect(const CanvasRect& r, std::string_view w1252, int flags) {
  if (!painter_.isActive()) return {r.left, r.top, r.left, r.top};
  const QFontMetricsF fm(painter_.font(), painter_.device());
  const QRectF box(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
  const QRectF b = fm.boundingRect(box, RectTextFlags(flags & ~kCanvasAlignRight),
                                   W1252ToQString(CanvasTextWithLf(w1252)));
  return {r.left, r.top, r.left + static_cast<int>(std::ceil(b.width())),
          r.top + static_cast<int>(std::ceil(b.height()))};
}

void QtPrintCanvas::TextRect(const CanvasRect& r, std::string_view w1252, int flags) {
  if (!painter_.isActive() || w1252.empty()) return;
  painter_.drawText(ToQRectF(r), RectTextFlags(flags), W1252ToQString(CanvasTextWithLf(w1252)));
}

}  // namespace platform
