// The label-sheet engine: prints items one after another into the cells of
// sheets of labels laid out by the current label setting, through the
// report writer's one print job.
//
//   if (StartEtikettPrint(W("etiketter"), owner))
//     for (...) PrintEtikettSheet(PrintEtikett, &text, "", 0);
//   StopEtikettPrint();  // also after a failed start
//
// The engine knows nothing of what an item is: printProc draws one item
// into one cell (TEtikettText.h for the units). Each item is printed the
// job's number of copies, in successive cells; the position carries over
// from call to call, across sheets.
//
// A setting whose first label lies outside the printable area ends the job
// as cancelled, prints nothing, and says so on the message line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "girolabels/EtikettText.h"
#include "runtime/GloDefs.h"

class QWidget;

using EtikettPrintProc = void (*)(const void* item, TEtikettCell& cell, std::string_view title, int param);

// The state of the one label-sheet job.
struct TEtikettJob {
  bool started = false;
  bool printing = false;    // this job's print job runs (not another's)
  TEtikettSetting saved{};  // the label setting as it was at the start
  std::int32_t copies = 1;
  std::int32_t counter = 0;  // items printed
  std::int32_t sheet = 1, row = 1, column = 0;
  bool outside = false;      // the first label of a sheet lay off the page
};
extern TEtikettJob EtikettJob;

// Starts a job with the current label setting's printer; asks for the
// number of copies when the setting has none. True when printing may go on.
bool StartEtikettPrint(std::string_view title, QWidget* owner);
void PrintEtikettSheet(EtikettPrintProc printProc, const void* item, std::string_view title, int param);
// Ends the job and puts the label setting back (copies at least 1).
void StopEtikettPrint();

// A label of the label register (item: a TEtikett): a picture label draws
// its picture stretched into the cell, any other its text fitted.
void PrintEtikett(const void* item, TEtikettCell& cell, std::string_view title, int param);
// A generated label (item: a std::string of Windows-1252 text): always text,
// never a picture, whatever the text says.
void PrintEtikettText(const void* item, TEtikettCell& cell, std::string_view title, int param);

// Cell edges of a column or row of the current label setting.
void EtikettCellX(int col, int& left, int& right);
void EtikettCellY(int row, int& top, int& bottom);
// The same for a given setting.
void EtikettCellX(const TEtikettSetting& s, int col, int& left, int& right);
void EtikettCellY(const TEtikettSetting& s, int row, int& top, int& bottom);

// The text of the message line when the first label lies off the page.
std::string EtikettOutsideText();
