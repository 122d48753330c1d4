#include "sharedforms/GridPdf.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/GridExport.h"
#include "sharedforms/GridFile.h"
#include "sharedforms/GridForm.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kPageCountObj = 9998;
constexpr int kFirstImageObj = 18;

std::string N(std::int64_t v) { return std::to_string(v); }

// A closing picture ready for the file: its entry, size divisor, pixel
// size and JPEG bytes.
struct PdfPicture {
  int index = 0;
  int n = 4;
  int w = 0, h = 0;
  QByteArray jpeg;
  int obj = 0;
};

// JPEG of the picture, encoded in memory: three colour components, as the
// image object's /DeviceRGB says, also for grey and one-bit pictures.
QByteArray EncodeJpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) return {};
  return bytes;
}

// The active closing pictures that decode to at least one pixel; an entry
// without a picture file takes its built-in picture.
std::vector<PdfPicture> LoadPictures() {
  std::vector<PdfPicture> pictures;
  for (int i = 0; i < 5; ++i) {
    const TBildRec& bild = UtskriftSetting.Bild[i];
    if (bild.Aktiv == 0) continue;
    const std::string file = ZText(bild.Fil);
    QImage image;
    if (!file.empty() && FileExistsStr(file)) {
      image.load(platform::W1252ToQString(file));
    } else {
      const platform::CanvasPicture builtin = BuiltinClosingPicture(i);
      if (builtin.Image() != nullptr) image = *builtin.Image();
    }
    if (image.width() < 1 || image.height() < 1) continue;
    PdfPicture p;
    p.index = i;
    p.n = BildStorlek(bild);
    p.w = image.width();
    p.h = image.height();
    p.jpeg = EncodeJpeg(image);
    if (p.jpeg.isEmpty()) continue;
    pictures.push_back(std::move(p));
  }
  for (std::size_t k = 0; k < pictures.size(); ++k) pictures[k].obj = kFirstImageObj + static_cast<int>(k);
  return pictures;
}

// "-Bold", "-Oblique", "-BoldOblique" or nothing, after the large font of
// the print setting.
std::string CourierStyle() {
  const std::uint8_t style = UtskriftSetting.Env.FontB.Style;
  std::string suffix;
  if (style & kFontBold) suffix += "Bold";
  if (style & kFontItalic) suffix += "Oblique";
  return suffix.empty() ? suffix : "-" + suffix;
}

int RowsBottomStart(const TPdfLayout& L) { return L.H - 40 - 2 * L.largeLead - 2 * L.normalLead; }

class PdfFile {
 public:
  PdfFile(TGridFileWriter& out, const TGridData& d, const TPdfLayout& layout, std::vector<PdfPicture> pictures,
          std::string creator, std::string dateTime)
      : out_(out), d_(d), L_(layout), pictures_(std::move(pictures)), creator_(std::move(creator)),
        dateTime_(std::move(dateTime)), offsets_(kObjects, 0) {}

  void Write(const std::function<bool(int)>& progress);

 private:
  void Obj(int number) {
    offsets_[static_cast<std::size_t>(number)] = out_.Position();
    out_.Line(N(number) + " 0 obj");
  }
  // A line of a content stream: counted for its length.
  void C(const std::string& line) {
    counted_ += static_cast<std::int64_t>(line.size()) + 2;
    out_.Line(line);
  }
  void Move(std::int64_t dx, std::int64_t dy) { C("    " + N(dx) + " " + N(dy) + " Td"); }
  // The stream's length: its counted lines less the line end before
  // "endstream", never below 0.
  std::int64_t StreamLength() const { return std::max<std::int64_t>(0, counted_ - 2); }
  // Begins a content stream as object number, its length to follow in the
  // object after it, and starts counting its lines.
  void StreamBegin(int number) {
    Obj(number);
    out_.Line("  << /Length " + N(number + 1) + " 0 R >>");
    out_.Line("stream");
    counted_ = 0;
  }

  void Head();
  void Resources();
  void Fonts();
  void Images();
  void PageStart();
  void WriteRow(int row);
  void PageEnd();
  void PlaceAndDraw(const PdfPicture& picture);
  void Frame(int l, int t, int r, int b);
  void Tail();
  void CrossReference();

  TGridFileWriter& out_;
  const TGridData& d_;
  TPdfLayout L_;
  std::vector<PdfPicture> pictures_;
  std::string creator_, dateTime_;
  std::vector<std::uint64_t> offsets_;
  std::vector<int> pages_;
  int counter_ = 0, p_ = 0;
  std::int64_t y_ = 0, textBottom_ = 0, counted_ = 0;
  std::int64_t px_ = 0, py_ = 0, rowHeight_ = 0;
};

