#include "girolabels/GiroFile.h"

#include <cstring>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXDataBas.h"
#include "girolabels/RegisterFile.h"
#include "platform/CodePage.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

TGiroRec GiroRec{};
bool GiroOpen = false;

namespace {

std::string KeyOfRec(const void* rec) { return GiroKey(*static_cast<const TGiroRec*>(rec)); }
void BoundRec(void* rec) { BoundGiroRec(*static_cast<TGiroRec*>(rec)); }

TRegisterFile& File() {
  static TRegisterFile file(sizeof(TGiroRec), KeyOfRec, BoundRec);
  return file;
}

std::string Bounded(const char* text, std::size_t max) { return std::string(text, strnlen(text, max)); }

void SetBounded(char* field, std::size_t max, std::string_view text) {
  const std::size_t n = std::min(text.size(), max);
  std::memset(field, 0, max + 1);
  if (n > 0) std::memcpy(field, text.data(), n);
}

template <std::size_t N>
void Clamp(ShortStr<N>& s) {
  s.len = static_cast<std::uint8_t>(s.size());
}

}  // namespace

Tgirotyp GiroKindOf(Tgirotyp stored) {
  return static_cast<std::uint8_t>(stored) <= static_cast<std::uint8_t>(Tgirotyp::bankgiro1) ? stored
                                                                                             : Tgirotyp::plusgiro;
}

std::string GiroFileStem(Tgirotyp kind) {
  const Tgirotyp k = GiroKindOf(kind);
  return k == Tgirotyp::bankgiro || k == Tgirotyp::bankgiro1 ? "giroB" : "giroP";
}

void OpenGiroFile(Tgirotyp kind) {
  CloseGiroFile();
  GiroOpen = File().Open(DataPath(GiroFileStem(kind)));
  ClearGiroRec();
  if (GiroOpen) InstallExitProc(CloseGiroFile);
}

void CloseGiroFile() {
  if (!GiroOpen) return;
  RemoveExitProc(CloseGiroFile);
  File().Close();
  GiroOpen = false;
}

void ClearGiroRec() { GiroRec = {}; }

std::int32_t GiroUsedRecs() { return File().UsedRecs(); }

std::string GiroText(const TGiroRec& r) { return Bounded(r.gtxt, kGtxtMax); }
std::string GiroAdrText(const TGiroRec& r) { return Bounded(r.gadrtxt, kGadrtxtMax); }
void SetGiroText(TGiroRec& r, std::string_view text) { SetBounded(r.gtxt, kGtxtMax, text); }
void SetGiroAdrText(TGiroRec& r, std::string_view text) { SetBounded(r.gadrtxt, kGadrtxtMax, text); }

void BoundGiroRec(TGiroRec& r) {
  r.gtxt[kGtxtMax] = 0;
  r.gadrtxt[kGadrtxtMax] = 0;
  Clamp(r.TillG);
  Clamp(r.EgetKonto);
  Clamp(r.AttBetala);
  Clamp(r.Mottagare);
  Clamp(r.Referens);
  Clamp(r.Lnr);
}

std::string GiroKey(std::string_view mottagare, std::string_view lnr) {
  std::string key(mottagare);
  if (!lnr.empty()) key += "_" + std::string(lnr);
  return std::string(CutView(key, kRegisterKeyLen));
}

std::string GiroKey(const TGiroRec& r) { return GiroKey(r.Mottagare.view(), r.Lnr.view()); }

std::string StoredGiroKey(std::string_view mottagare, std::string_view lnr) {
  return GiroKey(mottagare.empty() ? std::string_view("XXX") : mottagare, lnr);
}

bool GiroKeyExists(std::string_view key) { return File().KeyOwner(key) != 0; }

void GiroFixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& found,
                    bool& fileEnd) {
  File().FixtSelect(mode, key, recno, found, fileEnd, &GiroRec);
}

void GiroAddRec(bool isNew, std::int32_t& recno) {
  if (GiroRec.Mottagare.empty()) GiroRec.Mottagare = "XXX";
  File().Add(isNew, recno, &GiroRec);
}

void GiroPutRec(std::int32_t recno) { File().Put(recno, &GiroRec); }

void GiroDelRec(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord) {
  if (!File().Delete(mode, key, recno, deleteRecord, &GiroRec) || !deleteRecord) return;
  MyMsg = "Girot \"" + GiroRec.Mottagare.str() + "_" + GiroRec.Lnr.str() + W("\", raderad...");
  ErrorMsg(1);
}
