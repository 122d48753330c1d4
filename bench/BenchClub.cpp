#include "BenchClub.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "recordfiles/Efiler.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"

namespace bench {

void OpenDataFolder(const std::string& folder, const char* year) {
  Konfig.AktKlubb = 0;
  SetZText(Konfig.AppDataDir[7], folder);
  InitData(year, "MEDL", "MedlVW64", 7);
  OpenDatabase(nullptr);
  CreateClubFile(nullptr);
}

bool OpenBenchClub(const std::string& folder, const char* year) {
  OpenDataFolder(folder, year);
  if (!DbOk) return false;
  CloseMedlFiles();
  InitInfoRec();
  Buf::InfoRec.Klubb = "Benchklubben";
  std::int32_t club = 0;
  if (!SaveInfoRec(true, club)) return false;
  CreateMedlFile();
  return MedlOpen;
}

bool AddMembers(int count, const MemberFill& fill) {
  for (int i = 1; i <= count; ++i) {
    InitMedlRec();
    fill(i, Buf::MedlRec);
    std::int32_t rec = 0;
    AddMedl(true, rec);
    if (!IsamSucceeded) return false;
  }
  return true;
}

bool BuildFullClub(const std::string& folder, const MemberFill& fill) {
  return OpenBenchClub(folder, "2024") && AddMembers(kMembers, fill) && HasMembers(kMembers);
}

bool OpenSeason(int season) {
  CloseAnmFiles();
  Buf::InfoRec.anmval = static_cast<std::int16_t>(season);
  return OpenAnmFiles(true);
}

bool AddCompetitions(int count, const CompetitionFill& fill) {
  for (int c = 0; c < count; ++c) {
    InitAnmRec();
    fill(c, Buf::AnmRec);
    std::int32_t rec = 0;
    AddAnm(true, rec);
    if (!IsamSucceeded) return false;
  }
  return true;
}

void EnterMembers(AnmRec& a, int count, const std::function<std::int32_t(int e)>& memberOf,
                  const EntryFill& more) {
  for (int e = 1; e <= count; ++e) {
    persanmRec& p = a.persAnm[e];
    const std::int32_t member = memberOf(e);
    p.prec = static_cast<std::int16_t>(member);
    p.firstname = "Medlem";
    p.lastname = "Efternamn" + std::to_string(member);
    p.klass = "H21";
    if (more) more(e, p);
  }
}

void NamedMember(int i, MedlRec& m) {
  m.lastname = "Efternamn" + std::to_string(i);
  m.firstname = "Medlem";
  m.aktiv = "H21";
}

void PostalMember(int i, MedlRec& m) {
  NamedMember(i, m);
  m.adress = "Storgatan " + std::to_string(i);
  m.postnr = "123 45";
  m.ort = "Byn";
}

void ListedMember(int i, MedlRec& m) {
  PostalMember(i, m);
  m.persnr = "800101-" + std::to_string(i);
  m.bricknummersi = 100000 + i;
}

void ShuffledMember(int i, MedlRec& m) {
  const std::string n = std::to_string(100000 + ((i - 1) * 7919) % 100000);
  m.lastname = "Medlem" + n;
  m.firstname = "Nr" + n;
}

std::string DayDate(int c) { return "24-" + IntToStrZ(c / 28 + 1, 2) + "-" + IntToStrZ(c % 28 + 1, 2); }

std::string LetteredDate(int c) {
  return "24-" + std::to_string(10 + c / 28) + "-" + std::to_string(10 + c % 28) + std::string(1, 'A' + c % 26);
}

bool HasMembers(int count) { return MedlOpen && EUsedRecs(MedlFile) == count; }

bool HasCompetitions(int count) { return AnmOpen && EUsedRecs(AnmFile) == count; }

}  // namespace bench
