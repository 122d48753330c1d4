// The program's main window: its creation and destruction with the start-up
// and shut-down sequences, the main menu "mainwmenu", the toolbar and one
// handler per command.
#pragma once

#include <QString>
#include <array>

#include "sharedforms/VemoMainForm.h"

class QToolBar;

class TMainForm : public TVemoMainForm {
  Q_OBJECT
 public:
  // How a command handler ends: State recomputes the menu state and data
  // status line (then shows the message line), Line only shows the message
  // line.
  enum class Ends { State, Line };

  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The menu item, submenu or tool button of that name (nullptr if none).
  QAction* Item(const QString& name) const;

  void FormCreate();
  void FormDestroy();

  void infobuttonClick() override;
  void buttonDataLibClick() override;

  // arkiv
  void v00Click(); void v01Click(); void v02Click(); void v03Click();
  void v04Click(); void v05Click(); void v06Click(); void v07Click();
  void r00Click(); void r01Click(); void r02Click(); void r03Click();
  void r04Click(); void r05Click(); void r06Click(); void r07Click();
  void s01Click(); void s02Click(); void s03Click(); void s04Click(); void s05Click();
  void s06Click(); void s07Click(); void s08Click(); void s09Click(); void s0Click();
  void newClick();
  void changeClick();
  // The club information dialog for a new club (isNew) or the current one.
  void InputInfo(bool isNew);
  void importeraClick();
  void raderaallamedlClick();
  void freningen1Click();
  void medlemmar1Click();
  void tvlingar1Click();
  void datasql1Click();
  void kopiera1Click();
  void indexbygg1Click();
  void skapanya1Click();
  // register
  void mnuMedlRegClick();
  void mnuTavlingarClick();
  // visningar
  void medlemslista2Click();
  void klasskontroll2Click();
  void fullanmlningsrapport1Click();
  void mrkestagning2Click();
  void inbjudningar2Click();
  void anmlningar2Click();
  void resultat2Click();
  void resultatbrs2Click();
  // rapporter
  void allauppgifter1Click();
  void viktigauppgifter1Click();
  void etiketter1Click();
  void giromedlemsavgifter1Click();
  void klasskontroll1Click();
  void anmlningsblankett1Click();
  void skapaanmlningsblankett1Click();
  void fanmrapportClick();
  void antalanmlningar1Click();
  void mtagningventuraClick();
  void mtagningutenhClick();
  void anmlningsbrev1Click();
  void inbjudningar1Click();
  void anmlningar1Click();
  void resultat1Click();
  void resventuraClick();
  void resutenhClick();
  void reshtmlClick();
  void statistikanmlningar1Click();
  void etiketter2Click();
  void girotvling1Click();
  void giromedlem1Click();

  // Ends a handler as its command requires.
  void EndCommand(Ends ends);

  QMenuBar* mainwmenu = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QAction* tbmedl = nullptr;
  QAction* tbTavlingar = nullptr;
  QAction* tbanmbrev = nullptr;
  QAction* tbKopiera = nullptr;

  // The check marks of the season items s01..s0 as the menu state last set
  // them (they stay while no season is open).
  std::array<bool, 10> seasonMarks{};

 protected:
  // Closing the main window ends the program, also while other windows of
  // the program (a report view, say) are still open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMainMenu();
  void BuildToolBar();
  // A season item: the season choice, then the message line.
  void SeasonClick(int n);
};

class QIcon;
class QStyle;
// The toolbar's picture of that image-list index.
QIcon ToolButtonPicture(const QStyle& style, int index);

// The message line text of the button "info": record sizes and capacities.
std::string RecordSizesText();
