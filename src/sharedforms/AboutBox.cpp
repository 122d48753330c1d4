#include "sharedforms/AboutBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/LinkLabel.h"

namespace {

QString Q(std::string_view w1252) { return platform::W1252ToQString(w1252); }
// For UTF-8 literals with Swedish letters; text that is already Windows-1252, such as ProgramId,
// goes straight to Q.
QString U(std::string_view utf8) { return Q(W(utf8)); }

std::string Int(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// printf's "%2.0f" without the locale: no decimals, at least two wide.
std::string Fixed0(double v) {
  // Rounds to the nearest whole number and pads on the left, so 7.6 becomes " 8".
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
  std::string s(buf, r.ptr);
  if (s.size() < 2) s.insert(0, 2 - s.size(), ' ');
  return s;
}

// Share in use in percent; 0 when there is no total (no swap, say).
double UsedPercent(std::uint64_t used, std::uint64_t total) {
  if (total == 0) return 0;
  // The product is formed in double, so large byte counts cannot overflow. The clamp matters for
  // the pagefile line, because Linux can commit more memory than CommitLimit and the share would
  // pass 100.
  return std::clamp(100.0 * static_cast<double>(used) / static_cast<double>(total), 0.0, 100.0);
}

// Rounds down to whole units of 1048576 bytes.
std::uint64_t Mib(std::uint64_t bytes) { return bytes >> 20; }

// "Key:   12345 kB" lines of a /proc file, in bytes.
std::uint64_t ProcValue(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The colon is part of the comparison, so a key does not match a longer name that begins with
    // it.
    if (line.compare(0, key.size() + 1, key + ":") != 0) continue;
    std::uint64_t v = 0;
    const char* p = line.c_str() + key.size() + 1;
    while (*p == ' ' || *p == '\t') ++p;
    // from_chars skips no blanks itself, hence the loop above. It stops at the unit after the
    // digits, and v stays 0 when there are none.
    std::from_chars(p, line.c_str() + line.size(), v);
    // The kernel's kB are units of 1024 bytes: 12345 becomes 12641280.
    return v * 1024;
  }
  // A file that cannot be opened and a missing key both give 0, which UsedPercent accepts as a
  // total.
  return 0;
}

}  // namespace

std::string AboutMemoryReport(const TAboutMemory& m) {
  // The values are unsigned, so without the test an available amount above the total would wrap to
  // a huge use.
  const std::uint64_t physUsed = m.physTotal > m.physAvail ? m.physTotal - m.physAvail : 0;
  // The cast cuts the decimals, unlike Fixed0 in the lines below: 66.7 percent shows as 66 here
  // but would show as 67 for the pagefile.
  const auto load = static_cast<std::int64_t>(UsedPercent(physUsed, m.physTotal));
  std::string s = "system " + Int(load) + "% av totalt " + Int(static_cast<std::int64_t>(Mib(m.physTotal))) + "mb\r\n";
  s += "pagefile " + Fixed0(UsedPercent(m.committed, m.commitLimit)) + "% av totalt " +
       Int(static_cast<std::int64_t>(Mib(m.commitLimit))) + "mb\r\n";
  s += "virtual " + Fixed0(UsedPercent(m.virtualUsed, m.virtualTotal)) + "% av totalt " +
       Int(static_cast<std::int64_t>(Mib(m.virtualTotal))) + "mb\r\n";
  // The low marks are divided as doubles and rounded to nearest, while the totals above are cut by
  // Mib. The last line has no line end.
  s += "systemleft " + Fixed0(static_cast<double>(m.physLowMark) / 1048576.0) + "mb\r\n";
  s += "totalleft " + Fixed0(static_cast<double>(m.virtualLowMark) / 1048576.0) + "mb";
  return s;
}

