#include "sharedforms/FileDlgs.h"

#include <QStringList>

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/OvkTypes.h"

namespace {

constexpr std::size_t kFilterMax = 255;

// One description and its patterns ("*.a;*.b") as Qt writes a filter entry.
QString QtFilterEntry(const QString& desc, const QString& patterns) {
  QStringList list = patterns.split(';', Qt::SkipEmptyParts);
  for (QString& p : list) p = p.trimmed();
  list.removeAll(QString());
  const QString shown = desc.trimmed().isEmpty() ? list.join(' ') : desc.trimmed();
  return shown + QStringLiteral(" (") + list.join(' ') + QStringLiteral(")");
}

bool RunDialog(platform::ChooserKind kind, QWidget* owner, char mode, bool mustExist,
               std::string& name, std::string_view filter, std::string_view title,
               std::string_view ext) {
  const FileDlgStart start = FileDlgStartOf(name, filter);
  if (mode != 'C' && mode != 'D' && mode != 'O') {
    name = start.name;
    return false;
  }
  platform::ChooserRequest request;
  request.kind = kind;
  request.parent = owner;
  request.title = platform::W1252ToQString(title);
  request.folder = start.folder;
  request.fileName = start.name;
  request.filter = QtFileFilter(start.filter);
  request.defaultSuffix = platform::W1252ToQString(ext.substr(0, 3));
  request.mustExist = mustExist;
  const std::optional<std::string> chosen = platform::Choose(request);
  if (!chosen || chosen->empty()) {
    name = start.name;
    return false;
  }
  if (chosen->size() > kFileDlgNameMax) {
    // A longer path would be cut into the name of another file.
    MyMsg = W("Filnamnet är för långt (högst 1024 tecken): ") + chosen->substr(0, 60) + "...";
    ErrorMsg(201);
    name = start.name;
    return false;
  }
  name = *chosen;
  return true;
}

}  // namespace

QString QtFileFilter(std::string_view filter) {
  const QStringList parts = platform::W1252ToQString(filter).split('|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) entries << QtFilterEntry(parts[i], parts[i + 1]);
  if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty())
    entries << QtFilterEntry(QString(), parts.back());
  return entries.join(QStringLiteral(";;"));
}

std::string FolderPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

FileDlgStart FileDlgStartOf(std::string_view nameIn, std::string_view filter) {
  std::string name(nameIn.substr(0, kFileDlgNameMax));
  // A name without a point is a folder, and so is an existing folder whose
  // name holds one ("/home/anna.berg").
  if (!name.empty() && name.back() != '/' &&
      (name.find('.') == std::string::npos || DirExists(name)))
    name += '/';
  FileDlgStart start;
  start.folder = FolderPart(name);
  start.name = name.substr(name.rfind('/') + 1);
  start.filter = std::string(filter);
  const std::size_t dot = start.name.rfind('.');
  if (dot != std::string::npos && !filter.empty())
    start.filter = Cut(start.filter + ";*" + start.name.substr(dot), kFilterMax);
  return start;
}

bool FileOpenDlg(QWidget* owner, char mode, bool mustExist, std::string& name,
                 std::string_view filter, std::string_view title, std::string_view ext) {
  return RunDialog(platform::ChooserKind::OpenFile, owner, mode, mustExist, name, filter, title, ext);
}

bool FileSaveDlg(QWidget* owner, char mode, bool mustExist, std::string& name,
                 std::string_view filter, std::string_view title, std::string_view ext) {
  return RunDialog(platform::ChooserKind::SaveFile, owner, mode, mustExist, name, filter, title, ext);
}

bool SelectOpenFileName(QWidget* owner, bool mustExist, std::string& name,
                        std::string_view filter, std::string_view ext) {
  return FileOpenDlg(owner, 'O', mustExist, name, filter, W("Välj filnamn"), ext);
}

bool SelectSaveFileName(QWidget* owner, std::string& name, std::string_view filter,
                        std::string_view ext) {
  return FileSaveDlg(owner, 'C', false, name, filter, "Spara fil som...", ext);
}
