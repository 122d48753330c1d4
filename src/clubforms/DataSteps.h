// The steps of the main window's start-up and shut-down that belong to the
// club data layer and to the menu state. Each data step is the call site
// of the data layer's routine of the same name (clubdata/QXDataInit.h,
// clubdata/QXDataBas.h).
#pragma once

class TMainForm;

namespace datasteps {

// Start-up, in the main window's order.
void InitData(const char* year, const char* shortId, const char* programId, unsigned char appId);
void OpenDatabase(TMainForm& owner);
void ReopenLastClub();
void ResetRecordCaches();     // CacheAnmRec, CacheMedlRec, CacheLagRec with -1
void CopyInfoRecToSpare();    // the spare copy of the club record

// Shut-down, in the main window's order.
void CloseMedlFiles();
void CloseDatabase();
void DoneData();

}  // namespace datasteps
