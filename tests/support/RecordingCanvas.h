// A print canvas for tests: fixed font metrics and a log of everything drawn.
//
// The rectangle texts of label sheets and giro forms are logged as RectText
// (drawn) and Measure ops.
//
// Metrics follow the point size p of the font: height 10p, ascent 8p,
// descent 2p, external leading 1p (so line height = 11p), average character
// width 5p and every byte 5p wide. Expected positions can then be worked out
// by hand. The page is 4800 x 6800 pixels at 600 dpi unless a test says
// otherwise.
//
// RecordingCanvasScope installs a factory that hands out recording canvases
// which all write into the scope's log; the log outlives the job.
#pragma once

#include "platform/PrintCanvas.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct CanvasOp {
  enum Kind { Begin, Font, Text, Line, Frame, Image, Page, End, Discard, RectText, Measure };
  Kind kind = Begin;
  int page = 1;                 // page the op lands on
  int x = 0, y = 0;             // text: top-left; line: start; frame/image: left, top
  int x2 = 0, y2 = 0;           // line: end; frame/image: right, bottom
  int width = 0;                // line: pen width
  std::string text{};           // text (Windows-1252); begin: document name
  platform::CanvasFont font{};  // font: the font set
  int flags = 0;                // rect text, measure: the flags
  int points = 0;               // rect text, measure: the canvas font's size
};

struct CanvasLog {
  std::vector<CanvasOp> ops;
  int canvases = 0;  // how many jobs were started

  std::vector<CanvasOp> Of(CanvasOp::Kind kind) const;
  // The texts drawn, in order (empty texts left out).
  std::vector<std::string> Texts() const;
  bool Has(CanvasOp::Kind kind) const;
  // The first text op whose text equals s; nullptr when none.
  const CanvasOp* FindText(const std::string& s) const;
  void Clear() { ops.clear(); }
};

struct CanvasSetup {
  int width = 4800;
  int height = 6800;
  int dpi = 600;
  bool beginFails = false;
};

class RecordingCanvas : public platform::PrintCanvas {
 public:
  RecordingCanvas(std::shared_ptr<CanvasLog> log, CanvasSetup setup);

  bool Begin(const std::string& docName) override;
  int PageWidth() const override { return setup_.width; }
  int PageHeight() const override { return setup_.height; }
  int DpiX() const override { return setup_.dpi; }
  int DpiY() const override { return setup_.dpi; }
  bool SetFont(const platform::CanvasFont& font, platform::CanvasMetrics& metrics) override;
  int TextWidth(std::string_view w1252) override;
  void Text(int x, int y, std::string_view w1252) override;
  void Line(int x1, int y1, int x2, int y2, int width) override;
  void Frame(const platform::CanvasRect& r) override;
  void Image(const platform::CanvasRect& r, const platform::CanvasPicture& picture) override;
  void NewPage() override;
  bool End(const std::function<bool()>& pump = {}) override;
  void Discard() override;
  // Rectangle texts: lines of 10p (11p with kCanvasExternalLeading), every
  // byte 5p wide, word wrap at blanks; both calls are logged with their
  // rectangle (x, y, x2, y2), flags and font size.
  platform::CanvasRect MeasureTextRect(const platform::CanvasRect& r, std::string_view w1252,
                                       int flags) override;
  void TextRect(const platform::CanvasRect& r, std::string_view w1252, int flags) override;

 private:
  void Log(CanvasOp op);

  std::shared_ptr<CanvasLog> log_;
  CanvasSetup setup_;
  int page_ = 1;
  int points_ = 10;
};

class RecordingCanvasScope {
 public:
  explicit RecordingCanvasScope(CanvasSetup setup = {});
  ~RecordingCanvasScope();
  RecordingCanvasScope(const RecordingCanvasScope&) = delete;
  RecordingCanvasScope& operator=(const RecordingCanvasScope&) = delete;

  CanvasLog& Log() { return *log_; }
  CanvasSetup& Setup() { return *setup_; }

 private:
  std::shared_ptr<CanvasLog> log_;
  std::shared_ptr<CanvasSetup> setup_;
};

}  // namespace testsupport
