#include "sharedforms/FileDlgAction.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "runtime/ESmall.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/ListSelection.h"
#include "sharedforms/TextLineReader.h"

TFileActionProc FileActionProc;

namespace {

constexpr int kLineMax = 255;

QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }
std::string W1252(const QString& s) { return platform::QStringToW1252(s); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A wildcard pattern (* and ?) against a name, letters in any case.
bool WildMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || UpCaseSw(pattern[p]) == UpCaseSw(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool MatchesMask(const std::string& mask, const std::string& name) {
  std::size_t from = 0;
  while (from <= mask.size()) {
    std::size_t to = mask.find(';', from);
    if (to == std::string::npos) to = mask.size();
    std::string one = mask.substr(from, to - from);
    one.erase(0, one.find_first_not_of(' '));
    while (!one.empty() && one.back() == ' ') one.pop_back();
    // "*.*" means every file, also one without a point.
    if (one == "*.*" || (!one.empty() && WildMatch(one, name))) return true;
    from = to + 1;
  }
  return false;
}

// Entries of a folder as Windows-1252 names, sorted; names that the
// program's file names cannot hold are left out (they could not be opened).
std::vector<std::string> FolderEntries(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code ec;
  const std::filesystem::path path(platform::W1252ToUtf8(folder));
  for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    const bool isFolder = it->is_directory(kindError);
    const bool isFile = it->is_regular_file(kindError);
    if (folders ? !isFolder : !isFile) continue;
    const std::string utf8 = it->path().filename().string();
    const std::string name = platform::Utf8ToW1252(utf8);
    if (platform::W1252ToUtf8(name) != utf8) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

}  // namespace

TFileDlgActionForm::TFileDlgActionForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("TFileDlgActionForm"));
  FormCreate();
  Wire();
}

void TFileDlgActionForm::FormCreate() {
  resize(567, 467);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(240, 250, 255));
  setPalette(pal);

  editDir = new QLineEdit(QStringLiteral("*.*"), this);
  editDir->setObjectName(QStringLiteral("editDir"));
  editDir->setGeometry(8, 8, 270, 22);
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setGeometry(8, 34, 270, 22);
  DriveComboBox1->addItem(QStringLiteral("/"), QStringLiteral("/"));
  const std::string home = platform::HomeFolder();
  if (!home.empty() && home != "/") DriveComboBox1->addItem(Q(home), Q(home));
  DirectoryListBox1 = new QListWidget(this);
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setGeometry(8, 60, 270, 170);
  DirectoryListBox1->setToolTip(
      Q(W("mappar med systemattribut syns tyvärr inte här, använd ovanstående textinmating")));
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
  FileListBox1->setGeometry(8, 236, 270, 170);
  FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FileListBox1->setToolTip(Q(W("dubbelklicka för att lägga till en fil i listan, välj med ctrl och "
                               "musklick och klicka på pilen för att lägga till i listan")));
  FilterComboBox1 = new QComboBox(this);
  FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
  FilterComboBox1->setGeometry(8, 412, 270, 22);

  IncludeBtn = NewButton(this, "IncludeBtn", QStringLiteral(">"));
  IncludeBtn->setGeometry(286, 150, 32, 25);
  excludeBtn = NewButton(this, "excludeBtn", QStringLiteral("<"));
  excludeBtn->setGeometry(286, 180, 32, 25);
  excludeAllBtn = NewButton(this, "excludeAllBtn", QStringLiteral("<<"));
  excludeAllBtn->setGeometry(286, 210, 32, 25);

  ActionFilesList = new QListWidget(this);
  ActionFilesList->setObjectName(QStringLiteral("ActionFilesList"));
  ActionFilesList->setGeometry(326, 8, 233, 398);
  ActionFilesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ActionFilesList->setSortingEnabled(true);
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  fixed.setBold(true);
  fixed.setPixelSize(11);
  ActionFilesList->setFont(fixed);

  btnOK = NewButton(this, "btnOK", QStringLiteral("OK"));
  btnOK->setGeometry(326, 412, 75, 25);
  btnCancel = NewButton(this, "btnCancel", QStringLiteral("Avbryt"));
  btnCancel->setGeometry(410, 412, 75, 25);
  StatusBar1 = NewStatusLine(this);
  StatusBar1->setGeometry(0, 444, 567, 23);
  ScaleForm(*this);
}

