#include "runtime/EMsg.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"
#include "runtime/OvkTypes.h"

namespace {

// Limits in bytes, which equal characters because the texts are cut in Windows-1252, one byte to a
// letter.
constexpr std::size_t kMsgTextMax = 100;
constexpr std::size_t kBoxTextMax = 160;

struct MsgRow {
  int number;
  const char* utf8;
};

// The texts the program shows (UTF-8 here, Windows-1252 in memory).
constexpr MsgRow kTexts[] = {
    {0, "Inget fel!"},
    {1, "Ogiltig DOS-funktionskod"},
    {2, "Hittar ej filen"},
    {3, "Filvägen ej funnen"},
    {4, "För många öppna filer"},
    {5, "Filåtkomst förvägras"},
    {6, "Ogiltigt filnummer"},
    {8, "Otillräckligt minne"},
    {12, "Ogiltig filåtkomstkod"},
    {15, "Ogiltig skivenhet"},
    {16, "Kan ej avlägsna aktuell katalog"},
    {17, "Kan ej göra namnbyte mellan skivenheter"},
    {99, "."},
    {100, "Läsfel på skivan"},
    {101, "Skrivfel på skivan"},
    {102, "Filen har ej kopplats med Assign"},
    {103, "Filen ej öppen"},
    {104, "Filen ej öppen för läsning"},
    {105, "Filen ej öppen för skrivning"},
    {106, "Ogiltigt numeriskt format"},
    {150, "Skivan är skrivskyddad"},
    {151, "Okänd enhet"},
    {152, "Skivenheten ej redo"},
    {153, "Okänt kommando"},
    {154, "CRC-fel i data"},
    {155, "Fel på anropsstrukturens längd"},
    {156, "Skrivsökfel"},
    {157, "Okänd mediatyp"},
    {158, "Sektor ej funnen"},
    {159, "Inget papper i skrivaren"},
    {160, "Skrivfel"},
    {161, "Läsfel"},
    {162, "Hårdvarufel"},
    {324, "Datafiler saknas/ ej i aktuellt bibliotek"},
    {325, "Filerna öppna...."},
    {326, "Filerna stängda.."},
    {329, "Printerutskriften klar..!"},
    {330, "Databas ej vald/ datafiler saknas!"},
    {504, "Befintliga datafiler kommer att förstöras. OK?"},
    {512, "TzDataBas"},
    {513, " kopierad till "},
    {515, " ..lyckad kopiering!!"},
    {516, "Fel vid kopiering!!"},
    {517, " .Vid kopiering "},
    {518, "Kan ej \"Rename\" fil "},
    {519, " misslyckad \"indexBuild\" "},
    {520, " indexerar fil: "},
    {521, " ...klart!!"},
    {522, "Kan ej bygga ytterligare index om inte \"TzBas\" vald!"},
    {526, "Max antal tävlingar uppnått, kan ej addera fler!"},
    // Graphics errors.
    {-1, "Grafiken ej initierad"},
    {-2, "Grafikkort saknas"},
    {-3, "Grafikdrivrutinen ej funnen"},
    {-4, "Ogiltig grafikdrivrutin"},
    {-5, "Otillräckligt minne för grafikdrivrutinen"},
    {-6, "Minnet slut vid avsökning"},
    {-7, "Minnet slut vid fyllning"},
    {-8, "Typsnittsfilen ej funnen"},
    {-9, "Otillräckligt minne för typsnittet"},
    {-10, "Ogiltigt grafikläge"},
    {-11, "Grafikfel"},
    {-12, "In/utmatningsfel i grafiken"},
    {-13, "Ogiltig typsnittsfil"},
    {-14, "Ogiltigt typsnittsnummer"},
    {-15, "Ogiltigt enhetsnummer"},
    // Run-time errors.
    {200, "Division med noll"},
    {201, "Värde utanför tillåtet intervall"},
    {202, "Stacken full"},
    {203, "Heapen full"},
    {204, "Ogiltig pekaroperation"},
    {205, "Flyttalsspill"},
    {206, "Flyttalsunderspill"},
    {207, "Ogiltig flyttalsoperation"},
    {208, "Overlayhanteraren ej installerad"},
    {209, "Läsfel i overlayfilen"},
    {210, "Objektet ej initierat"},
    {211, "Anrop av abstrakt metod"},
    {212, "Fel vid registrering av ström"},
    {213, "Index utanför samlingen"},
    {214, "Samlingen full"},
    {215, "Aritmetiskt spill"},
    {216, "Allmänt skyddsfel"},
};

// The record engine's texts, stored without their common prefix.
constexpr MsgRow kEngineTexts[] = {
    {9500, "IOresult=  0"},
    {9900, "Filvägen finns inte!"},
    {9901, "För många filer öppna!"},
    {9902, "Biblioteket fullt"},
    {9903, "Filen ej funnen"},
    {9904, "Ogiltig filbeskrivning"},
    {9905, "Försök att läsa mer än 65535 bytes"},
    {9906, "Försök att skriva mer än 65535 bytes"},
    {10000, "GetPageStack: Storleken av @ är mindre än MaxHeight"},
    {10001, "AddRec: IOerror, reparationen lyckad"},
    {10002, "DeleteRec: IOerror, reparatonen lyckad"},
    {10003, "AddKey: IOerror, lyckad reparation"},
    {10004, "DeleteKey: IOerror, lyckad reparation"},
    {10010, "OpenFileBlock: Indexfilen redan öppen"},
    {10020, "MakeFileBlock: 21<DataStorleken>2147MB"},
    {10030, "OpenFileBlock: Minnet slut"},
    {10040, "MakeFileBlock: Minnet slut"},
    {10050, "MakeFileBlock: 0<@>MaxNrOfKeys"},
    {10055, "MakeFileBlock: @>MaxNrOfKeys"},
    {10060, "OpenFileBlock: Fler än 750 index/fel dosfil"},
    {10070, "Läsning av fel antal bytes"},
    {10075, "Skrivning av fel antal bytes"},
    {10080, "CloseFileBlock: Filen ej öppen"},
    {10090, "MakeFileBlock: Minnet slut"},
    {10100, "OpenFileBlock: Minnet slut"},
    {10120, "OpenFileBlock: Fel KeyLen/PageSize"},
    {10140, "Generellt fel"},
    {10150, "Ogiltigt \"opening mode\""},
    {10160, "CloseFileBlock: Ej korrekt stängd"},
    {10168, "UsedKeys: Ogiltig parameter"},
    {10169, "SearchKeyAndRef: Ogiltig parameter"},
    {10170, "FindKeyAndRef: Ogiltig parameter"},
    {10171, "ClearKey: Ogiltig parameter"},
    {10172, "NextKey: Ogiltig parameter"},
    {10173, "PrevKey: Ogiltig parameter"},
    {10174, "FindKey: Ogiltig parameter"},
    {10175, "SearchKey: Ogiltig parameter"},
    {10176, "KeyExists: Ogiltig parameter"},
    {10177, "NextDiffKey: Ogiltig parameter"},
    {10178, "AddKey: Ogiltig parameter"},
    {10179, "DeleteKey: Ogiltig parameter"},
    {10180, "Reparationsförsöket misslyckades"},
    {10190, "IsamExtendHandles: Endast DOS-3.3 och senare"},
    {10191, "IsamExtendHandles: Minnet slut"},
    {10192, "IsamExtendHandles: DOSerror"},
    {10193, "PutRec: Försök att skriva record noll"},
    {10194, "UndeleteRec: Posten ej tidigare raderad"},
    {10200, "FindKey: Ej funnen"},
    {10205, "GetNetRecReadOnly: Posten låst"},
    {10210, "SearchKey: Ej funnen"},
    {10220, "DeleteKey: Ej funnen"},
    {10230, "AddKey: Existerar redan som unik"},
    {10240, "NextDiffKey: Ej funnen"},
    {10245, "PrevDiffKey: Ej funnen"},
    {10250, "NextKey: Finns ej"},
    {10255, "NextKey: Sekvensiellt anrop ej tillåten"},
    {10260, "PrevKey: Finns ej"},
    {10265, "PrevKey: Sekevensiellt anrop ej tillåten"},
    {10270, "FindKeyAndRef: Ej funnen"},
    {10310, "InitIsam:"},
    {10315, "ExitIsam:"},
    {10322, "CloseFileBlock: Misslyckat försök att avlägsna läslåset"},
    {10330, "LockFileBlock: Misslyckat försök att låsa filblock"},
    {10400, "Rebuild: Kan ej finna filen"},
    {10401, "Rebuild: Minnesbrist för interna buffertar"},
    {10402, "Rebuild: Dataposten större än 65535"},
    {10410, "Reorg: Kan ej finna filen"},
    {10411, "Reorg: Minnesbrist för interna buffertar"},
    {10412, "Reorg: Dataposten större än 65535"},
};

// Numbers that have a text of their own but are never shown by this
// program: the run-time checker's messages and the family's other program
// texts. They get a neutral text naming their number.
struct MsgRange {
  int first;
  int last;
  const char* utf8Prefix;
};
// The ranges leave out the numbers that kTexts holds, such as 324 to 326. MsgText asks kTexts
// first, so a number in both would get its own text.
constexpr MsgRange kNeutralRanges[] = {
    {251, 253, "SB: kontrollmeddelande "}, {280, 287, "SB: kontrollmeddelande "},
    {301, 323, "Programtext "},            {327, 328, "Programtext "},
    {331, 379, "Programtext "},            {401, 404, "Programtext "},
    {501, 503, "Programtext "},            {505, 511, "Programtext "},
    {514, 514, "Programtext "},            {523, 525, "Programtext "},
    {527, 546, "Programtext "},            {990, 995, "Programtext "},
};

using TextMap = std::unordered_map<int, std::string>;

// emplace keeps the first row of a number, so a repeated number further down the table would be
// ignored without notice.
TextMap BuildMap(const MsgRow* rows, std::size_t count) {
  TextMap map;
  for (std::size_t i = 0; i < count; ++i) map.emplace(rows[i].number, W(rows[i].utf8));
  return map;
}

const TextMap& Texts() {
  // A function-local static is built at the first call, exactly once even with several threads, so
  // nothing is converted before a text is needed.
  static const TextMap map = BuildMap(kTexts, std::size(kTexts));
  return map;
}

const TextMap& EngineTexts() {
  // A map of its own, because MsgText puts the prefix before these texts only.
  static const TextMap map = BuildMap(kEngineTexts, std::size(kEngineTexts));
  return map;
}

std::string NumberText(int n) {
  // An int takes at most 11 characters with its sign, so 16 suffice and the error code need not be
  // looked at.
  char buf[16];
  const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  return std::string(buf, end);
}

// n right-aligned in width characters, as the number field of the texts.
std::string RightAligned(int n, std::size_t width) {
  std::string digits = NumberText(n);
  // Longer numbers are not cut: width 6 puts two spaces before 9600 and leaves 1234567 as it is.
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// The six OEM codes of the Swedish letters: 8F 8E 99 86 84 94.
bool HasOemSwedishLetter(std::string_view text) {
  // In Windows-1252 the same letters are C5 C4 D6 E5 E4 F6, so letters that are already right do
  // not match.
  return std::any_of(text.begin(), text.end(), [](char ch) {
    switch (static_cast<unsigned char>(ch)) {
      case 0x8F: case 0x8E: case 0x99: case 0x86: case 0x84: case 0x94: return true;
      default: return false;
    }
  });
}

platform::BoxButtons ButtonsOf(unsigned flags) {
  // The low four bits hold the button set: mbYesNo | mbIconQuestion is 0x24, and the mask leaves
  // 4, mbYesNo. A set not listed gets a lone OK button.
  switch (flags & 0x0F) {
    case mbOkCancel: return platform::BoxButtons::OkCancel;
    case mbAbortRetryIgnore: return platform::BoxButtons::AbortRetryIgnore;
    case mbYesNoCancel: return platform::BoxButtons::YesNoCancel;
    case mbYesNo: return platform::BoxButtons::YesNo;
    case mbRetryCancel: return platform::BoxButtons::RetryCancel;
    default: return platform::BoxButtons::Ok;
  }
}

platform::BoxIcon IconOf(unsigned flags) {
  // The next four bits hold the icon, 0x20 in the same example. The values are numbers and not
  // single bits: mbIconExclamation, 0x30, contains the bits of both mbIconHand and mbIconQuestion,
  // so the field must be compared as a whole.
  switch (flags & 0xF0) {
    case mbIconHand: return platform::BoxIcon::Error;
    case mbIconQuestion: return platform::BoxIcon::Question;
    case mbIconExclamation: return platform::BoxIcon::Exclamation;
    case mbIconAsterisk: return platform::BoxIcon::Information;
    default: return platform::BoxIcon::None;
  }
}

}  // namespace

std::string MsgText(int number) {
  // This range is answered here in full and does not reach kTexts. 9903 gives "Btree: Filen ej
  // funnen", while 9600 has no row and gives "Btree: errornr=" followed by 9600 in six places.
  if (number >= 9500 && number <= 10499) {
    const std::string prefix = "Btree: ";
    const auto it = EngineTexts().find(number);
    if (it != EngineTexts().end()) return Cut(prefix + it->second, kMsgTextMax);
    return Cut(prefix + "errornr=" + RightAligned(number, 6), kMsgTextMax);
  }
  if (const auto it = Texts().find(number); it != Texts().end()) return Cut(it->second, kMsgTextMax);
  for (const MsgRange& range : kNeutralRanges) {
    // For example, 305 lies in 301 to 323 and gives "Programtext 305".
    if (number >= range.first && number <= range.last)
      return Cut(W(range.utf8Prefix) + NumberText(number), kMsgTextMax);
  }
  // Whatever is left still gets a text that names the number, so a caller has something to show;
  // 700 appears after three spaces.
  return Cut(W("Okänt nummer i msgtextanrop=") + RightAligned(number, 6), kMsgTextMax);
}

int ShowMsg(int number, std::string_view text) {
  // The copy must come first: ErrorMsg passes a view of MyMsg itself, and the class 0 branch below
  // assigns to MyMsg.
  const std::string shown = Cut(std::string(text), kBoxTextMax);
  // Integer division: 1 to 99 give class 0, 131 gives 1 and 207 gives 2. Negative numbers give 0
  // or less and so go to the message line too.
  const int boxClass = number / 100;
  if (boxClass <= 0) {
    MyMsg = shown;
    // Nobody was asked, so the answer is idOk, which ErrorMsg reads as true.
    return idOk;
  }
  return platform::ClassBox(boxClass, platform::W1252ToQString(shown), number);
}

int ShowMsgOem(int number, std::string_view text) {
  // The conversion runs only on a hit, because it would change the letters of a text that is
  // already Windows-1252.
  if (!HasOemSwedishLetter(text)) return ShowMsg(number, text);
  return ShowMsg(number, Cut(OemToAnsiStr(text), kBoxTextMax));
}

bool ErrorMsg(int number) {
  // The remainder chooses the standard text whatever the class: 107, 207 and 307 all bring up text
  // 324, as a question, a notice and an error box. The new text stays in MyMsg after the call.
  switch (number % 100) {
    case 7: MyMsg = MsgText(324); break;
    case 31: MyMsg = MsgText(325); break;
    case 33: MyMsg = MsgText(326); break;
    case 36: MyMsg = MsgText(329); break;
    case 39: MyMsg = MsgText(330); break;
    // These remainders empty the text, so numbers 0 and 34, being of class 0, just clear the
    // message line.
    case 0:
    case 34: MyMsg.assign(""); break;
    default: break;  // the caller's text stays
  }
  const int result = ShowMsgOem(number, MyMsg.view());
  // A question is confirmed only by Yes: no answer (0) must never let a
  // destructive question through.
  if (number / 100 == 1) return result == idYes;
  // Outside the questions, a box closed without a button counts as going on. In class 3 Retry (4)
  // and Ignore (5) give true and Abort (3) gives false.
  return result == 0 || result == idOk || result == idRetry || result == idIgnore || result == idYes;
}

int TopMostMessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  // No cut to 160 and no repair of OEM letters takes place here, unlike in ShowMsgOem.
  return platform::MessageBox(platform::W1252ToQString(text), platform::W1252ToQString(caption),
                              ButtonsOf(flags), IconOf(flags));
}
