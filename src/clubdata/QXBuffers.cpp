/*
 * Holds the shared record buffers of the club data, keeps a ring of copies of recent records, and
 * converts record texts between code pages. CopySlot picks the slot in which the Cache functions
 * store the current buffer. For conversion, one walker per larger record type names its text
 * fields, and the ToOem and FromOem functions run a converter over them. The forms without a
 * parameter apply the same work to the shared buffers.
 */
#include "clubdata/QXBuffers.h"

#include <cstring>
#include <string>

#include "runtime/ESmall.h"

namespace Buf {
::InfoRec InfoRec{};
::InfoRec InfoCopy{};
::MedlRec MedlRec{};
::AnmRec AnmRec{};
::LagRec LagRec{};
// Slots are numbered from 1; the CopyRecNo entry with the same index in the position record tells
// which record a slot holds.
PArray<::MedlRec, 1, 5> MedlCopy{};
PArray<::AnmRec, 1, 5> AnmCopy{};
PArray<::LagRec, 1, 5> LagCopy{};
}  // namespace Buf

TFilePos InfoPos{};
TFilePos MedlPos{};
TFilePos AnmPos{};
TFilePos LagPos{};
bool InfoRecLive = false;

// Clearing InfoPos also sets CurrentClub to 0, since that name refers to InfoPos.RecNo.
void ResetFilePositions() {
  InfoPos = TFilePos{};
  MedlPos = TFilePos{};
  AnmPos = TFilePos{};
  LagPos = TFilePos{};
}

// ---------------------------------------------------------------- copies

namespace {

// The slot that takes a copy of record recno, advancing the ring when the
// record is not held yet.
int CopySlot(TFilePos& pos, std::int32_t recno) {
  // 0 stands for no match, as real slots start at 1.
  int slot = 0;
  // -1 is never searched for, so each start-up copy takes a slot of its own instead of replacing
  // the one before.
  if (recno != -1)
    for (int i = 1; i <= 5; ++i)
      if (pos.CopyRecNo[i] == recno) slot = i;  // the highest match wins
  if (slot == 0) {
    // A damaged ring value (never from this program) restarts the ring.
    pos.Ring = (pos.Ring >= 1 && pos.Ring < 5) ? pos.Ring + 1 : 1;
    slot = pos.Ring;
  }
  // Must agree with the copy that the caller stores next; for a new record, this forgets the
  // number the slot held before.
  pos.CopyRecNo[slot] = recno;
  return slot;
}

}  // namespace

// The buffer must already hold the record numbered recno, since it is copied as it stands.
void CacheMedlRec(std::int32_t recno) { Buf::MedlCopy[CopySlot(MedlPos, recno)] = Buf::MedlRec; }
void CacheAnmRec(std::int32_t recno) { Buf::AnmCopy[CopySlot(AnmPos, recno)] = Buf::AnmRec; }
void CacheLagRec(std::int32_t recno) { Buf::LagCopy[CopySlot(LagPos, recno)] = Buf::LagRec; }

// ---------------------------------------------------------------- texts

namespace {

// Re-stores a text through a conversion; the text is cut to its field and
// its length byte clamped, also when the conversion changes nothing.
template <std::size_t N, typename Convert>
void ConvertField(ShortStr<N>& field, Convert convert) {
  // The result gets a string of its own because the view refers to the very field that assign
  // overwrites.
  const std::string text = convert(field.view());
  field.assign(text);
}

template <std::size_t N>
void ToOem(ShortStr<N>& field) { ConvertField(field, AnsiToOemStr); }

template <std::size_t N>
void FromOem(ShortStr<N>& field) { ConvertField(field, OemToAnsiStr); }

// A field that is never converted still gets a length within its capacity.
template <std::size_t N>
void Clamp(ShortStr<N>& field) { field.len = static_cast<std::uint8_t>(field.size()); }

}  // namespace

void GiroTextToOem(TGiroText& text) {
  for (auto& line : text) ToOem(line);
}
void GiroTextFromOem(TGiroText& text) {
  for (auto& line : text) FromOem(line);
}
void CategoryNamesToOem(CategoryArr& cats) {
  for (auto& c : cats) ToOem(c.Name);
}
void CategoryNamesFromOem(CategoryArr& cats) {
  for (auto& c : cats) FromOem(c.Name);
}
void AdressToOem(TAdress& adress) {
  for (auto& line : adress) ToOem(line);
}
void AdressFromOem(TAdress& adress) {
  for (auto& line : adress) FromOem(line);
}

// ---------------------------------------------------------------- club

