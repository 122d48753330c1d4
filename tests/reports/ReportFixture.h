// A small club for the printed reports: a private data folder with one
// club, its member file and season 1, members and competitions made through
// the data layer, the reports printed on the recording canvas with a
// recording report dialog, a fixed clock, and member pick lists that hand
// the report a chosen list of members without running the pick dialog.
//
// The recording page is 4800 x 6800 pixels without margins; the report
// fonts are B 14, N 10 and S 8 points, so a character column is 70, 50 and
// 40 pixels wide and a line 154, 110 and 88 pixels high.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "clubdata/QXDefs.h"
#include "reports/QxReportFrame.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"
#include "support/FakeRapportDlg.h"
#include "support/RecordingCanvas.h"
#include "support/UiScript.h"

struct MemberSpec {
  std::string first, last;
  std::string persnr = "800101-1234";
  std::string aktiv = "H21";
  std::string lnr = "9999";
  std::int32_t si = 0, em = 0, ranking = 0;
  std::string adress = "Storgatan 1", postnr = "123 45", ort = "Byn", tfn = "08-123456";
  std::string utd = "A", avg = "S", funkt = "";
};

// What the member pick lists of a test hand out, and what they saw.
struct PickScript {
  std::vector<std::int32_t> recs;  // the picked members, in list order
  bool cancel = false;             // the dialog is cancelled
  int throwAt = -1;                // GetPickData at this position raises an error
  // Seen when the last list was made:
  int made = 0;
  MedlPickOptions options{};
  std::string title;
  InfoRec info{};  // the club record's filter and sort settings at that time
  bool multi = false;
};

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::int32_t AddMember(const MemberSpec& spec);
  // Every member in key order.
  static std::vector<std::int32_t> AllMembers();
  // A competition of season 1 with the given entries in slots 1, 2, ...
  std::int32_t AddCompetition(const std::string& tDatum, const std::string& arr,
                              const std::vector<persanmRec>& entries, double logi1 = 0,
                              double logi2 = 0, double logi3 = 0);
  // An entry of member recno, with the member's names as stored.
  static persanmRec Entry(std::int32_t recno, const std::string& klass, double fee);

  // The texts drawn, without the writer's start mark and the page footers.
  std::vector<std::string> Texts();
  // The first text op drawing exactly this text; nullptr when none.
  const testsupport::CanvasOp* Find(const std::string& text);
  int Rules();  // lines drawn
  // Texts of one printed line (same page and top) whose inked parts, blanks
  // at either end left out, overlap, each pair as "first|second". The
  // recording canvas is fixed pitch: 5 pixels per point and character.
  std::vector<std::string> Overlaps();
  int Jobs() { return canvas.Log().canvases; }

  QTemporaryDir dir_;
  FakeClock clock{2024, 3, 5, 14, 7, 9};
  testsupport::ScopedFakePrinters printers;
  testsupport::RecordingCanvasScope canvas;
  testsupport::ScopedRapportDoubles doubles;
  UiScript ui;
  std::shared_ptr<PickScript> pick = std::make_shared<PickScript>();
  QWidget owner;
};

// A text in the source's UTF-8 as Windows-1252.
std::string T(const char* utf8);

// Prints on the real Qt canvas from now on, each PDF into the folder out
// (the recording canvas comes back when the fixture ends).
void PrintPdfsInto(const QTemporaryDir& out);
// The PDF files in the folder out, by name.
QStringList PdfFilesIn(const QTemporaryDir& out);
