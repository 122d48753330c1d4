#include "clubforms/DataSteps.h"

#include "clubforms/MainForm.h"

namespace datasteps {

void InitData(const char*, const char*, const char*, unsigned char) {}
void OpenDatabase(TMainForm&) {}
void ReopenLastClub() {}
void ResetRecordCaches() {}
void CopyInfoRecToSpare() {}

void CloseMedlFiles() {}
void CloseDatabase() {}
void DoneData() {}

void UpdateMainState(TMainForm& form) { form.xMyMsgUpdate(); }

}  // namespace datasteps
