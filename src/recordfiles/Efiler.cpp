#include "recordfiles/Efiler.h"

#include "platform/CodePage.h"
#include "recordfiles/BTFileBlock.h"
#include "recordfiles/BTNet.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/OvkTypes.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <sys/resource.h>

namespace {

// A file-set name the engine could not keep apart from another is refused:
// it is never cut, and the "data;index" form is not used by the program.
bool NameAccepted(std::string_view name) {
  if (!isam::Enter()) return false;
  // The limit is inclusive: 192 bytes pass, 193 do not. An empty name passes here and is refused
  // later, by NamesOf in Filer.cpp.
  if (name.size() <= kFileSetNameMax && name.find(';') == std::string_view::npos) return true;
  isam::Fail(isam::kPathNotFound);
  return false;
}

// Keys that differ only after byte 30 become the same key. Adding, deleting and finding all cut
// here, so a long key is found again by the text it was added with.
IsamKeyStr Key30(std::string_view key) { return IsamKeyStr(key.substr(0, 30)); }

std::vector<std::string> CommandLineParams() {
  std::vector<std::string> params;
  // Without an application object there are no arguments to read, and the empty list leads to
  // network mode 0.
  if (!QCoreApplication::instance()) return params;
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) params.push_back(platform::QStringToW1252(args[i]));
  return params;
}

}  // namespace

std::uint8_t NetModeFromParams(const std::vector<std::string>& params) {
  std::uint8_t mode = 0;
  // The switch may stand anywhere within a parameter's first 255 bytes, so "/net" and "x/Nety"
  // both give 2.
  for (const std::string& param : params)
    if (UpperStr(std::string_view(param).substr(0, 255)).find("/NET") != std::string::npos) mode = 2;
  return mode;
}

bool SetIsamHandles(int n) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return true;  // nothing to ask for
  if (limit.rlim_cur >= static_cast<rlim_t>(n)) return true;
  rlimit wanted = limit;
  // The soft limit can rise only to the hard one. With n 64, soft 32 and hard 48, the limit is
  // raised to 48, but the call still fails because 48 is below 64.
  wanted.rlim_cur = std::min<rlim_t>(static_cast<rlim_t>(n), limit.rlim_max);
  if (setrlimit(RLIMIT_NOFILE, &wanted) == 0 && wanted.rlim_cur >= static_cast<rlim_t>(n)) return true;
  isam::Fail(isam::kFewHandles);
  return false;
}

std::string IsamStartFailureText() {
  std::string text = "IsamDosError: " + IntToStrW(IsamDosError, 3) + " IsamError: " + IntToStrW(IsamError, 3) +
                     " IsamErrorClass:" + IntToStrW(IsamErrorClass(), 3) +
                     W("Ej tillräckligt minne vid initiering av BTREE!") +
                     W("eller, Fel nätverk. Kan endast köras lokalt!") +
                     W("eller, Arbetsstationens nummer för högt >") + IntToStrW(isam::kMaxWorkstations, 0) +
                     " eller >" + static_cast<char>(isam::kMaxWorkstations + 64);
  if (text.size() > MyMsgStrng::capacity) text.resize(MyMsgStrng::capacity);
  return text;
}

bool EInitIsamWith(const std::vector<std::string>& params) {
  const std::uint8_t mode = NetModeFromParams(params);
  SetIsamHandles(kWantedHandles);
  const std::int64_t before = AvailPhysMem();
  InitIsam(mode, kPageBuffers);
  const bool ok = IsamSucceeded;
  // InitIsam's status is copied here and put back after the memory calls, so the box and the
  // caller see the result of the start itself.
  const std::int32_t error = IsamError, dos = IsamDosError;
  // If free memory grew meanwhile, the difference is negative and counts as 0.
  MemAvailFor(std::max<std::int64_t>(0, before - AvailPhysMem()));
  IsamSucceeded = ok;
  IsamError = error;
  IsamDosError = dos;
  if (ok) return true;
  MyMsg = IsamStartFailureText();
  ShowMsgOem(201, MyMsg.view());  // a notice box titled "info"
  return false;
}

bool EInitIsam() { return EInitIsamWith(CommandLineParams()); }

void EExitIsam() { ExitIsam(); }

void ECreateFileBlock(std::string_view name, int recLen, int keyCount, const KeyDefTable& keys) {
  if (NameAccepted(name)) MakeFileBlock(name, recLen, keyCount, keys);
}

void EOpenFileBlock(TFileBlockHandle& handle, std::string_view name) {
  if (NameAccepted(name)) OpenFileBlock(handle, name);
}

void ECloseFileBlock(TFileBlockHandle& handle) {
  CloseFileBlock(handle);
  // The handle is reset even when CloseFileBlock refuses it and returns early.
  handle = TFileBlockHandle{};
}

void EDeleteFileBlock(std::string_view name) {
  if (NameAccepted(name)) DeleteFileBlock(name);
}

void EGetRecBytes(const TFileBlockHandle& handle, std::int32_t recNo, void* dest, std::size_t size) {
  GetRec(handle, recNo, dest, size);
}

void EPutRecBytes(const TFileBlockHandle& handle, std::int32_t recNo, const void* source, std::size_t size) {
  PutRec(handle, recNo, source, size);
}

void EAddRecBytes(const TFileBlockHandle& handle, std::int32_t& recNo, const void* source, std::size_t size) {
  AddRec(handle, recNo, source, size);
}

void EDeleteRec(const TFileBlockHandle& handle, std::int32_t recNo) { DeleteRec(handle, recNo); }
void EBeginChange(const TFileBlockHandle& handle) { BeginChange(handle); }
void EEndChange(const TFileBlockHandle& handle) { EndChange(handle); }
bool EJournalRefused() { return JournalRefused(); }
std::int32_t EUsedRecs(const TFileBlockHandle& handle) { return UsedRecs(handle); }
std::int32_t EFileLen(const TFileBlockHandle& handle) { return FileLen(handle); }

void EAddKey(const TFileBlockHandle& handle, int keyNo, std::int32_t recNo, std::string_view key) {
  AddKey(handle, keyNo, recNo, Key30(key));
}

void EDeleteKey(const TFileBlockHandle& handle, int keyNo, std::int32_t recNo, std::string_view key) {
  DeleteKey(handle, keyNo, recNo, Key30(key));
}

void EFindKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, std::string_view key) {
  FindKey(handle, keyNo, recNo, Key30(key));
}

// Here the caller's own IsamKeyStr goes to the engine by reference, without passing Key30.
void ESearchKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, IsamKeyStr& key) {
  SearchKey(handle, keyNo, recNo, key);
}

void ENextKey(const TFileBlockHandle& handle, int keyNo, std::int32_t& recNo, IsamKeyStr& key) {
  NextKey(handle, keyNo, recNo, key);
}

void EClearKey(const TFileBlockHandle& handle, int keyNo) { ClearKey(handle, keyNo); }

std::int32_t EWalkKeyCount(const TFileBlockHandle& handle, int keyNo) {
  std::int32_t n = 0, rec = 0;
  IsamKeyStr key;
  EClearKey(handle, keyNo);
  for (ENextKey(handle, keyNo, rec, key); IsamSucceeded; ENextKey(handle, keyNo, rec, key)) ++n;
  return n;
}
