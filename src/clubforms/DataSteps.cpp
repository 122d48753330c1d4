/*
 * Passes the main window's start-up and shut-down steps on to the data layer.
 */
#include "clubforms/DataSteps.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubforms/MainForm.h"

namespace datasteps {

// The leading :: is needed: inside this namespace the plain name would find this function again
// and recurse without end.
void InitData(const char* year, const char* shortId, const char* programId, unsigned char appId) {
  ::InitData(year, shortId, programId, appId);
}
void OpenDatabase(TMainForm& owner) { ::OpenDatabase(&owner); }
void ReopenLastClub() { ::ReopenLastClub(); }
void ResetRecordCaches() {
  CacheAnmRec(-1);
  CacheMedlRec(-1);
  CacheLagRec(-1);
}
void CopyInfoRecToSpare() { Buf::InfoCopy = Buf::InfoRec; }

void CloseMedlFiles() { ::CloseMedlFiles(); }
void CloseDatabase() { ::CloseDatabase(); }
void DoneData() { ::DoneData(); }

}  // namespace datasteps
