#include "clubdata/QXMedlLookup.h"

#include <string>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "recordfiles/Efiler.h"
#include "runtime/ESmall.h"

namespace {

bool NamesMatch(const MedlRec& medl, std::string_view firstname, std::string_view lastname) {
  return UpperStr(medl.firstname.view()) == UpperStr(firstname) &&
         UpperStr(medl.lastname.view()) == UpperStr(lastname);
}

bool ReadIfNamed(std::int32_t recno, std::string_view firstname, std::string_view lastname) {
  bool ok = false, eof = false;
  GetMedl(RcRtn, {}, recno, ok, eof);
  return ok && NamesMatch(Buf::MedlRec, firstname, lastname);
}

// Tries every member whose key begins with the name part of the key made
// from the entry's names, in key order. A search alone would give only the
// first of them, and members of one name differ by address and birth year.
std::int32_t FindByName(std::string_view firstname, std::string_view lastname) {
  MedlRec probe;
  InitMedlRec(probe);
  probe.firstname = firstname;
  probe.lastname = lastname;
  const std::string namePart = MakeMedlKey(probe).substr(0, kMedlNameKeyLen);
  IsamKeyStr key(namePart);
  std::int32_t recno = 0;
  ESearchKey(MedlFile, 1, recno, key);
  while (IsamSucceeded && key.view().substr(0, kMedlNameKeyLen) == namePart) {
    if (ReadIfNamed(recno, firstname, lastname)) return recno;
    ENextKey(MedlFile, 1, recno, key);
  }
  return 0;
}

}  // namespace

std::int32_t FindEntryMedl(std::int32_t prec, std::string_view firstname,
                           std::string_view lastname) {
  if (prec > 0 && ReadIfNamed(prec, firstname, lastname)) return prec;
  if (const std::int32_t found = FindByName(firstname, lastname); found > 0) return found;
  InitMedlRec();
  Buf::MedlRec.firstname = kUnknownMedlFirstname;
  Buf::MedlRec.lastname = kUnknownMedlLastname;
  return 0;
}

std::int32_t FindEntryMedl(const persanmRec& entry) {
  return FindEntryMedl(entry.prec, entry.firstname.view(), entry.lastname.view());
}