void TFileDlgActionForm::Wire() {
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(IncludeBtn, &QPushButton::clicked, this, &TFileDlgActionForm::IncludeBtnClick);
  connect(excludeBtn, &QPushButton::clicked, this, &TFileDlgActionForm::excludeBtnClick);
  connect(excludeAllBtn, &QPushButton::clicked, this, &TFileDlgActionForm::ExcAllBtnClick);
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
  connect(ActionFilesList, &QListWidget::itemDoubleClicked, this, [this] { excludeBtnClick(); });
  connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    ChangeFolder(W1252(item->data(Qt::UserRole).toString()));
  });
  connect(DriveComboBox1, &QComboBox::activated, this, [this](int i) {
    ChangeFolder(W1252(DriveComboBox1->itemData(i).toString()));
  });
  connect(FilterComboBox1, &QComboBox::currentIndexChanged, this, [this] { FillFiles(); });
  connect(editDir, &QLineEdit::returnPressed, this, &TFileDlgActionForm::editDirReturn);
}

void TFileDlgActionForm::SetFilter(std::string_view filter) {
  const QStringList parts = Q(filter).split('|');
  FilterComboBox1->blockSignals(true);
  FilterComboBox1->clear();
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) FilterComboBox1->addItem(parts[i], parts[i + 1]);
  FilterComboBox1->setCurrentIndex(0);
  FilterComboBox1->blockSignals(false);
  FillFiles();
}

bool TFileDlgActionForm::ChangeFolder(const std::string& folder) {
  if (!DirExists(folder)) return false;
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  folder_ = f;
  DirectoryListBox1->clear();
  const std::string parent = f == "/" ? std::string() : (f.rfind('/') == 0 ? "/" : f.substr(0, f.rfind('/')));
  if (!parent.empty()) {
    auto* up = new QListWidgetItem(QStringLiteral(".."), DirectoryListBox1);
    up->setData(Qt::UserRole, Q(parent));
  }
  for (const std::string& name : FolderEntries(f, true)) {
    auto* item = new QListWidgetItem(Q(name), DirectoryListBox1);
    item->setData(Qt::UserRole, Q(JoinPath(f, name)));
  }
  FillFiles();
  ExcAllBtnClick();
  return true;
}

void TFileDlgActionForm::FillFiles() {
  FileListBox1->clear();
  const std::string mask = W1252(FilterComboBox1->currentData().toString());
  if (!folder_.empty()) {
    for (const std::string& name : FolderEntries(folder_, false)) {
      if (!mask.empty() && !MatchesMask(mask, name)) continue;
      auto* item = new QListWidgetItem(Q(name), FileListBox1);
      item->setData(Qt::UserRole, Q(name));
    }
  }
  UpdateButtons();
}

bool TFileDlgActionForm::ShowFolder(const std::string& folder) {
  if (!ChangeFolder(folder)) return false;
  editDir->setText(Q(folder_));
  return true;
}

void TFileDlgActionForm::editDirReturn() {
  std::string text = W1252(editDir->text()).substr(0, kLineMax);
  if (!DirExists(text)) text = folder_;
  if (!ChangeFolder(text)) {
    text = folder_;
    ChangeFolder(text);
  }
  editDir->setText(Q(text));
}

std::string TFileDlgActionForm::ProbeImportFile(const std::string& fileName) {
  std::string code, description;
  if (!sorter.empty()) {
    code = "99";
    description = W("ingen importfil, ta bort");
    TextLineReader reader;
    std::string line;
    if (reader.Open(JoinPath(folder_, fileName)) == 0) {
      while (reader.ReadLine(line)) {
        if (line.empty() || line[0] != '*') continue;
        std::size_t end = line.find(' ');
        if (end == std::string::npos) end = line.find('=');
        const std::string word = line.substr(0, end);
        const std::size_t p = UpperStr(sorter).find(UpperStr(word));
        if (p != std::string::npos && p >= 2) code = sorter.substr(p - 2, 2);
        description = word;
        break;
      }
    }
  }
  std::string result = code + " " + PadRightCh(description, '.', 12) + " " + fileName;
  if (result.size() > static_cast<std::size_t>(kLineMax)) result.resize(kLineMax);
  return result;
}

