/*
 * Lets the user pick a folder from a tree, with a combo box for jumping to the home folder, the
 * root or a mounted volume. The tree's current index is the working selection, and chosen_ is the
 * answer read back through egetdir. Clicks, a new combo entry and OK copy the tree's folder into
 * chosen_, while the Cancel button restores given_. ChooseDirectory wraps the dialog for callers
 * that keep paths in Windows-1252.
 */
#include "sharedforms/Edatadir.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/CodePage.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/DialogParts.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/FormSeams.h"

namespace {

QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

// The places offered above the folder tree: the home folder, the root and
// the mounted volumes, as Linux has no drive letters.
QStringList Roots() {
  // Home and root come first, so the combo box starts on the home folder; the contains test below
  // keeps a volume mounted at "/" from appearing twice.
  QStringList roots{QDir::homePath(), QStringLiteral("/")};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    const QString p = v.rootPath();
    if (v.isValid() && v.isReady() && !roots.contains(p)) roots << p;
  }
  return roots;
}

}  // namespace

Tedatadir::Tedatadir(QWidget* owner, const QString& Adir)
    : QDialog(owner), given_(Adir), chosen_(Adir) {
  setObjectName("Tedatadir");
  setWindowTitle(U("välj bibliotek"));
  setToolTip(U("väljer biblioteket som  är öppnat"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setScaledContents(true);
  Image1->lower();

  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName("DriveComboBox1");
  DriveComboBox1->addItems(Roots());

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QStringLiteral("/"));
  DirectoryListBox1 = new QTreeView(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setModel(model_);
  // Column 0 holds the folder name; the model's other columns, such as size and date, are hidden.
  for (int c = 1; c < model_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
  DirectoryListBox1->header()->hide();
  DirectoryListBox1->setMinimumSize(300, 260);

  btnNew = new QPushButton(U("Nytt"), this);
  btnNew->setObjectName("btnNew");
  NewOkCancel(this, BitBtn1, BitBtn2);
  BitBtn1->setDefault(true);
  StatusBar1 = NewStatusLine(this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnNew);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DriveComboBox1);
  layout->addWidget(DirectoryListBox1, 1);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // Connected after addItems, which already changes the current index, so filling the box does not
  // trigger DriveChanged before the tree exists.
  connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, [this] { DriveChanged(); });
  connect(DirectoryListBox1, &QTreeView::doubleClicked, this, [this] { chosen_ = ListFolder(); });
  connect(DirectoryListBox1, &QTreeView::clicked, this, [this] {
    chosen_ = ListFolder();
    StatusBar1->setText(chosen_);
  });
  // Must come last: it selects a folder, which uses the model, the tree and the status line.
  FormCreate();
}

void Tedatadir::FormCreate() {
  btnNew->hide();
  resize(340, 380);
  ScaleForm(*this);
  ShowFolder();
}

// Shows the chosen folder in the folder list; a folder that does not exist
// leaves the list on its default folder.
void Tedatadir::ShowFolder() {
  // Clears only chosen_. The tree then shows the current directory, and OK takes that folder from
  // the tree unless the user selects another.
  if (!chosen_.isEmpty() && !QFileInfo(chosen_).isDir()) chosen_.clear();
  SetListFolder(chosen_.isEmpty() ? QDir::currentPath() : chosen_);
}

QString Tedatadir::ListFolder() const {
  const QModelIndex index = DirectoryListBox1->currentIndex();
  return index.isValid() ? model_->filePath(index) : QString();
}

// A path the model cannot resolve leaves both selection and status text unchanged. Setting the
// index in code emits no clicked signal, so chosen_ is not updated here and callers do that
// themselves.
void Tedatadir::SetListFolder(const QString& folder) {
  const QModelIndex index = model_->index(folder);
  if (!index.isValid()) return;
  DirectoryListBox1->setCurrentIndex(index);
  DirectoryListBox1->scrollTo(index);
  StatusBar1->setText(folder);
}

void Tedatadir::DriveChanged() {
  SetListFolder(DriveComboBox1->currentText());
  // Read back from the tree instead of the combo box, so if the jump failed, chosen_ stays with
  // the folder that is really selected.
  chosen_ = ListFolder();
  ShowFolder();
}

void Tedatadir::BitBtn1Click() {
  // Needed even though clicks set chosen_: moving through the tree with the arrow keys changes the
  // current folder without a click.
  chosen_ = ListFolder();
  accept();
}

void Tedatadir::BitBtn2Click() {
  chosen_ = given_;
  reject();
}

std::string ChooseDirectory(QWidget* owner, const std::string& caption, std::string& dir) {
  Tedatadir chooser(owner, platform::W1252ToQString(dir));
  chooser.setWindowTitle(platform::W1252ToQString(caption));
  // Cleared only after the constructor has taken the start folder from it; every outcome but a
  // storable choice then returns empty.
  dir.clear();
  if (formseams::RunModal(chooser)) {
    const QString folder = chooser.egetdir();
    const std::string w1252 = platform::QStringToW1252(folder);
    // Converts there and back to detect loss: a folder name with a Greek letter, say, does not
    // come back the same, so dir stays empty instead of naming a different path.
    if (platform::W1252ToQString(w1252) == folder) dir = w1252;
    else MyMsg = W("Mappens namn har tecken som programmet inte kan lagra");
  }
  return dir;
}