void PdfFile::Write(const std::function<bool(int)>& progress) {
  out_.Line("%PDF-1.4");
  Head();
  Resources();
  Fonts();
  Images();
  counter_ = kFirstImageObj + static_cast<int>(pictures_.size());
  PageStart();
  for (int row = 1; row < d_.Rows() && !out_.Failed(); ++row) {
    if (!progress(row)) return;
    if (y_ <= 4 * L_.normalLead) {
      PageEnd();
      PageStart();
    }
    WriteRow(row);
  }
  PageEnd();
  Tail();
  CrossReference();
}

void PdfFile::Head() {
  Obj(10);
  out_.Line("  << /Title (" + PdfString(d_.caption) + ")");
  out_.Line("     /Author (" + PdfString(kGridPublisherName) + ")");
  out_.Line("     /Creator (" + PdfString(creator_) + ")");
  out_.Line("     /Producer ( V E M O: visningar )");
  out_.Line("     /Subject (visningarPDF)");
  out_.Line("     /CreationDate (" + PdfDate(dateTime_) + ")");
  out_.Line("  >>");
  out_.Line("endobj");
  Obj(11);
  for (const char* line : {"  << /Type /Catalog", "     /Outlines 12 0 R", "     /Pages 13 0 R", "  >>", "endobj", ""})
    out_.Line(line);
  Obj(12);
  for (const char* line : {"  << /Type /Outlines", "     /Count 0", "  >>", "endobj", ""}) out_.Line(line);
  Obj(13);
  out_.Line("  <<");
  out_.Line("     /Type /Pages");
  out_.Line("     /Kids 9999 0 R");
  out_.Line("     /MediaBox [0 0 " + N(L_.W) + " " + N(L_.H) + "]");
  out_.Line("     /Resources 2 0 R");
  out_.Line("     /Count 9998 0 R");
  out_.Line("  >>");
  out_.Line("endobj");
  out_.Line("");
}

void PdfFile::Resources() {
  Obj(2);
  out_.Line("<< /ProcSet [/PDF /Text /ImageB /ImageC /ImageI]");
  out_.Line("   /Font  <<");
  out_.Line("            /F1 15 0 R");
  out_.Line("            /F2 16 0 R");
  out_.Line("            /F3 17 0 R");
  out_.Line("          >>");
  out_.Line("    /XObject <<");
  for (const PdfPicture& p : pictures_)
    out_.Line("               /Im" + N(p.index + 1) + " " + N(p.obj) + " 0 R");
  out_.Line("             >>");
  out_.Line(">>");
  out_.Line("endobj");
  out_.Line("");
}

void PdfFile::Fonts() {
  const std::string style = CourierStyle();
  for (int f = 1; f <= 3; ++f) {
    Obj(14 + f);
    out_.Line("  << /Type /Font");
    out_.Line("     /Subtype /Type1");
    out_.Line("     /Name /F" + N(f));
    out_.Line("     /BaseFont /Courier" + style);
    out_.Line("     /Encoding /WinAnsiEncoding");
    out_.Line("  >>");
    out_.Line("endobj");
    out_.Line("");
  }
}

void PdfFile::Images() {
  for (const PdfPicture& p : pictures_) {
    out_.Line("");
    Obj(p.obj);
    out_.Line("<< /Type /XObject");
    out_.Line("   /Subtype /Image");
    out_.Line("   /Width " + N(p.w));
    out_.Line("   /Height " + N(p.h));
    out_.Line("   /ColorSpace /DeviceRGB");
    out_.Line("   /BitsPerComponent 8");
    out_.Line("   /Filter /DCTDecode");
    out_.Line("   /Length " + N(p.jpeg.size()));
    out_.Line(">>");
    out_.Line("stream");
    out_.Raw(std::string_view(p.jpeg.constData(), static_cast<std::size_t>(p.jpeg.size())));
    out_.Line("");
    out_.Line("endstream");
    out_.Line("endobj");
    out_.Line("");
  }
}

void PdfFile::PageStart() {
  p_ = counter_;
  pages_.push_back(p_);
  y_ = L_.H - 40;
  Obj(p_);
  out_.Line("  << /Type /Page");
  out_.Line("     /Parent 13 0 R");
  out_.Line("     /Contents [");
  out_.Line(std::string(18, ' ') + N(p_ + 1) + " 0 R");
  out_.Line(std::string(18, ' ') + N(p_ + 3) + " 0 R");
  out_.Line(std::string(16, ' ') + "]");
  out_.Line("  >>");
  out_.Line("endobj");
  out_.Line("");
  StreamBegin(p_ + 1);
  C("  BT");
  C("    /F1 " + N(L_.large) + " Tf");
  Move(0, L_.H - 40);
  y_ -= L_.largeLead;
  Move(40, -L_.largeLead);
  C("     (Sida " + N(static_cast<std::int64_t>(pages_.size())) + ") Tj");
  y_ -= L_.largeLead;
  Move(0, -L_.largeLead);
  C("    (" + PdfString(d_.caption) + ") Tj");
  y_ -= L_.normalLead;
  Move(-40, -L_.normalLead);
  WriteRow(0);
}

