#include "clubdata/QXFilerM.h"

#include <algorithm>
#include <cstdint>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "clubdata/QXMiscCategories.h"
#include "platform/CodePage.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/StrictNumber.h"

namespace {
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
}  // namespace

std::string ClassSortKey(std::string_view klass) {
  const std::string c = klass.empty() ? std::string(8, 'z')
                                      : std::string(klass.substr(0, std::min<std::size_t>(klass.size(), 8)));
  auto result = [&c](const std::string& k) { return (k + c).substr(0, 8); };
  if (c.find("DIR") != std::string::npos) return result("3" + c);

  std::string k;
  k += c.find('E') != std::string::npos ? '0' : '1';
  switch (c.front()) {
    case 'H': k += '0'; break;
    case 'D': k += '1'; break;
    case 'N': k += '2'; break;
    default: k += '4'; break;
  }
  std::size_t i = 0;
  while (i + 1 < c.size() && !IsDigit(c[i])) ++i;
  if (!IsDigit(c[i])) return result("9" + c);

  std::int64_t n = 0;
  std::size_t end = i;
  for (; end < c.size() && IsDigit(c[end]); ++end) n = n * 10 + (c[end] - '0');
  k += IntToStrZ(100 - n, 3);
  // Letters after the age (compared as unsigned bytes, so that Ö counts as
  // a letter) keep their order; AL and AK trade places.
  if (end < c.size() && static_cast<unsigned char>(c[end]) > '9') {
    std::string rest = c.substr(end);
    if (rest.starts_with("AL")) rest[1] = 'K';
    else if (rest.starts_with("AK")) rest[1] = 'L';
    k += rest;
  } else if (k.size() < 6) {
    k.append(6 - k.size(), '0');
  }
  return result(k);
}

// ---------------------------------------------------------------- the key

namespace {

// The first n bytes of s, padded with blanks to n.
std::string KeyPart(std::string_view s, std::size_t n) {
  return PadRight(s.substr(0, std::min(s.size(), n)), static_cast<int>(n));
}

// The first 30 bytes of a key as the index holds it.
std::string IndexKey(std::string_view key) {
  return AnsiToOemStr(key.substr(0, std::min(key.size(), kMedlKeyLen)));
}

// Keeps the status of a failed call across the clean-up calls after it.
struct FailedStatus {
  bool succeeded = IsamSucceeded;
  std::int32_t error = IsamError;
  void Restore() const {
    IsamSucceeded = succeeded;
    IsamError = error;
  }
};

void Refuse(std::int32_t code) {
  IsamSucceeded = false;
  IsamError = code;
}

std::int32_t LastMedlRecNo() { return EFileLen(MedlFile) - 1; }

// Reads record recno raw (as stored, before the code-page repair).
bool ReadRawMedl(std::int32_t recno, MedlRec& raw) {
  EGetRec(MedlFile, recno, raw);
  return IsamSucceeded;
}

}  // namespace

std::string MedlNameCase(std::string_view s) { return ProperStr(UpperStr(s)); }

std::string MakeMedlKey(MedlRec& r) {
  r.lastname = MedlNameCase(r.lastname.view());
  r.firstname = MedlNameCase(r.firstname.view());
  r.adress = MedlNameCase(r.adress.view());
  std::string key = KeyPart(r.lastname.view(), 18);
  key += KeyPart(r.firstname.view(), 5);
  key += KeyPart(r.adress.view(), 5);
  key += KeyPart(r.persnr.view(), 2);
  return key;
}

std::string MakeMedlKey() { return MakeMedlKey(Buf::MedlRec); }

// ---------------------------------------------------------------- reading

void GetMedl(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& ok, bool& eof) {
  IsamKeyStr k(IndexKey(key));
  const std::int32_t last = LastMedlRecNo();
  ok = false;
  eof = false;
  IsamSucceeded = true;
  bool byIndex = true;
  switch (mode) {
    case FindRtn: EFindKey(MedlFile, 1, recno, k.view()); break;
    case NextRtn: ENextKey(MedlFile, 1, recno, k); break;
    case SearchRtn: ESearchKey(MedlFile, 1, recno, k); break;
    case ClearRtn:
      EClearKey(MedlFile, 1);
      recno = 0;
      MedlPos.RecNo = 0;
      eof = true;
      return;
    case FindRcRtn:
    case RcRtn:
    case PrevRtn: byIndex = false; break;
  }
  if (byIndex && !IsamSucceeded) {
    // No such key, or the end of the index: nothing more to read.
    eof = true;
    return;
  }
  if (recno < 1 || recno > last) {
    // An index entry naming no record of the file is skipped like a deleted
    // member, so that a walk goes on; a number asked for directly that lies
    // outside the file ends the reading.
    eof = !byIndex;
    Refuse(isam::kBadRecNo);
    return;
  }
  MedlRec raw;
  if (!ReadRawMedl(recno, raw)) return;  // read error: the buffer keeps its member
  Buf::MedlRec = raw;
  MedlRecFromOem();
  ok = Buf::MedlRec.DataStatus == 0;
  if (!ok) return;
  MedlPos.RecNo = recno;
  CacheMedlRec(recno);
}

