#include "sharedforms/IxportFile.h"

#include <QWidget>
#include <algorithm>
#include <array>

#include "clubdata/ExitProcs.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/FileDlgs.h"
#include "sharedforms/TextLineReader.h"

namespace {

// Written bytes are handed to the system in pieces of this size.
constexpr std::size_t kWriteChunk = 64 * 1024;
// The progress lines of imported and exported records are shown for every
// 8th record (and every refused one): each show lets pending events run.
constexpr int kShowEvery = 8;

struct TIxportFileState {
  bool open = false;
  bool progress = false;
  int adds = 0;
  int mods = 0;
  int lines = 0;
  int ioResult = 0;
  bool timing = false;
  bool openFailed = false;
  bool writing = false;
  std::string name;
  platform::FileHandle handle = platform::kNoFile;
  std::uint64_t written = 0;  // bytes handed to the system
  std::string pending;        // bytes not yet handed over
  TextLineReader reader;
  int shown = 0;
};

TIxportFileState& S() {
  static TIxportFileState state;
  return state;
}

void CloseAtExit() { CloseIxportFile(); }

// Files whose own format begins on the first line get no comment line.
bool TakesCommentLine(std::string_view name) {
  static constexpr std::array<std::string_view, 6> kOwnFormat = {".xml", ".css", ".xsl",
                                                                 ".htm", ".html", ".pdf"};
  const std::string lower = LowerStr(name);
  return std::none_of(kOwnFormat.begin(), kOwnFormat.end(),
                      [&](std::string_view ext) { return lower.ends_with(ext); });
}

std::string MainCaption(QWidget* owner) {
  if (owner == nullptr || owner->window() == nullptr) return {};
  return platform::QStringToW1252(owner->window()->windowTitle());
}

// Hands the pending bytes to the system; false (and the I/O result kept)
// when that failed.
bool HandOver() {
  TIxportFileState& s = S();
  if (s.ioResult != 0) return false;
  if (s.pending.empty()) return true;
  std::size_t done = 0;
  int rc = platform::Files().WriteAt(s.handle, s.written, s.pending.data(), s.pending.size(), done);
  if (rc == 0 && done < s.pending.size()) rc = platform::kDiskFull;
  s.written += done;
  s.pending.clear();
  if (rc != 0) s.ioResult = rc;
  return rc == 0;
}

bool Put(std::string_view bytes) {
  TIxportFileState& s = S();
  if (!s.open || !s.writing || s.ioResult != 0) return false;
  s.pending.append(bytes);
  return s.pending.size() < kWriteChunk || HandOver();
}

// Opens the named file; the file layer's error number.
int OpenFile(char mode, std::string_view name) {
  TIxportFileState& s = S();
  s.name = std::string(name);
  s.written = 0;
  s.pending.clear();
  s.writing = mode == 'C';
  if (name.empty()) return platform::kFileNotFound;
  if (s.writing) return platform::Files().Create(name, s.handle);
  return s.reader.Open(name);
}

void ResetCounters() {
  TIxportFileState& s = S();
  s.adds = s.mods = s.lines = 0;
  s.ioResult = 0;
  s.openFailed = false;
  s.shown = 0;
}

// Steps 6 to 8 of an open: the time mark, the progress window, the comment
// line and the close at program end.
void FinishOpen(QWidget* owner, int progressLines, std::string_view comment,
                IxportCommentLine commentLine = IxportCommentLine::ByName) {
  TIxportFileState& s = S();
  StartTimer();
  s.timing = true;
  s.progress = progressLines > 0 && s.open;
  if (s.progress) OpenCounterCancel(owner, progressLines, s.name);
  if (s.open && s.writing && (commentLine == IxportCommentLine::Always || TakesCommentLine(s.name)))
    WriteIxportLine(Cut(std::string(comment) + MainCaption(owner), 255));
  InstallExitProc(CloseAtExit);
}

bool ShowProgressNow(bool always) {
  TIxportFileState& s = S();
  if (!s.progress) return false;
  return always || (s.shown++ % kShowEvery) == 0;
}

}  // namespace

std::string IxportIoText(int code) {
  switch (code) {
    case platform::kFileOk:
    case platform::kFileNotFound:
    case platform::kPathNotFound:
    case platform::kTooManyOpenFiles:
    case platform::kAccessDenied:
    case platform::kInvalidHandle:
    case platform::kInvalidAccess: return MsgText(code);
    case platform::kSharingViolation: return W("Filen används redan av programmet");
    case platform::kDiskFull: return W("Disken är full");
    case platform::kFileExists:
    case platform::kAlreadyExists: return W("Filen finns redan");
    case platform::kNameTooLong: return W("Filnamnet är för långt");
    case platform::kIoDeviceError: return W("Fel på skivenheten");
    default: return W("In/ut-fel nr ") + IntToStrW(code, 0);
  }
}

bool OpenIxportFile(QWidget* owner, char mode, int progressLines, std::string_view filter,
                    std::string_view ext, std::string& folder, std::string& fileName,
                    std::string_view comment, IxportCommentLine commentLine) {
  TIxportFileState& s = S();
  const std::string extension(ext.substr(0, 3));
  std::string dialogFilter;
  if (filter.empty() || filter.front() == ';')
    dialogFilter = Cut("import/export|*.txt;*.exp;*.ixp;*.imp;*.vpx;*.txx;*.exx" + std::string(filter), 119);
  else
    dialogFilter = Cut("import/export (" + std::string(filter) + ") |" + std::string(filter), 146);
  ResetCounters();
  s.open = false;
  if (mode == 'C' || mode == 'O') {
    fileName = folder;
    s.open = mode == 'C' ? SelectSaveFileName(owner, fileName, dialogFilter, extension)
                         : SelectOpenFileName(owner, true, fileName, dialogFilter, extension);
  } else {
    s.open = !fileName.empty();
  }
  if (s.open) {
    folder = FolderPart(fileName);
    if (const int rc = OpenFile(mode == 'C' ? 'C' : 'O', fileName)) {
      s.open = false;
      s.openFailed = true;
      MyMsg = Cut(W("Kan ej öppna/skapa ixportfilen \"") + fileName + "\" (" + IxportIoText(rc) + ")", 160);
      ErrorMsg(1);
    }
  }
  FinishOpen(owner, progressLines, comment, commentLine);
  return s.open;
}

