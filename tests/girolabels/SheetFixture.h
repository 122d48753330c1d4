// Label sheets and giro forms on the recording canvas: a private data
// folder with one club (the register files live there), the PDF printer,
// the recording report dialog and a scripted user.
//
// The canvas runs at 254 dpi, so one device pixel is one tenth of a
// millimetre and cells map to pixels one to one (y negated). The page is
// A4 (2100 x 2970) without margins. The label setting's fonts are B 14,
// N 10 and S 8 points, so the fitting fonts B, N, S, b, n, s are 14, 10, 8,
// 7, 5 and 4 points: 5p wide per character, lines of 11p with word wrap
// and 10p without.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/FakePrinters.h"
#include "support/FakeRapportDlg.h"
#include "support/RecordingCanvas.h"
#include "support/UiScript.h"

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the label layout; copies 1.
  static void Layout(int xmarg, int ymarg, int xdeln, int ydeln, int xw, int yh, int xn, int yn);
  // The texts drawn into rectangles, in order.
  std::vector<testsupport::CanvasOp> Drawn();
  std::vector<testsupport::CanvasOp> Ops(testsupport::CanvasOp::Kind kind) {
    return canvas.Log().Of(kind);
  }

  QTemporaryDir dir_;
  testsupport::ScopedFakePrinters printers;
  testsupport::RecordingCanvasScope canvas{{.width = 2100, .height = 2970, .dpi = 254}};
  testsupport::ScopedRapportDoubles doubles;
  UiScript ui;
};

// A text in the source's UTF-8 as Windows-1252.
std::string T(const char* utf8);