bool MedlKeyExists(std::string_view key) {
  std::int32_t recno = 0;
  EFindKey(MedlFile, 1, recno, IndexKey(key));
  return IsamSucceeded;
}

// ---------------------------------------------------------------- writing

void AddMedl(bool add, std::int32_t& recno) {
  MedlRecToOem();
  if (add && EUsedRecs(MedlFile) >= kMaxMedl) {
    MedlRecFromOem();
    Refuse(isam::kBadRecNo);
    recno = 0;
    MedlPos.RecNo = 0;
    MyMsg = "Maxantalet [" + IntToStrW(kMaxMedl, 4) + W("] uppnått. Kan ej addera!");
    ErrorMsg(1);
    return;
  }
  // The record and its key are one change: after a failure or a crash the
  // file holds both or neither.
  EBeginChange(MedlFile);
  if (add) {
    Buf::MedlRec.DataStatus = 0;
    std::int32_t fresh = 0;
    EAddRec(MedlFile, fresh, Buf::MedlRec);
    if (!IsamSucceeded) {
      EEndChange(MedlFile);
      MedlRecFromOem();
      recno = 0;
      MedlPos.RecNo = 0;
      return;
    }
    recno = fresh;
    MedlPos.RecNo = recno;
    MedlPos.Marker = 1;
    Buf::MedlRec.iLnr = recno;
  } else if (recno < 1 || recno > LastMedlRecNo()) {
    EEndChange(MedlFile);
    MedlRecFromOem();
    Refuse(isam::kBadRecNo);
    return;
  }
  Buf::MedlRec.SortOrdn = MakeMedlKey();
  EPutRec(MedlFile, recno, Buf::MedlRec);
  if (IsamSucceeded) EAddKey(MedlFile, 1, recno, Buf::MedlRec.SortOrdn.view());
  EEndChange(MedlFile);
  if (!IsamSucceeded) {
    // Nothing of the change was stored: a new member leaves no record.
    if (add) {
      recno = 0;
      MedlPos.RecNo = 0;
    }
    MedlRecFromOem();
    return;
  }
  AddMedlToCategory();
  MedlRecFromOem();
  CacheMedlRec(recno);
}

void PutMedl(std::int32_t recno) {
  if (recno < 1 || recno > LastMedlRecNo()) return Refuse(isam::kBadRecNo);
  MedlRec stored;
  if (!ReadRawMedl(recno, stored)) return;
  if (stored.DataStatus != 0) return Refuse(isam::kBadRecNo);
  MedlRecToOem();
  MedlPos.RecNo = recno;
  MedlPos.Marker = 1;
  Buf::MedlRec.SortOrdn = MakeMedlKey();
  // The record and its index entry must carry the same key: a key that
  // changes (a stored key in another form than the one made now) moves the
  // index entry along with the record.
  const std::string oldKey = stored.SortOrdn.str();
  const std::string newKey = Buf::MedlRec.SortOrdn.str();
  const bool rekey = oldKey != newKey;
  if (!rekey) {
    EPutRec(MedlFile, recno, Buf::MedlRec);
  } else {
    // Old key out, record, new key in: one change.
    EBeginChange(MedlFile);
    EDeleteKey(MedlFile, 1, recno, oldKey);
    if (IsamSucceeded) EPutRec(MedlFile, recno, Buf::MedlRec);
    if (IsamSucceeded) EAddKey(MedlFile, 1, recno, newKey);
    EEndChange(MedlFile);
  }
  MedlRecFromOem();
  if (IsamSucceeded) CacheMedlRec(recno);
}