bool OpenIxportFileNamed(QWidget* owner, char mode, std::string_view name, int progressLines,
                         std::string_view comment) {
  TIxportFileState& s = S();
  ResetCounters();
  const int rc = OpenFile(mode, name);
  s.open = rc == 0;
  if (s.open) {
    MyMsg = Cut("IxportFile " + std::string(name) + W(" öppen.."), 160);
  } else {
    s.openFailed = true;
    MyMsg = Cut(W("Kan ej öppna IxportFile: \"") + std::string(name) + "\" " + IxportIoText(rc), 160);
  }
  ErrorMsg(1);
  FinishOpen(owner, progressLines, comment);
  return s.open;
}

bool ResetIxportFile(QWidget* owner, std::string_view name, int progressLines) {
  return OpenIxportFileNamed(owner, 'O', name, progressLines);
}

bool RewriteIxportFile(QWidget* owner, std::string_view name, int progressLines,
                       std::string_view comment) {
  return OpenIxportFileNamed(owner, 'C', name, progressLines, comment);
}

void CloseIxportFile(int& adds, int& mods, int& lines) {
  TIxportFileState& s = S();
  RemoveExitProc(CloseAtExit);
  if (s.open) {
    if (s.writing) {
      HandOver();
      if (int rc = platform::Files().Flush(s.handle); rc != 0 && s.ioResult == 0) s.ioResult = rc;
      if (int rc = platform::Files().Close(s.handle); rc != 0 && s.ioResult == 0) s.ioResult = rc;
      s.handle = platform::kNoFile;
    } else {
      if (s.ioResult == 0) s.ioResult = s.reader.ReadError();
      s.reader.Close();
    }
  }
  if (s.progress) CloseCounter();
  s.progress = false;
  const std::string elapsed = s.timing ? StopTimerStr(4) : std::string();
  s.timing = false;
  if (s.open && s.ioResult != 0) {
    MyMsg = Cut(W(s.writing ? "Fel vid skrivning av \"" : "Fel vid läsning av \"") + s.name +
                    "\": " + IxportIoText(s.ioResult),
                160);
    ErrorMsg(201);
  } else if (!s.openFailed) {
    MyMsg = W("Import/export av ") + IntToStrW(s.lines, 4) + " rader " + elapsed;
    ErrorMsg(1);
  }
  s.open = false;
  adds = s.adds;
  mods = s.mods;
  lines = s.lines;
}

void CloseIxportFile() {
  int a = 0, m = 0, l = 0;
  CloseIxportFile(a, m, l);
}

bool ReadIxportLine(std::string& s) {
  TIxportFileState& st = S();
  if (!st.open || st.writing) return false;
  if (!st.reader.ReadLine(s)) return false;
  ++st.lines;
  return true;
}

bool WriteIxportLine(std::string_view s) {
  std::string line = AnsiToOemStr(s);
  line += "\r\n";
  if (!Put(line)) return false;
  ++S().lines;
  return true;
}

bool WriteIxportLineCount(std::string_view s, int& count) {
  count += static_cast<int>(s.size()) + 2;
  return WriteIxportLine(s);
}

bool WriteIxportStr(std::string_view s) {
  if (!Put(s) || !HandOver()) return false;
  ++S().lines;
  return true;
}

bool IxportEof() {
  TIxportFileState& s = S();
  if (!s.open || s.writing) return true;
  return s.reader.Eof();
}

int IxportLines() { return S().lines; }
bool IxportIsOpen() { return S().open; }
const std::string& IxportFileName() { return S().name; }
int IxportIoResult() { return S().ioResult; }

std::string CleanIxportField(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 255) c = ' ';
  }
  return TrimRightStr(out);
}

std::string GetIxportField(std::string_view line, char sep, int n) {
  if (n < 1) return {};
  std::size_t from = 0;
  for (int i = 1; i < n; ++i) {
    const std::size_t p = line.find(sep, from);
    if (p == std::string_view::npos) return {};
    from = p + 1;
  }
  const std::size_t to = line.find(sep, from);
  return CleanIxportField(line.substr(from, to == std::string_view::npos ? line.npos : to - from));
}

void IxportAddMod(std::string_view line, int adds, int mods) {
  TIxportFileState& s = S();
  s.adds += adds;
  s.mods += mods;
  const bool counted = adds == 1 || mods == 1;
  if (!ShowProgressNow(!counted)) return;
  CounterText(2, "Add: " + IntToStrZ(s.adds, 4) + " Mod: " + IntToStrZ(s.mods, 4));
  CounterText(3, counted ? std::string(line) : std::string(line) + "..felaktig!!");
}

void IxportExported(std::string_view line, int n, int total) {
  TIxportFileState& s = S();
  s.adds += n;
  if (!ShowProgressNow(false)) return;
  CounterText(2, "Export: " + IntToStrW(s.adds, 4) + " [" + IntToStrW(total, 4) + "]");
  CounterText(3, line);
}