void PdfFile::WriteRow(int row) {
  C("    /F2 " + N(L_.normal) + " Tf");
  std::int64_t back = 40;
  for (int c = 0; c < d_.Cols(); ++c) {
    const int dx = c == 0 ? 40 : d_.widths[static_cast<std::size_t>(c - 1)];
    if (c + 1 < d_.Cols()) back += d_.widths[static_cast<std::size_t>(c)];
    Move(dx, 0);
    C("    (" + PdfString(d_.Cell(row, c)) + ") Tj");
  }
  y_ -= L_.normalLead;
  Move(-back, -L_.normalLead);
}

void PdfFile::PageEnd() {
  textBottom_ = y_;
  while (y_ > 2 * L_.normalLead) {
    y_ -= L_.normalLead;
    Move(0, -L_.normalLead);
  }
  C("    /F3 " + N(L_.small) + " Tf");
  Move(40, 0);
  C("     (" + PdfString(std::string(kGridPublisherUrl) + " " + dateTime_) + ") Tj");
  C("  ET");
  out_.Line("endstream");
  out_.Line("endobj");
  Obj(p_ + 2);
  out_.Line(N(StreamLength()));
  out_.Line("endobj");
  out_.Line("");

  StreamBegin(p_ + 3);
  px_ = L_.W;
  py_ = 0;
  rowHeight_ = 0;
  for (const PdfPicture& picture : pictures_) PlaceAndDraw(picture);
  out_.Line("endstream");
  out_.Line("endobj");
  out_.Line("");
  Obj(p_ + 4);
  out_.Line(N(StreamLength()));
  out_.Line("endobj");
  out_.Line("");
  counter_ = p_ + 6;
}

void PdfFile::Frame(int l, int t, int r, int b) {
  C("  " + N(l) + " " + N(t) + " m");
  C("  " + N(r) + " " + N(t) + " l");
  C("  " + N(r) + " " + N(b) + " l");
  C("  " + N(l) + " " + N(b) + " l");
  C("  " + N(l) + " " + N(t) + " l S");
}

void PdfFile::PlaceAndDraw(const PdfPicture& picture) {
  const std::int64_t n = picture.n;
  // Integer scaling: the width becomes (W - 2n) div n, the height follows.
  const std::int64_t w = (L_.W - 2 * n) / n;
  if (w < 1) return;
  const std::int64_t h = w * picture.h / picture.w;
  const std::int64_t savedX = px_, savedY = py_, savedRow = rowHeight_;
  if (px_ - w - 2 >= 0) {
    px_ -= w + 2;
  } else {
    if (rowHeight_ == 0) rowHeight_ = h;
    py_ += rowHeight_ + 2;
    rowHeight_ = 0;
    px_ = L_.W - 2 - w;
  }
  rowHeight_ = std::max(rowHeight_, h);
  const std::int64_t x = px_, y = py_ + h + 2;
  if (y > textBottom_) {
    px_ = savedX;
    py_ = savedY;
    rowHeight_ = savedRow;
    return;
  }
  const int l = static_cast<int>(x), t = static_cast<int>(y);
  const int r = static_cast<int>(x + w), b = static_cast<int>(y - h);
  Frame(l, t, r, b);
  Frame(l + 1, t - 1, r - 1, b + 1);
  C("  q");
  C("   " + N(w - 2) + " 0 0 " + N(h - 2) + " " + N(l + 1) + " " + N(b + 1) + " cm");
  C("   /Im" + N(picture.index + 1) + " Do");
  C("   Q");
  C("");
}

void PdfFile::Tail() {
  Obj(kPageCountObj);
  out_.Line(N(static_cast<std::int64_t>(pages_.size())));
  out_.Line("endobj");
  out_.Line("");
  Obj(kPageCountObj + 1);
  out_.Line("[");
  for (int page : pages_) out_.Line(N(page) + " 0 R");
  out_.Line("]");
  out_.Line("endobj");
  out_.Line("");
}

