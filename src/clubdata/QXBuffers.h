// The program-wide record buffers of the club data, the position record of
// each club data file, the five copies of previous inputs per kind, and the
// code-page repair of whole records.
//
// Every read lands in a buffer and every write takes one; dialogs, grids,
// reports and exports read and fill them. The buffers have static storage:
// they exist for the whole run, before start-up and after shut-down too,
// so no exit routine can ever touch freed memory.
//
// The record types own the plain names InfoRec, MedlRec, AnmRec, LagRec,
// so the buffers of those names live in the namespace Buf:
// Buf::InfoRec.Klubb, Buf::AnmRec.persAnm[i], Buf::MedlCopy[3].
#pragma once

#include <cstdint>

#include "clubdata/QXDefs.h"

namespace Buf {
extern ::InfoRec InfoRec;   // the current club
extern ::InfoRec InfoCopy;  // the club record as last read raw or written
extern ::MedlRec MedlRec;   // the current member
extern ::AnmRec AnmRec;     // the current competition with its entries
extern ::LagRec LagRec;     // the team entries of the current competition
extern PArray<::MedlRec, 1, 5> MedlCopy;  // previous inputs
extern PArray<::AnmRec, 1, 5> AnmCopy;
extern PArray<::LagRec, 1, 5> LagCopy;
}  // namespace Buf

// Where a club data file stands: 32 bytes, zero after start-up.
struct TFilePos {
  std::int32_t Marker;  // 1 once opened and after every add, rewrite, delete
  std::int32_t RecNo;   // record number of the record in the buffer; 0 = none
  std::int32_t Ring;    // the copy slot 1..5 filled last; 0 before the first
  PArray<std::int32_t, 1, 5> CopyRecNo;  // record number held by each slot; -1 start-up copy
};
static_assert(sizeof(TFilePos) == 32);

extern TFilePos InfoPos;  // club file; RecNo is CurrentClub; no copies
extern TFilePos MedlPos;  // member file
extern TFilePos AnmPos;   // competition file
extern TFilePos LagPos;   // team file

// The number of the current club, 1..8, or 0 for none.
inline std::int32_t& CurrentClub = InfoPos.RecNo;

// True only while Buf::InfoRec holds club CurrentClub exactly as it was read
// from or saved to the club file, so that writing it back cannot put
// defaults or another club's data into that slot. Set by the club file's
// reader and writer, cleared by InitInfoRec.
extern bool InfoRecLive;

// Zeroes the four position records (start-up).
void ResetFilePositions();

// Keep a copy of the buffer under record number recno: a record already
// held is refreshed in its own slot (the highest matching slot), a new one
// and -1 take the next slot of the ring.
void CacheMedlRec(std::int32_t recno);
void CacheAnmRec(std::int32_t recno);
void CacheLagRec(std::int32_t recno);

// Code-page conversion of whole records, in place. Stored texts are
// Windows-1252, so ToOem changes nothing; FromOem repairs the texts that
// old versions stored in the OEM code page and leaves the rest alone.
// Writers call ToOem, write, FromOem; readers call FromOem after reading.
//
// FromOem is also where a record read from a file is bounded before use:
// every length byte is clamped to its field (the fields that are not
// converted too), the backup folder gets its terminator, and a club
// record's season outside 1..10 becomes 0 (no season).
void InfoRecToOem();
void InfoRecFromOem();
void MedlRecToOem();
void MedlRecFromOem();
void AnmRecToOem();
void AnmRecFromOem();
void LagRecToOem();
void LagRecFromOem();

// The same on any record (a temporary, a copy, a record being imported).
void InfoRecToOem(InfoRec& r);
void InfoRecFromOem(InfoRec& r);
void MedlRecToOem(MedlRec& r);
void MedlRecFromOem(MedlRec& r);
void AnmRecToOem(AnmRec& r);
void AnmRecFromOem(AnmRec& r);
void LagRecToOem(LagRec& r);
void LagRecFromOem(LagRec& r);

// Helpers of the club record pair, and the address pair that the club and
// competition records share with the address editor.
void GiroTextToOem(TGiroText& text);
void GiroTextFromOem(TGiroText& text);
void CategoryNamesToOem(CategoryArr& cats);
void CategoryNamesFromOem(CategoryArr& cats);
void AdressToOem(TAdress& adress);
void AdressFromOem(TAdress& adress);
