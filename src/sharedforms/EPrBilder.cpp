#include "sharedforms/EPrBilder.h"

#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"
#include "sharedforms/ERapport.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdint>
#include <string>

namespace {

TRapportState& S = RapportState;

// The five built-in pictures: an orienteering control flag, each in its own
// colour, so that a report without picture files still ends with a mark.
QImage DrawBuiltin(int i) {
  static const QColor kColours[5] = {QColor(0xF2, 0x6B, 0x1D), QColor(0xD0, 0x21, 0x21),
                                     QColor(0x1F, 0x5F, 0xBF), QColor(0x2E, 0x8B, 0x3A),
                                     QColor(0x6A, 0x3D, 0x9A)};
  QImage img(240, 240, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect flag(40, 40, 160, 160);
  p.setPen(Qt::NoPen);
  p.setBrush(kColours[std::clamp(i, 0, 4)]);
  p.drawPolygon(QPolygon({flag.topRight(), flag.bottomRight(), flag.bottomLeft()}));
  p.setPen(QPen(Qt::black, 4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(flag);
  p.drawLine(flag.topRight(), flag.bottomLeft());
  return img;
}

}  // namespace

platform::CanvasPicture BuiltinClosingPicture(int i) { return platform::CanvasPicture(DrawBuiltin(i)); }

// w and h come back scaled even when the height does not fit, so a caller must test the result
// before using them.
bool PrPlacePicture(int n, int& w, int& h, int& x, int& y) {
  if (!PrRunning() || w <= 0 || h <= 0) return false;
  n = std::clamp(n, 1, 9);
  // The 2n leaves two pixels beside each picture: with cw = 900 and n = 3 the width is (900 - 6) /
  // 3 = 298, and three pictures of 298 + 2 fill the 900 exactly.
  const int cw = PrColumnWidth();
  // Integer scaling: the width becomes (cw - 2n) div n exactly, the height
  // follows in proportion.
  const std::int64_t newW = (cw - 2 * n) / n;
  if (newW < 1) return false;
  const std::int64_t newH = static_cast<std::int64_t>(h) * newW / w;
  const int savedX = S.picX, savedY = S.picY, savedRow = S.picRowHeight;
  w = static_cast<int>(newW);
  h = static_cast<int>(newH);
  if (S.picX - w - 2 >= 0) {
    S.picX -= w + 2;
  } else {
    if (S.picRowHeight == 0) S.picRowHeight = h;
    // The new row's bottom lies two pixels above the tallest picture of the finished row.
    S.picY -= S.picRowHeight + 2;
    S.picRowHeight = 0;
    S.picX = S.left + cw - 2 - w;
  }
  S.picRowHeight = std::max(S.picRowHeight, h);
  // picX is kept as if for report column 1; the shift to the current column is added here.
  x = S.picX + (cw + S.gap) * (S.column - 1);
  y = S.picY - h - 2;
  if (y >= S.Y) return true;
  S.picX = savedX;
  S.picY = savedY;
  S.picRowHeight = savedRow;
  return false;
}

void PrDrawClosingPicture(const platform::CanvasPicture& picture, int n) {
  platform::PrintCanvas* canvas = PrCanvasHandle();
  if (!canvas || PrAborted() || picture.IsNull()) return;
  int w = picture.Width(), h = picture.Height(), x = 0, y = 0;
  if (!PrPlacePicture(n, w, h, x, y)) return;
  // The picture one pixel inside its frame, the frame drawn over it: a
  // renderer that widens the picture to whole pixels of its own (a PDF
  // viewer at 100 dpi does) would otherwise paint over three sides of the
  // frame and leave the fourth as a lone line at the right margin.
  canvas->Image({x + 1, y + 1, x + w - 1, y + h - 1}, picture);
  canvas->Frame({x, y, x + w, y + h});
}

void PrPrintPictures() {
  if (!PrRunning()) return;
  S.picX = S.left + PrColumnWidth();
  S.picRowHeight = 0;
  for (int i = 0; i < 5; ++i) {
    const TBildRec& bild = UtskriftSetting.Bild[i];
    if (bild.Aktiv == 0 || PrAborted()) continue;
    const std::string file = ZText(bild.Fil);
    platform::CanvasPicture picture;
    if (!file.empty() && FileExistsStr(file)) picture = platform::CanvasPicture::FromFile(platform::W1252ToUtf8(file));
    if (!picture.IsNull()) {
      PrStatus5(Cut(file, 128));
    } else {
      // Missing, unreadable or empty pictures print the built-in one.
      picture = BuiltinClosingPicture(i);
      PrStatus5("PrBildres" + IntToStrW(i, 1));
    }
    PrDrawClosingPicture(picture, BildStorlek(bild));
  }
}