void PdfFile::CrossReference() {
  const std::uint64_t xref = out_.Position();
  out_.Line("xref");
  out_.Line("0 " + N(kObjects));
  std::string table;
  table.reserve(static_cast<std::size_t>(kObjects) * 20);
  char entry[48];
  // Free numbers are linked in rising order; the last one links to 0.
  auto nextFree = [this](int from) {
    for (int k = from + 1; k < kObjects; ++k)
      if (offsets_[static_cast<std::size_t>(k)] == 0) return k;
    return 0;
  };
  for (int k = 0; k < kObjects; ++k) {
    const std::uint64_t at = offsets_[static_cast<std::size_t>(k)];
    if (k != 0 && at != 0)
      std::snprintf(entry, sizeof entry, "%010llu 00000 n\r\n", static_cast<unsigned long long>(at));
    else
      std::snprintf(entry, sizeof entry, "%010d %05d f\r\n", nextFree(k), k == 0 ? 65535 : 0);
    table += entry;
  }
  out_.Raw(table);
  out_.Line("trailer");
  out_.Line("  << ");
  out_.Line("     /Size " + N(kObjects));
  out_.Line("     /Root 11 0 R");
  out_.Line("     /Info 10 0 R");
  out_.Line("  >>");
  out_.Line("startxref");
  out_.Line(N(static_cast<std::int64_t>(xref)));
  out_.Line("%%EOF");
  out_.Line("");
}

int PictureCount() {
  int count = 0;
  for (int i = 0; i < 5; ++i) count += UtskriftSetting.Bild[i].Aktiv != 0 ? 1 : 0;
  return count;
}

}  // namespace

TPdfLayout PdfLayoutOf(const TGridData& d) {
  TPdfLayout L{};
  const int fs = std::max(1, d.fontPoints);
  L.large = fs * 15 / 12;
  L.normal = fs;
  L.small = fs * 10 / 12;
  L.largeLead = L.large * 20 / 15;
  L.normalLead = L.normal * 20 / 15;
  L.smallLead = L.small * 20 / 15;
  std::int64_t w = 40;
  for (int width : d.widths) w += width;
  L.W = static_cast<int>(w);
  L.H = static_cast<int>(L.W > 792 ? std::nearbyint(L.W / 1.375) : std::nearbyint(L.W * 1.375));
  return L;
}

int PdfPageCount(const TGridData& d, const TPdfLayout& L) {
  const std::int64_t start = RowsBottomStart(L);
  std::int64_t y = start;
  int pages = 1;
  for (int row = 1; row < d.Rows(); ++row) {
    if (y <= 4 * L.normalLead) {
      pages += 1;
      y = start;
    }
    y -= L.normalLead;
  }
  return pages;
}

std::string PdfString(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 4);
  for (char ch : s) {
    if (ch == '\\' || ch == '(' || ch == ')') out += '\\';
    out += ch;
  }
  return out;
}

std::string PdfDate(std::string_view dateTime) {
  std::string digits;
  for (char ch : dateTime)
    if (ch >= '0' && ch <= '9') digits += ch;
  return "D:" + digits;
}

bool PdfFits(const TGridData& d) {
  const int pages = PdfPageCount(d, PdfLayoutOf(d));
  // The last page's numbers p .. p + 4 must stay below the page count's.
  const std::int64_t last = kFirstImageObj + PictureCount() + 6LL * (pages - 1);
  if (last + 4 < kPageCountObj) return true;
  MyMsg = "Tabellen blir " + N(pages) + W(" sidor, för många för en pdf-fil; ingen fil skrevs");
  return false;
}

bool WriteGridPdf(QWidget* owner, const TGridData& d, std::string_view creator, const std::string& name) {
  if (!PdfFits(d)) return false;
  std::vector<PdfPicture> pictures = LoadPictures();
  TGridExportRun run(owner);
  if (!run.Open(name)) return false;
  UpdateNowStr();
  PdfFile file(run.Out(), d, PdfLayoutOf(d), std::move(pictures), std::string(creator), DateTimeStr(20));
  file.Write([&run, &d](int row) { return run.Progress(row, d.Rows() - 1); });
  return run.Finish();
}

void GridExportPdf(Tgridform& form) {
  if (!PdfFits(form.Data())) {
    ShowExportMessage(form);
    return;
  }
  const std::optional<std::string> name = ChooseGridExportFile(&form, "*.pdf", "pdf");
  if (!name) return;
  const QWidget* main = form.parentWidget() ? form.parentWidget()->window() : nullptr;
  const std::string creator = main ? platform::QStringToW1252(main->windowTitle()) : std::string();
  WriteGridPdf(&form, form.Data(), creator, *name);
  ShowExportMessage(form);
}
