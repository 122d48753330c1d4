#include "reports/ImportFile.h"

#include <array>
#include <vector>

#include "clubdata/QXDataBas.h"
#include "platform/CodePage.h"
#include "reports/ELST.h"
#include "reports/ImportRecords.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "sharedforms/FileDlgAction.h"
#include "sharedforms/IxportFile.h"

namespace {

enum Section : int { kBas = 0, kPersoner, kTavling, kLaganm, kMedlanm, kAnmVal };
constexpr int kUnknown = -1;
constexpr int kRefused = -2;

struct SectionDef {
  const char* utf8Word;
  std::size_t lines;
};
constexpr std::array<SectionDef, 6> kSections = {{
    {"*Bas", 14}, {"*Personer", 1}, {"*Tävling", 5}, {"*Laganm", 1}, {"*Medlanm", 1}, {"*AnmVal", 1}}};

constexpr int kProgressLines = 4;
// The line buffers of one file, checked against free memory first.
constexpr std::int64_t kLineBuffers = 14 * 256;
constexpr std::string_view kFilter =
    "import/export|*.exp;*.txt;*.ixp;*.imp;*.vpx;*.txx;*.exx;*.mdl;*.lot";

// The run of one import command.
struct ImportRun {
  bool cancelled = false;
};
ImportRun& Run() {
  static ImportRun run;
  return run;
}

std::string Word(int section) { return W(kSections[static_cast<std::size_t>(section)].utf8Word); }

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Whether a known section may be read now: the data folder must be usable,
// every section but "*Bas" needs a club and the competition sections a
// season. "*Bas" closes the current club first.
int BeginImportSection(int section) {
  if (!DbOk) {
    ErrorMsg(39);
    ImportLog(MyMsg.str());
    return kRefused;
  }
  if (section == kBas) {
    if (MedlOpen) CloseMedlFiles();
    return section;
  }
  const bool season = section == kTavling || section == kLaganm || section == kMedlanm;
  if (!MedlOpen || (season && !AnmOpen)) {
    MyMsg = Word(section) + W(MedlOpen ? " kan ej importeras: ingen säsong är vald"
                                       : " kan ej importeras: ingen förening är vald");
    ErrorMsg(1);
    ImportLog(MyMsg.str());
    return kRefused;
  }
  return section;
}

void Parse(ImportContext& ctx, int section, const ImportLines& lines) {
  switch (section) {
    case kBas: ImportBas(ctx, lines); break;
    case kPersoner: ImportPersoner(ctx, lines); break;
    case kTavling: ImportTavling(ctx, lines); break;
    case kLaganm: ImportLaganm(ctx, lines); break;
    case kMedlanm: ImportMedlanm(ctx, lines); break;
    case kAnmVal: ImportAnmVal(ctx, lines); break;
    default: break;
  }
}

// Reads the open file record by record.
void ReadSections(ImportContext& ctx) {
  int section = kBas;
  bool accepted = false;
  bool ended = false;
  ImportLines lines;
  while (!ended && !IxportEof() && !Run().cancelled && !ctx.stop) {
    int recordSection = section;
    lines.clear();
    std::string line;
    while (!ended && section == recordSection && !ctx.stop &&
           lines.size() < kSections[static_cast<std::size_t>(recordSection)].lines &&
           ReadIxportLine(line)) {
      if (line.empty() || IsBlankLine(line)) continue;
      if (line[0] == '*') {
        const int found = ImportSectionOf(line);
        if (found == kUnknown) {
          MyMsg = W("Okänd identifierare! Rad:") + IntToStrW(IxportLines(), 5);
          ErrorMsg(201);
          ImportLog(MyMsg.str());
          ended = true;
          break;
        }
        // A header that only repeats the section being read (the export
        // writes one before every entry) is not logged again.
        if (!accepted || found != section) ImportLog(W("importerar \"") + Word(found) + "\"");
        // Entry lines fill only the competition just read; any other
        // section ends it.
        if (found != kLaganm && found != kMedlanm) FlushImportTarget(ctx);
        if (BeginImportSection(found) == kRefused) {
          ended = true;
          break;
        }
        if (!accepted) {
          // Lines before the first accepted header belong to no record.
          accepted = true;
          recordSection = found;
          lines.clear();
        }
        section = found;
      } else if (line[0] == ';') {
        MyMsg = std::string_view(line).substr(0, 160);
        ErrorMsg(1);
        ImportLog(MyMsg.str());
      } else {
        // A new competition ends the one before it, also when its own
        // record is cut short and dropped.
        if (recordSection == kTavling && lines.empty()) FlushImportTarget(ctx);
        lines.push_back(line);
      }
    }
    if (!ended && accepted && section == recordSection &&
        lines.size() == kSections[static_cast<std::size_t>(recordSection)].lines)
      Parse(ctx, recordSection, lines);
    if (CounterAborted()) Run().cancelled = true;
  }
  FlushImportTarget(ctx);
}

void ImportOneFile(QWidget* owner, const std::string& path) {
  ImportContext ctx;
  ImportLog(std::string(28, '='));
  if (ResetIxportFile(owner, path, kProgressLines)) {
    ImportLog("importerar \"" + path + "\"");
    ImportLog("");
    ReadSections(ctx);
  } else {
    ImportLog(MyMsg.str());
  }
  if (Run().cancelled) {
    ImportLog("");
    ImportLog("<< avbrutet >>");
    ImportLog("");
  }
  int adds = 0, mods = 0, lines = 0;
  CloseIxportFile(adds, mods, lines);
  ImportLog("Adderade: " + IntToStrW(adds, 3) + " Modifierade: " + IntToStrW(mods, 3) +
            " Rader: " + IntToStrW(lines, 3));
  ImportLog("");
}

}  // namespace

int ImportSectionOf(std::string_view line) {
  const std::string upper = UpperStr(line);
  for (std::size_t i = 0; i < kSections.size(); ++i)
    if (upper.find(UpperStr(W(kSections[i].utf8Word))) != std::string::npos) return static_cast<int>(i);
  return kUnknown;
}

void ImportWorker(QWidget* owner, const std::string& fileName, const std::string& folder,
                  const std::string& /*typeCode*/, int n, int count) {
  if (Run().cancelled) return;
  if (n == 1) {
    LstOpen("importlogg");
    ImportLog("LOGGLISTA IMPORT");
    ImportLog("");
  }
  if (!MemAvailFor(kLineBuffers)) {
    MyMsg = W("Minnet på heapen räcker inte för variabeldeklaration.");
    ErrorMsg(1);
    ImportLog(MyMsg.str());
  } else {
    ImportOneFile(owner, JoinPath(folder, fileName));
  }
  if (n == count || Run().cancelled) {
    ImportLog("IMPORT KLAR!");
    LstClose();
  }
}

void ImportFile(QWidget* owner) {
  Run() = ImportRun{};
  std::string folder = ExportDirText();
  FileActionProc = ImportWorker;
  SelectActionFiles(owner, "Import", kImportAllowedOnce, kImportTypeList, kFilter, folder,
                    FileActionProc);
  SetExportDir(folder);
  // Whatever way the run ended, its log is finished now.
  LstClose();
}
