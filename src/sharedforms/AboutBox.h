// The two about boxes that the button "info" shows, one of them at random.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;
class TLinkLabel;

// Memory figures of the about box's report, in bytes.
struct TAboutMemory {
  std::uint64_t physTotal = 0;
  std::uint64_t physAvail = 0;
  std::uint64_t commitLimit = 0;   // the "pagefile" total
  std::uint64_t committed = 0;     // the "pagefile" in use
  std::uint64_t virtualTotal = 0;  // the address space of a process
  std::uint64_t virtualUsed = 0;
  std::int64_t physLowMark = 0;    // low-water marks of the memory check
  std::int64_t virtualLowMark = 0;
};

// Reads the figures from /proc/meminfo, /proc/self/status and the memory
// check's low-water marks.
TAboutMemory ReadAboutMemory();

// The five-line report: "system %d%% av totalt %dmb\r\npagefile ..." with
// shares clamped to 0..100 and 0 when a total is 0.
std::string AboutMemoryReport(const TAboutMemory& m);

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* owner);

  QWidget* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Comments = nullptr;
  QLabel* LogoIcon = nullptr;
  QPushButton* OKButton = nullptr;

  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
};

class TAboutBoxX : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBoxX(QWidget* owner);

 protected:
  void mousePressEvent(QMouseEvent* event) override;  // FormClick: closes

 private:
  std::vector<QRadioButton*> programs_;
};