// Each ProcValue call opens and scans its file again, so the figures can come from slightly
// different moments.
TAboutMemory ReadAboutMemory() {
  TAboutMemory m;
  m.physTotal = ProcValue("/proc/meminfo", "MemTotal");
  m.physAvail = ProcValue("/proc/meminfo", "MemAvailable");
  m.commitLimit = ProcValue("/proc/meminfo", "CommitLimit");
  m.committed = ProcValue("/proc/meminfo", "Committed_AS");
  // A fixed total, not a measured one: it prints as 134217728mb, and a process using 1 GiB shows
  // as " 0%".
  m.virtualTotal = std::uint64_t{1} << 47;
  m.virtualUsed = ProcValue("/proc/self/status", "VmSize");
  m.physLowMark = PhysMemLowMark();
  m.virtualLowMark = VirtualMemLowMark();
  return m;
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("TAboutBox");
  setWindowTitle("About");
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* grid = new QGridLayout(Panel1);
  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  LogoIcon = new QLabel(Panel1);
  LogoIcon->setObjectName("LogoIcon");
  LogoIcon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
  auto label = [this](const char* name) {
    auto* l = new QLabel(Panel1);
    l->setObjectName(name);
    // Plain text keeps Qt from reading a label's contents as rich text when they contain markup
    // characters.
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  ProductName = label("ProductName");
  Version = label("Version");
  Copyright = label("Copyright");
  Comments = label("Comments");
  Comments->setWordWrap(true);
  grid->addWidget(ProgramIcon, 0, 0);
  grid->addWidget(ProductName, 0, 1);
  grid->addWidget(Version, 1, 1);
  grid->addWidget(Copyright, 2, 1);
  grid->addWidget(LogoIcon, 3, 0);
  grid->addWidget(Comments, 3, 1);
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel1);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  ScaleForm(*this);  // FormCreate
  // FormShow writes to the labels, so it must come after they are created. Calling it here gives
  // them their text before the first show event.
  FormShow();
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Runs on each show event, so reopening the same dialog gives new figures; nothing updates them
  // while it stays open.
  FormShow();
  QDialog::showEvent(event);
}

void TAboutBox::FormShow() {
  // Replaces the "About" title set in the constructor.
  setWindowTitle(QApplication::applicationName());
  ProductName->setText(Q(ProgramId.view()));
  ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  Version->setText(Q(std::string("ver ") + VersionYear));
  Copyright->setText(U("Fri programvara för föreningens sekreterare"));
  std::string report = AboutMemoryReport(ReadAboutMemory());
  // The report keeps its CR LF line ends; a label wants plain line feeds.
  report.erase(std::remove(report.begin(), report.end(), '\r'), report.end());
  Comments->setText(Q(report));
}

TAboutBoxX::TAboutBoxX(QWidget* owner) : QDialog(owner) {
  setObjectName("TAboutBoxX");
  setWindowTitle(U("om programmet"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(this);
  title->setTextFormat(Qt::PlainText);
  title->setText(Q(ProgramId.view()) + U(" – medlemsregister för orienteringsklubbar"));
  layout->addWidget(title);
  auto* group = new QGroupBox(U("programfamiljen"), this);
  group->setObjectName("RadioGroup1");
  auto* groupLayout = new QVBoxLayout(group);
  for (const char* name : {"medlemsregister", "tävlingsanmälningar", "giroblanketter", "etiketter"}) {
    auto* item = new QRadioButton(U(name), group);
    groupLayout->addWidget(item);
    // The order here is the index that ProgramItem takes. The buttons share group as parent, so
    // checking one unchecks the others.
    programs_.push_back(item);
  }
  // Needs at least two names in the list above.
  programs_[1]->setChecked(true);
  layout->addWidget(group);
  const char* links[5][2] = {{"www.medlvemo.example.org", "https://www.medlvemo.example.org/"},
                             {"info@medlvemo.example.org", "mailto:info@medlvemo.example.org"},
                             {"www.orientering.example.org", "https://www.orientering.example.org/"},
                             {"www.klubbdata.example.org", "https://www.klubbdata.example.org/"},
                             {"manual och info", "https://www.medlvemo.example.org/doc/vemo.pdf"}};
  for (int i = 0; i < 5; ++i) {
    auto* link = new TLinkLabel(U(links[i][0]), this);
    link->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    // The click handler runs after the constructor has returned and the links array is gone, so
    // the lambda captures its own copy of the address.
    const std::string target = links[i][1];
    link->onClick = [target] { OpenAddressOrBeep(target); };
    layout->addWidget(link);
  }
  ScaleForm(*this);
}

// This dialog has no OK button; a press of any mouse button that reaches the dialog itself closes
// it as accepted.
void TAboutBoxX::mousePressEvent(QMouseEvent*) { accept(); }