namespace {

// Lists the converted texts once for both directions, so a field added here is handled by reading
// and writing alike. Lnr and BackupPath are left out because they are not converted;
// InfoRecFromOem bounds them separately.
template <typename Field>
void InfoTexts(InfoRec& r, Field field, void (*cats)(CategoryArr&), void (*adr)(TAdress&),
               void (*giro)(TGiroText&)) {
  field(r.Klubb);
  field(r.EgetPG);
  field(r.EgetBG);
  field(r.persfilter);
  field(r.juniorlimit);
  cats(r.Category);
  adr(r.adress);
  adr(r.adressS);
  adr(r.adressR);
  giro(r.girotext);
  adr(r.adressK);
}

}  // namespace

void InfoRecToOem(InfoRec& r) {
  // The generic lambda is needed because the fields have different capacities and are therefore
  // different types.
  InfoTexts(r, [](auto& f) { ToOem(f); }, CategoryNamesToOem, AdressToOem, GiroTextToOem);
}

void InfoRecFromOem(InfoRec& r) {
  InfoTexts(r, [](auto& f) { FromOem(f); }, CategoryNamesFromOem, AdressFromOem, GiroTextFromOem);
  Clamp(r.Lnr);
  r.BackupPath[kLongPathMax] = '\0';
  // The season is later used as an index into CategoryAnm, and OpenAnmFiles takes anything below 1
  // as no season; a stored 11 therefore becomes 0.
  if (r.anmval < 0 || r.anmval > 10) r.anmval = 0;
}

// ---------------------------------------------------------------- member

namespace {

// Leaves out Lnr and emailadr, which are not converted. A new text field belongs either here or
// among the Clamp calls of MedlRecFromOem, or its length stays unchecked.
template <typename Field>
void MedlTexts(MedlRec& r, Field field) {
  field(r.SortOrdn);
  field(r.lastname);
  field(r.firstname);
  field(r.adress);
  field(r.postnr);
  field(r.ort);
  field(r.tfn);
  field(r.persnr);
  field(r.Utdkod);
  field(r.avgkod);
  field(r.funkt);
  field(r.aktiv);
}

}  // namespace

void MedlRecToOem(MedlRec& r) { MedlTexts(r, [](auto& f) { ToOem(f); }); }

void MedlRecFromOem(MedlRec& r) {
  MedlTexts(r, [](auto& f) { FromOem(f); });
  Clamp(r.Lnr);
  Clamp(r.emailadr);
}

// ---------------------------------------------------------------- competition

namespace {

// Covers the competition's own texts and those of each entry slot, used or not. The address goes
// through a separate function because it is an array of lines.
template <typename Field>
void AnmTexts(AnmRec& r, Field field, void (*adr)(TAdress&)) {
  field(r.Dag);
  field(r.tDatum);
  field(r.aDatum);
  field(r.eDatum);
  field(r.iDatum);
  field(r.Arr);
  field(r.Tvl);
  field(r.pgiro);
  field(r.bgiro);
  field(r.efaktor);
  for (auto& e : r.persAnm) {
    field(e.firstname);
    field(e.lastname);
    field(e.klass);
  }
  adr(r.adress);
}

}  // namespace

void AnmRecToOem(AnmRec& r) { AnmTexts(r, [](auto& f) { ToOem(f); }, AdressToOem); }

void AnmRecFromOem(AnmRec& r) {
  AnmTexts(r, [](auto& f) { FromOem(f); }, AdressFromOem);
  Clamp(r.arrurl);
}

// ---------------------------------------------------------------- teams

void LagRecToOem(LagRec& r) {
  for (auto& row : r.L) ToOem(row.text);
}
// Assigning each text also bounds its length, so rows need no separate Clamp.
void LagRecFromOem(LagRec& r) {
  for (auto& row : r.L) FromOem(row.text);
}

// ---------------------------------------------------------------- buffers

void InfoRecToOem() { InfoRecToOem(Buf::InfoRec); }
void InfoRecFromOem() { InfoRecFromOem(Buf::InfoRec); }
void MedlRecToOem() { MedlRecToOem(Buf::MedlRec); }
void MedlRecFromOem() { MedlRecFromOem(Buf::MedlRec); }
void AnmRecToOem() { AnmRecToOem(Buf::AnmRec); }
void AnmRecFromOem() { AnmRecFromOem(Buf::AnmRec); }
void LagRecToOem() { LagRecToOem(Buf::LagRec); }
void LagRecFromOem() { LagRecFromOem(Buf::LagRec); }
