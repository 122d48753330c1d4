// Runs main-window report items one by one on a fresh main window without
// data, with a member pick factory that counts the pick lists asked for and
// returns none.
#pragma once

#include <initializer_list>

struct ReportItemCase {
  const char* item;
  const char* message;  // the message line after the item ran; nullptr: a member pick list was asked for
};

// Enables and triggers each item (the menu state disables them without
// data) and expects its message, or one more pick list, and never the
// message of a report that is not built.
void ExpectReportItemsRun(std::initializer_list<ReportItemCase> cases);
