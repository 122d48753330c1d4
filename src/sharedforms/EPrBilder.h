// Closing pictures of reports.
//
// A print setting names up to five closing pictures. At the end of a report
// they are placed into the room left above the footer of the last page: from
// the bottom right of the report column leftwards, then in rows upwards; a
// picture that would reach above the last printed line is skipped. An entry
// without a readable picture file prints its built-in picture.
#pragma once

#include "platform/PrintCanvas.h"

// Prints the active closing pictures of the current print setting.
void PrPrintPictures();
// Scales a w x h picture to 1/n of the report column's width and finds its
// place (x, y) in the free area; false, with the placement state left as it
// was, when its top would lie above the writer's current line.
bool PrPlacePicture(int n, int& w, int& h, int& x, int& y);
// Places and draws one picture, framed.
void PrDrawClosingPicture(const platform::CanvasPicture& picture, int n);
// The built-in picture of entry i (0..4), "PrBildres" + i.
platform::CanvasPicture BuiltinClosingPicture(int i);
