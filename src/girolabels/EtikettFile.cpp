#include "girolabels/EtikettFile.h"

#include <cstring>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXDataBas.h"
#include "girolabels/RegisterFile.h"
#include "platform/CodePage.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

TEtikettRec EtikettRec{};
bool EtikettOpen = false;

namespace {

std::string KeyOfRec(const void* rec) { return EtikettKey(static_cast<const TEtikettRec*>(rec)->Etk.view()); }

// A length byte read from the file never reaches past the text.
void BoundRec(void* rec) {
  TEtikettRec& r = *static_cast<TEtikettRec*>(rec);
  r.Etk.len = static_cast<std::uint8_t>(r.Etk.size());
}

TRegisterFile& File() {
  static TRegisterFile file(sizeof(TEtikettRec), KeyOfRec, BoundRec);
  return file;
}

}  // namespace

void OpenEtikettFile() {
  EtikettOpen = File().Open(DataPath("Etikett"));
  ClearEtikettRec();
  if (EtikettOpen) InstallExitProc(CloseEtikettFile);
}

void CloseEtikettFile() {
  if (!EtikettOpen) return;
  RemoveExitProc(CloseEtikettFile);
  File().Close();
  EtikettOpen = false;
}

void ClearEtikettRec() { EtikettRec = {}; }

std::int32_t EtikettUsedRecs() { return File().UsedRecs(); }

std::string_view FirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

std::string EtikettKey(std::string_view text) { return std::string(CutView(FirstLine(text), kRegisterKeyLen)); }

std::string StoredEtikettKey(std::string_view text) { return text.empty() ? "XXX" : EtikettKey(text); }

bool EtikettKeyExists(std::string_view key) { return File().KeyOwner(key) != 0; }

void EtikettFixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& found,
                       bool& fileEnd) {
  File().FixtSelect(mode, key, recno, found, fileEnd, &EtikettRec);
}

void EtikettAddRec(bool isNew, std::int32_t& recno) {
  if (EtikettRec.Etk.empty()) EtikettRec.Etk = "XXX";
  File().Add(isNew, recno, &EtikettRec);
}

void EtikettPutRec(std::int32_t recno) { File().Put(recno, &EtikettRec); }

void EtikettDelRec(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord) {
  if (!File().Delete(mode, key, recno, deleteRecord, &EtikettRec) || !deleteRecord) return;
  MyMsg = "Etikett \"" + std::string(CutView(EtikettRec.Etk.view(), 30)) + W("\", raderad...");
  ErrorMsg(1);
}

bool GetEtikettPicture(std::string_view text, std::string& name) {
  const std::string first(FirstLine(text));
  const std::size_t p = UpperStr(first).find("BITMAP");
  name.clear();
  if (p == std::string::npos) return false;
  name = first.substr(p + 6);
  return true;
}
