// The grid window's print: the caption as the title, then every row of the
// grid with its cells at the columns' widths in the small report font, a
// row too wide for the report column continuing on the next line, a rule
// under every row and a double one under the headings, and the print
// setting's closing pictures at the end.
#pragma once

class Tgridform;
struct TGridData;
class QWidget;

// The "skriv" button.
void GridPrint(Tgridform& form);
// The print of the cells, owner disabled while the job runs.
void PrintGridData(const TGridData& data, QWidget* owner);