void TFileDlgActionForm::IncludeBtnClick() {
  const std::vector<int> rows = SelectedListRows(*FileListBox1);
  const int i0 = rows.empty() ? -1 : rows.front();
  StatusBar1->clear();
  const std::string once = notallowed + "99*";
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const std::string name = W1252(FileListBox1->item(*it)->data(Qt::UserRole).toString());
    const std::string line = ProbeImportFile(name);
    const std::string code = line.substr(0, 2);
    bool present = false;
    for (int i = 0; i < ActionFilesList->count(); ++i)
      if (W1252(ActionFilesList->item(i)->text()).substr(0, 2) == code) present = true;
    if (present && once.find(code + "*") != std::string::npos) {
      ErrorBeep();
      StatusBar1->setText(Q(W("endast en förekomst tillåten")));
      continue;
    }
    auto* item = new QListWidgetItem(Q(line));
    item->setData(Qt::UserRole, Q(name));
    ActionFilesList->addItem(item);
    lastAdded_ = line;
  }
  SelectNear(FileListBox1, i0);
}

void TFileDlgActionForm::excludeBtnClick() {
  const std::vector<int> rows = SelectedListRows(*ActionFilesList);
  const int i0 = rows.empty() ? -1 : rows.front();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete ActionFilesList->takeItem(*it);
  SelectNear(ActionFilesList, i0);
}

void TFileDlgActionForm::ExcAllBtnClick() {
  if (!isVisible()) {
    UpdateButtons();
    return;
  }
  ActionFilesList->clear();
  SelectNear(ActionFilesList, 0);
  editDir->setText(Q(folder_));
}

void TFileDlgActionForm::SelectNear(QListWidget* list, int i) {
  list->setFocus();
  if (list->count() > 0) {
    i = i == -1 ? 0 : std::min(i, list->count() - 1);
    list->item(i)->setSelected(true);
    list->setCurrentRow(i, QItemSelectionModel::Select);
  }
  UpdateButtons();
}

void TFileDlgActionForm::UpdateButtons() {
  IncludeBtn->setEnabled(FileListBox1->count() > 0);
  excludeBtn->setEnabled(ActionFilesList->count() > 0);
  excludeAllBtn->setEnabled(ActionFilesList->count() > 0);
}

std::string TFileDlgActionForm::AddFile(const std::string& fileName) {
  QListWidgetItem* found = nullptr;
  for (int i = 0; i < FileListBox1->count() && found == nullptr; ++i)
    if (W1252(FileListBox1->item(i)->data(Qt::UserRole).toString()) == fileName) found = FileListBox1->item(i);
  if (found == nullptr) return {};
  FileListBox1->clearSelection();
  found->setSelected(true);
  const int before = ActionFilesList->count();
  IncludeBtnClick();
  if (ActionFilesList->count() == before) return {};
  return lastAdded_.substr(0, 2);
}

int TFileDlgActionForm::ChosenCount() const { return ActionFilesList->count(); }

std::string TFileDlgActionForm::ChosenLine(int i) const {
  return W1252(ActionFilesList->item(i)->text());
}

std::string TFileDlgActionForm::getTheFile(int i) const {
  return W1252(ActionFilesList->item(i)->data(Qt::UserRole).toString());
}

void SelectActionFiles(QWidget* owner, std::string_view title, std::string_view allowedOnce,
                       std::string_view typeList, std::string_view filter, std::string& folder,
                       const TFileActionProc& action) {
  auto form = std::make_unique<TFileDlgActionForm>(owner);
  form->notallowed = std::string(allowedOnce);
  form->sorter = std::string(typeList);
  form->setWindowTitle(Q(title.substr(0, 64)));
  std::string filters = "Alla filer (*.*)|*.*";
  if (!filter.empty()) filters = std::string(filter) + "|" + filters;
  form->SetFilter(filters);
  const std::string start = DirExists(folder) ? folder : platform::CurrentFolder();
  form->ShowFolder(start);
  if (!platform::ChooseFiles(*form)) return;
  folder = form->Folder().substr(0, 1024);
  std::vector<std::string> files;
  for (int i = 0; i < form->ChosenCount(); ++i) files.push_back(form->getTheFile(i));
  form.reset();
  const int count = static_cast<int>(files.size());
  for (int i = 0; i < count; ++i)
    if (action) action(owner, files[static_cast<std::size_t>(i)], folder, std::string(), i + 1, count);
}
