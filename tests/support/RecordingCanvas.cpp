#include "support/RecordingCanvas.h"

#include <algorithm>

namespace testsupport {

std::vector<CanvasOp> CanvasLog::Of(CanvasOp::Kind kind) const {
  std::vector<CanvasOp> out;
  std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
               [kind](const CanvasOp& op) { return op.kind == kind; });
  return out;
}

std::vector<std::string> CanvasLog::Texts() const {
  std::vector<std::string> out;
  for (const CanvasOp& op : ops)
    if (op.kind == CanvasOp::Text && !op.text.empty()) out.push_back(op.text);
  return out;
}

bool CanvasLog::Has(CanvasOp::Kind kind) const {
  return std::any_of(ops.begin(), ops.end(), [kind](const CanvasOp& op) { return op.kind == kind; });
}

// The pointer refers into ops, so it holds only until the log grows or is cleared.
const CanvasOp* CanvasLog::FindText(const std::string& s) const {
  for (const CanvasOp& op : ops)
    if (op.kind == CanvasOp::Text && op.text == s) return &op;
  return nullptr;
}

RecordingCanvas::RecordingCanvas(std::shared_ptr<CanvasLog> log, CanvasSetup setup)
    : log_(std::move(log)), setup_(setup) {}

void RecordingCanvas::Log(CanvasOp op) {
  op.page = page_;
  log_->ops.push_back(std::move(op));
}

bool RecordingCanvas::Begin(const std::string& docName) {
  if (setup_.beginFails) return false;
  ++log_->canvases;
  Log({.kind = CanvasOp::Begin, .text = docName});
  return true;
}

bool RecordingCanvas::SetFont(const platform::CanvasFont& font, platform::CanvasMetrics& m) {
  // Sizes below 1 measure as 1, while the log keeps the font as requested.
  points_ = std::max(1, font.points);
  m.height = 10 * points_;
  m.ascent = 8 * points_;
  m.descent = 2 * points_;
  m.externalLeading = points_;
  m.avgCharWidth = 5 * points_;
  Log({.kind = CanvasOp::Font, .font = font});
  return true;
}

// At 12 points, 4 bytes measure 5 * 12 * 4 = 240.
int RecordingCanvas::TextWidth(std::string_view w1252) {
  return 5 * points_ * static_cast<int>(w1252.size());
}

void RecordingCanvas::Text(int x, int y, std::string_view w1252) {
  Log({.kind = CanvasOp::Text, .x = x, .y = y, .text = std::string(w1252)});
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2, int width) {
  Log({.kind = CanvasOp::Line, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .width = width});
}

void RecordingCanvas::Frame(const platform::CanvasRect& r) {
  Log({.kind = CanvasOp::Frame, .x = r.left, .y = r.top, .x2 = r.right, .y2 = r.bottom});
}

void RecordingCanvas::Image(const platform::CanvasRect& r, const platform::CanvasPicture&) {
  Log({.kind = CanvasOp::Image, .x = r.left, .y = r.top, .x2 = r.right, .y2 = r.bottom});
}

void RecordingCanvas::NewPage() {
  // Logged before the increment, so the op carries the number of the page being left.
  Log({.kind = CanvasOp::Page});
  ++page_;
}

bool RecordingCanvas::End(const std::function<bool()>&) {
  Log({.kind = CanvasOp::End});
  return true;
}

void RecordingCanvas::Discard() { Log({.kind = CanvasOp::Discard}); }

RecordingCanvasScope::RecordingCanvasScope(CanvasSetup setup)
    : log_(std::make_shared<CanvasLog>()), setup_(std::make_shared<CanvasSetup>(setup)) {
  // The setup is read when a canvas is made, so changes through Setup() reach later canvases but
  // not existing ones.
  platform::InstallCanvasFactory([log = log_, setup = setup_](const platform::PrintJobRequest&) {
    return std::make_unique<RecordingCanvas>(log, *setup);
  });
}

RecordingCanvasScope::~RecordingCanvasScope() { platform::InstallCanvasFactory({}); }

namespace {

// The lines of a text wrapped at blanks to width (a word wider than the
// width keeps a line of its own).
std::vector<std::string> Wrapped(const std::vector<std::string>& lines, int width, int charW) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string cur;
    std::size_t i = 0;
    bool any = false;
    while (i <= line.size()) {
      const std::size_t blank = std::min(line.find(' ', i), line.size());
      const std::string word = line.substr(i, blank - i);
      const std::string joined = cur.empty() && !any ? word : cur + " " + word;
      if (any && static_cast<int>(joined.size()) * charW > width) {
        out.push_back(cur);
        cur = word;
      } else {
        cur = joined;
      }
      any = true;
      i = blank + 1;
    }
    out.push_back(cur);
  }
  return out;
}

}  // namespace

platform::CanvasRect RecordingCanvas::MeasureTextRect(const platform::CanvasRect& r, std::string_view w1252,
                                                      int flags) {
  std::vector<std::string> lines = platform::CanvasTextLines(w1252);
  const int charW = 5 * points_;
  if (flags & platform::kCanvasWordWrap) lines = Wrapped(lines, r.Width(), charW);
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int lineH = 10 * points_ + ((flags & platform::kCanvasExternalLeading) ? points_ : 0);
  const platform::CanvasRect out{r.left, r.top, r.left + static_cast<int>(widest) * charW,
                                 r.top + static_cast<int>(lines.size()) * lineH};
  Log({.kind = CanvasOp::Measure, .x = r.left, .y = r.top, .x2 = r.right, .y2 = r.bottom,
       .text = std::string(w1252), .flags = flags, .points = points_});
  return out;
}

void RecordingCanvas::TextRect(const platform::CanvasRect& r, std::string_view w1252, int flags) {
  Log({.kind = CanvasOp::RectText, .x = r.left, .y = r.top, .x2 = r.right, .y2 = r.bottom,
       .text = std::string(w1252), .flags = flags, .points = points_});
}

}  // namespace testsupport
