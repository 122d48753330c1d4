/*
 * Picks the canvas for a print job, an installed factory's or else a QtPrintCanvas, and wraps
 * decoded images for drawing. The factory is one process-wide value, so it affects just the
 * canvases created after it is installed.
 */
#include "platform/PrintCanvas.h"

#include "platform/QtPrintCanvas.h"

#include <QImage>
#include <QImageReader>

namespace platform {
namespace {

CanvasFactory& Factory() {
  static CanvasFactory f;
  return f;
}

}  // namespace

CanvasPicture::CanvasPicture(const QImage& image)
    : image_(image.isNull() ? nullptr : std::make_shared<const QImage>(image)) {}

CanvasPicture CanvasPicture::FromFile(const std::string& utf8Path) {
  QImageReader reader(QString::fromStdString(utf8Path));
  // The format is taken from the file's bytes, so a wrong extension does not stop a picture from
  // loading.
  reader.setDecideFormatFromContent(true);
  return CanvasPicture(reader.read());
}

int CanvasPicture::Width() const { return image_ ? image_->width() : 0; }
int CanvasPicture::Height() const { return image_ ? image_->height() : 0; }

void InstallCanvasFactory(CanvasFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<PrintCanvas> CreatePrintCanvas(const PrintJobRequest& request) {
  if (Factory()) return Factory()(request);
  return std::make_unique<QtPrintCanvas>(request);
}

}  // namespace platform
