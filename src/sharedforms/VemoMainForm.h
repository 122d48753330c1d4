// The family's base main window: the program's initialisation and exit
// towards the configuration, the window layout scaled to the screen, a
// random background picture, the message bar with its history, the four
// information bars, the buttons "datadir", "konfig", "editor", "info" and
// "avsluta", the window-scale edit, the link labels and the registers menu
// "xregister". A program's own main window derives from it.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/OvkTypes.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class TAnchors;
class TLinkLabel;
class TPanelBar;

// The text a command shows on the message line while the routine it starts
// is not yet part of the program.
std::string NotBuiltText();
// The version text shown on the message line at start.
std::string ProgramVersionText();

class TVemoMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TVemoMainForm(QWidget* parent = nullptr);
  ~TVemoMainForm() override;

  // The registers of giro forms and labels live in a higher layer, which
  // installs them here at start. Without them the items report that the
  // command is not yet available.
  static std::function<void(Tgirotyp kind, QWidget* owner)> ShowGiroRegister;
  static std::function<void(QWidget* owner)> ShowEtikettRegister;

  // Program start and exit duties (configuration, data folder, status).
  void ProgramInit(std::uint8_t appId);
  void ProgramExit();
  // Run last in the descendant's creation and destruction.
  void VemoFormCreate();
  void VemoFormDestroy();

  // Shows MyMsg when it differs from the text last shown, then merges the
  // registers menu into the main menu (once).
  void xMyMsgUpdate();
  // Pushes a text into the message bar; the last three stay visible.
  void doStatusBar(const MyMsgStrng& txt);
  // Opens an address or document with the desktop; beeps when that fails.
  void doTheClick(const std::string& target);
  void ShowSettingsStatus();
  // Widens the window, as far as the screen allows, until the texts of the
  // information bar show whole (a long data folder, a long status line).
  void WidenForBar(TPanelBar* bar);

  // Commands.
  void avslutaClick();
  void quitbuttonClick();
  void closeExecute();
  void plusgiroMenuClick();
  virtual void postgiroMenuClick();
  virtual void bankgiroMenuClick();
  virtual void etikettMenuClick();
  virtual void infobuttonClick();
  virtual void buttonDataLibClick();
  void buttonKonfigClick();
  void editbuttonClick();
  void infoExecute();
  void Label1Click();
  void Label2Click();
  void Label3Click();
  void Label4Click();
  void Label5Click();
  void N9mainClick() {}

  // The folder choice of "datadir": true when DataDir changed.
  bool ChooseDataDir();

  int UpDown1Position() const;

  // Components, named as the form declares them.
  TPanelBar* emainstatusbar1 = nullptr;
  TPanelBar* datadirstatusbar = nullptr;
  TPanelBar* etikettenvstatusbar = nullptr;
  QPushButton* buttonKonfig = nullptr;
  QPushButton* editbutton = nullptr;
  QPushButton* infobutton = nullptr;
  QPushButton* quitbutton = nullptr;
  TPanelBar* datastatusbar = nullptr;
  TPanelBar* PrEnvStatusbar = nullptr;
  QPushButton* buttonDataLib = nullptr;
  std::array<QLabel*, 12> bg_mainframe{};
  QMenu* xregister = nullptr;
  QAction* postgiroMenu = nullptr;
  QAction* bankgiroMenu = nullptr;
  QAction* N9main = nullptr;
  QAction* etikettMenu = nullptr;
  QAction* plusgiroMenu = nullptr;
  QSpinBox* EditFormScale = nullptr;  // the number edit with its up-down
  TLinkLabel* Label1 = nullptr;
  TLinkLabel* Label2 = nullptr;
  TLinkLabel* Label3 = nullptr;
  TLinkLabel* Label4 = nullptr;
  TLinkLabel* Label5 = nullptr;

  // The client area holding the absolutely placed controls.
  QWidget* ClientArea() const { return client_; }
  // Index of the background picture shown (0..11), -1 before creation.
  int BackgroundIndex() const { return background_; }

 private:
  void BuildComponents();
  void BuildRegistersMenu();
  void Layout();
  void PickBackground();

  QWidget* client_ = nullptr;
  TAnchors* anchors_ = nullptr;
  MyMsgStrng lastShown_;
  int background_ = -1;
  bool handlePushed_ = false;
  bool laidOut_ = false;  // widening waits for the first layout
};