void DeleteMedl(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord) {
  IsamSucceeded = true;
  if (mode == FindRtn) {
    EFindKey(MedlFile, 1, recno, IndexKey(key));
    if (!IsamSucceeded) return;
  }
  if (recno < 1 || recno > LastMedlRecNo()) return Refuse(isam::kBadRecNo);
  MedlRec raw;
  if (!ReadRawMedl(recno, raw)) return;
  if (raw.DataStatus != 0) return Refuse(isam::kBadRecNo);
  // The key goes exactly as the record holds it, before any repair of the
  // text: that is the key the index was given.
  const std::string rawKey = raw.SortOrdn.str();
  // Deleting the member takes its key and its record in one change.
  if (deleteRecord) EBeginChange(MedlFile);
  EDeleteKey(MedlFile, 1, recno, rawKey);
  if (deleteRecord) {
    if (IsamSucceeded) EDeleteRec(MedlFile, recno);
    EEndChange(MedlFile);
  }
  if (!IsamSucceeded) return;
  Buf::MedlRec = raw;
  MedlRecFromOem();
  if (deleteRecord) {
    MedlPos.RecNo = 0;
    MedlPos.Marker = 1;
    MyMsg = "Medlemmen \"" + Buf::MedlRec.SortOrdn.str() + "\", raderad...";
    ErrorMsg(1);
  }
  RemoveMedlFromCategory();
  IsamSucceeded = true;
}

// ---------------------------------------------------------------- filter

namespace {

// The first two bytes of s read as a number, as the birth-year filter
// reads them.
std::optional<std::int64_t> TwoDigits(std::string_view s) {
  s = s.substr(0, std::min<std::size_t>(s.size(), 2));
  if (s.empty() || !IsDigit(s.front())) return std::nullopt;
  return ReadWholeNumber(s);
}

bool BirthYearPasses(const InfoRec& info, const MedlRec& medl) {
  const std::string_view filter = info.persfilter.view();
  if (filter.empty()) return false;
  const auto year = TwoDigits(medl.persnr.view());
  if (!year) return false;
  const char c = filter.front();
  const bool relation = c == '<' || c == '>' || c == '=';
  const auto n = TwoDigits(relation ? filter.substr(1) : filter);
  if (!n) return false;
  if (c == '<') return *year < *n;
  if (c == '>') return *year > *n;
  return *year == *n;
}

}  // namespace

bool MedlPassesFilter(const InfoRec& info, const MedlRec& medl, bool active) {
  if (!active) return true;
  for (int i = 1; i <= 5; ++i)
    if (medl.avgkod == info.Category[i].Name && info.Category[i].filter) return true;
  if (!medl.aktiv.empty() && info.xfilter[1]) return true;
  if (!medl.funkt.empty() && info.xfilter[2]) return true;
  return BirthYearPasses(info, medl);
}

bool MedlPassesFilter(bool active) { return MedlPassesFilter(Buf::InfoRec, Buf::MedlRec, active); }

// ---------------------------------------------------------------- new file

namespace {

bool RecreateMedlFile() {
  const std::string name = MedlFileName(CurrentClub);
  ECloseFileBlock(MedlFile);
  MedlFile = TFileBlockHandle{};
  ECreateFileBlock(name, static_cast<int>(kMedlRecSize), 1, MedlKeyTable);
  if (!IsamSucceeded) return false;
  return OpenClubSet(MedlFile, name, kMedlRecSize, false);
}

void ZeroMemberCounts() {
  for (CategoryRec& c : Buf::InfoRec.Category) {
    c.Count = 0;
    c.medlavg = 0;
    c.sumavg = 0;
  }
}

}  // namespace

void NewMedlFiles(QWidget* owner) {
  if (!MedlOpen || EUsedRecs(MedlFile) < 1) return;
  MyMsg = W("Alla medlemsdata, inkl. anmälda medlemmar, kommer att raderas Ok!");
  if (!ErrorMsg(101)) return;
  OpenCounterNoCancel(owner, 3, W("Skapar nya medlemsfiler"));
  const bool opened = RecreateMedlFile();
  const FailedStatus status;
  // The club record in memory holds this run's season choice, counters
  // and filter changes: zero its member counts there and save it as the
  // close of the member files would.
  ZeroMemberCounts();
  WriteBackInfoRec();
  InitMedlRec();
  CloseCounter();
  if (!opened) {
    status.Restore();
    MedlOpen = false;
    CloseAnmFiles();
    ShowEngineError(W("Nya medlemsfiler kunde inte skapas: "));
  }
}
