// The report writer's progress dialog TrapportDlg ("rapport").
//
// It shows the printer, the job, the page number, a count with its total
// and five free status lines, and offers Cancel. It is never a child of the
// window that the job disables, so its Cancel keeps working while the owner
// is disabled; it is shown without a nested event loop and without being
// modal, the report keeps printing while it is open.
//
// The report writer talks to it through RapportDlgView; tests install a
// factory that returns a recording double.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

class RapportDlgView {
 public:
  virtual ~RapportDlgView() = default;
  // All texts are Windows-1252.
  virtual void SetDevice(const std::string& text) = 0;
  virtual void SetJob(const std::string& text) = 0;
  virtual void SetPage(const std::string& text) = 0;
  virtual void SetCount(const std::string& count, const std::string& total) = 0;
  virtual void SetProgress(int percent) = 0;
  // line 1..5
  virtual void SetStatus(int line, const std::string& text) = 0;
};

// owner: the window the dialog is centred on (not its parent); onCancel runs
// when Cancel is pressed.
using RapportDlgFactory =
    std::function<std::unique_ptr<RapportDlgView>(QWidget* owner, std::function<void()> onCancel)>;
// An empty factory restores the real dialog.
void InstallRapportDlgFactory(RapportDlgFactory factory);
std::unique_ptr<RapportDlgView> CreateRapportDlg(QWidget* owner, std::function<void()> onCancel);

class TrapportDlg : public QDialog, public RapportDlgView {
  Q_OBJECT
 public:
  TrapportDlg(QWidget* owner, std::function<void()> onCancel);
  ~TrapportDlg() override;

  void SetDevice(const std::string& text) override;
  void SetJob(const std::string& text) override;
  void SetPage(const std::string& text) override;
  void SetCount(const std::string& count, const std::string& total) override;
  void SetProgress(int percent) override;
  void SetStatus(int line, const std::string& text) override;

  QPushButton* CancelBtn = nullptr;
  QLabel* sbSkrivarDevice = nullptr;
  QLabel* sbSkrivarJobb = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QProgressBar* ProgressBar2 = nullptr;
  QLabel* sbRapportSidor[2] = {};  // "  sida:", page number
  QLabel* sbAntal[3] = {};         // "  antal:", count, total
  QLabel* StatusBar[5] = {};

 protected:
  // Esc and the window manager's close count as Cancel; only the report
  // writer destroys the dialog.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CancelBtnClick();
  void Repaint();

  std::function<void()> onCancel_;
};
