#include "platform/QtPrintCanvas.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPen>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool RunLp(const QString& queue, const QString& title, const QString& pdfFile, int copies) {
  const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
  if (lp.isEmpty()) return false;
  QProcess proc;
  proc.start(lp, {QStringLiteral("-d"), queue, QStringLiteral("-n"), QString::number(copies),
                  QStringLiteral("-t"), title, QStringLiteral("--"), pdfFile});
  if (!proc.waitForFinished(60000)) {
    proc.kill();
    return false;
  }
  return proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

// The start of the job, read from the clock: the date-time text of the
// report footers may be stale, a file name must not be.
JobTime JobStart() {
  const LocalTime t = LocalNow();
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

PrintSubmitter& Submitter() {
  static PrintSubmitter s = RunLp;
  return s;
}

}  // namespace

void InstallPrintSubmitter(PrintSubmitter submitter) {
  Submitter() = submitter ? std::move(submitter) : PrintSubmitter(RunLp);
}

QtPrintCanvas::QtPrintCanvas(PrintJobRequest request) : request_(std::move(request)) {}

QtPrintCanvas::~QtPrintCanvas() {
  if (painter_.isActive()) Discard();
}

// Decides where the PDF goes. A job for a system queue is rendered to a
// private temporary PDF that End() submits; the printer set-up's page layout
// and resolution are kept when the output becomes PDF.
bool QtPrintCanvas::PrepareOutput() {
  const QPageLayout layout = printer_.pageLayout();
  const int dpi = printer_.resolution();
  copies_ = std::max(1, printer_.copyCount());
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setResolution(dpi);
  printer_.setFullPage(false);
  printer_.setPageLayout(layout);
  printer_.setCopyCount(1);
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
  printer_.setOutputFileName(file_);
  return true;
}

bool QtPrintCanvas::Begin(const std::string& docName) {
  if (request_.configure) request_.configure(printer_);
  docTitle_ = W1252ToQString(docName);
  printer_.setDocName(docTitle_);
  if (!PrepareOutput() || !painter_.begin(&printer_)) {
    if (!file_.isEmpty()) QFile::remove(file_);
    file_.clear();
    return false;
  }
  painter_.setPen(QPen(Qt::black, 1));
  return true;
}

int QtPrintCanvas::PageWidth() const { return printer_.width(); }
int QtPrintCanvas::PageHeight() const { return printer_.height(); }
int QtPrintCanvas::DpiX() const { return printer_.logicalDpiX(); }
int QtPrintCanvas::DpiY() const { return printer_.logicalDpiY(); }

bool QtPrintCanvas::SetFont(const CanvasFont& font, CanvasMetrics& metrics) {
  QFont f(W1252ToQString(font.face));
  f.setPointSize(std::max(1, font.points));
  f.setBold(font.style & kCanvasBold);
  f.setItalic(font.style & kCanvasItalic);
  f.setUnderline(font.style & kCanvasUnderline);
  f.setStrikeOut(font.style & kCanvasStrikeOut);
  if (font.pitch == 2) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  }
  if (!painter_.isActive()) return false;
  painter_.setFont(f);
  const QFontMetrics fm = painter_.fontMetrics();
  metrics.ascent = fm.ascent();
  metrics.descent = fm.descent();
  metrics.height = fm.ascent() + fm.descent();
  metrics.externalLeading = std::max(0, fm.leading());
  metrics.avgCharWidth = std::max(1, fm.averageCharWidth());
  ascent_ = metrics.ascent;
  return metrics.height > 0;
}

int QtPrintCanvas::TextWidth(std::string_view w1252) {
  if (!painter_.isActive()) return 0;
  return painter_.fontMetrics().horizontalAdvance(W1252ToQString(w1252));
}

void QtPrintCanvas::Text(int x, int y, std::string_view w1252) {
  if (!painter_.isActive() || w1252.empty()) return;
  painter_.drawText(QPoint(x, y + ascent_), W1252ToQString(w1252));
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
  painter_.setBrush(Qt::white);
  painter_.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
  painter_.restore();
}

void QtPrintCanvas::Image(const CanvasRect& r, const CanvasPicture& picture) {
  if (!painter_.isActive() || picture.IsNull()) return;
  painter_.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), *picture.Image());
}

void QtPrintCanvas::NewPage() {
  if (painter_.isActive()) printer_.newPage();
}

bool QtPrintCanvas::End() {
  if (!painter_.isActive()) return false;
  const bool written = painter_.end();
  if (keepFile_) return written;
  const bool sent = written && Submitter()(queue_, docTitle_, file_, copies_);
  QFile::remove(file_);
  file_.clear();
  return sent;
}

void QtPrintCanvas::Discard() {
  if (painter_.isActive()) painter_.end();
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
