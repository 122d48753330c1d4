// The giro register: filled-in giro forms kept for reuse, and the one
// program-wide giro record that every giro form is printed from.
//
//   giroP  forms of the kinds plusgiro, postgiro and postgiro1
//   giroB  forms of the kinds bankgiro and bankgiro1
//   TGiroRec (1708 bytes), key 1 = GiroKey: Mottagare[_Lnr] cut to 30,
//   no duplicates
//
// The two texts are zero-terminated: gtxt holds at most 1185 characters and
// gadrtxt at most 316, and both always keep their zero. Their readers stop
// at the zero or at that length, whatever a stored record holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "recordfiles/Efiler.h"
#include "runtime/OvkTypes.h"

using MottagareStrng = Strng30;

constexpr std::size_t kGtxtMax = 1185;
constexpr std::size_t kGadrtxtMax = 316;

#pragma pack(push, 1)
struct TGiroRec {
  std::int32_t DataStatus;
  char gtxt[kGtxtMax + 1];
  char gadrtxt[kGadrtxtMax + 1];
  MottagareStrng TillG;
  MottagareStrng EgetKonto;
  MottagareStrng AttBetala;
  MottagareStrng Mottagare;
  MottagareStrng Referens;
  Strng2 Lnr;
  std::uint8_t reserv[43];
};
#pragma pack(pop)
static_assert(sizeof(TGiroRec) == 1708);
static_assert(offsetof(TGiroRec, gtxt) == 4 && offsetof(TGiroRec, gadrtxt) == 1190);
static_assert(offsetof(TGiroRec, TillG) == 1507 && offsetof(TGiroRec, EgetKonto) == 1538);
static_assert(offsetof(TGiroRec, AttBetala) == 1569 && offsetof(TGiroRec, Mottagare) == 1600);
static_assert(offsetof(TGiroRec, Referens) == 1631 && offsetof(TGiroRec, Lnr) == 1662);
static_assert(offsetof(TGiroRec, reserv) == 1665);

constexpr std::int32_t kMaxGiro = 199;  // the register is full from here

extern TGiroRec GiroRec;  // the giro record buffer
extern bool GiroOpen;     // a giro file is open

// A stored kind outside the five counts as plusgiro.
Tgirotyp GiroKindOf(Tgirotyp stored);
// The file of a kind: "giroP" or "giroB".
std::string GiroFileStem(Tgirotyp kind);

// Opens (or creates when missing) the giro file of the kind, clears the
// buffer and installs CloseGiroFile as an exit procedure.
void OpenGiroFile(Tgirotyp kind);
void CloseGiroFile();
void ClearGiroRec();
std::int32_t GiroUsedRecs();

// The zero-terminated texts, bounded; the setters cut and keep the zero.
std::string GiroText(const TGiroRec& r);
std::string GiroAdrText(const TGiroRec& r);
void SetGiroText(TGiroRec& r, std::string_view text);
void SetGiroAdrText(TGiroRec& r, std::string_view text);
// Makes a record read from a file safe to use: length bytes clamped, the
// texts' zeros in place.
void BoundGiroRec(TGiroRec& r);

// Mottagare, or Mottagare + "_" + Lnr when Lnr is not empty, cut to 30.
std::string GiroKey(std::string_view mottagare, std::string_view lnr);
std::string GiroKey(const TGiroRec& r);
// The key a form is stored under: an empty recipient is stored as "XXX".
std::string StoredGiroKey(std::string_view mottagare, std::string_view lnr);
// True when the open giro file's index holds key; false when none is open.
bool GiroKeyExists(std::string_view key);

void GiroFixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& found,
                    bool& fileEnd);
// Stores the buffer (an empty recipient becomes "XXX") and adds its key.
void GiroAddRec(bool isNew, std::int32_t& recno);
void GiroPutRec(std::int32_t recno);
void GiroDelRec(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord);
