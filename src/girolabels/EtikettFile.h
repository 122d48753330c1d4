// The label register: free label texts of up to 240 characters, or the name
// of a picture, in the file set "Etikett" of the data folder.
//
//   TEtikettRec (248 bytes): DataStatus, Etk (string[240]), 3 reserved
//   key 1 = EtikettKey(Etk): the first line cut to 30, no duplicates
//
// A label whose first line holds "BITMAP" (any case) is a picture label:
// the file name is the rest of the first line after those six letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "recordfiles/Efiler.h"
#include "runtime/OvkTypes.h"

using TEtikett = ShortStr<240>;

#pragma pack(push, 1)
struct TEtikettRec {
  std::int32_t DataStatus;
  TEtikett Etk;
  std::uint8_t reserved[3];
};
#pragma pack(pop)
static_assert(sizeof(TEtikettRec) == 248);
static_assert(offsetof(TEtikettRec, Etk) == 4 && offsetof(TEtikettRec, reserved) == 245);

constexpr std::int32_t kMaxEtiketter = 299;  // the register is full from here

extern TEtikettRec EtikettRec;  // the label record buffer
extern bool EtikettOpen;        // the label file is open

// Opens (or creates when missing) the label file, clears the buffer and
// installs CloseEtikettFile as an exit procedure.
void OpenEtikettFile();
void CloseEtikettFile();
void ClearEtikettRec();
std::int32_t EtikettUsedRecs();

// The first line of a text: up to the first CR or LF.
std::string_view FirstLine(std::string_view text);
// The key of a label text: its first line cut to 30 characters.
std::string EtikettKey(std::string_view text);
// The key a label text is stored under ("XXX" for an empty text).
std::string StoredEtikettKey(std::string_view text);
// True when the index holds key (cut to 30). False when the file is closed.
bool EtikettKeyExists(std::string_view key);

void EtikettFixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& found,
                       bool& fileEnd);
// Stores the buffer (an empty text becomes "XXX") and adds its key.
void EtikettAddRec(bool isNew, std::int32_t& recno);
void EtikettPutRec(std::int32_t recno);
// Removes a label's key and, with deleteRecord, the label; the message line
// then says which label went.
void EtikettDelRec(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord);

// Whether the text is a picture label, and its file name.
bool GetEtikettPicture(std::string_view text, std::string& name);
