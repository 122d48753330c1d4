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

std::vector<std::string> CanvasTextLines(std::string_view w1252) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < w1252.size(); ++i) {
    const char ch = w1252[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < w1252.size() && w1252[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string CanvasTextWithLf(std::string_view w1252) {
  const std::vector<std::string> lines = CanvasTextLines(w1252);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace platform
