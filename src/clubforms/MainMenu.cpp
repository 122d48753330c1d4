// The main menu "mainwmenu" and the toolbar of the main window.
#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "clubforms/MainForm.h"
#include "platform/CodePage.h"

namespace {

// Takes a UTF-8 literal through Windows-1252 and on to a QString, so captions and hints have to
// keep to characters that Windows-1252 has.
QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

using Handler = void (TMainForm::*)();

// One row of the menu: an item with its handler, a submenu (no handler,
// isMenu) or a separator (caption "-"). parent "" is the menu bar.
struct MenuRow {
  // Name of a submenu row that has to stand earlier in the table, because BuildMainMenu looks it
  // up among the menus it has already made.
  const char* parent;
  // Becomes the object name. MainState.cpp asks the form for items by these same strings and skips
  // a name that finds nothing, so a row renamed here has to be renamed in the lists there as well.
  const char* name;
  // UTF-8 text; a single & makes the next letter the keyboard shortcut, as in &ny. The value -
  // means a separator only when isMenu is false.
  const char* caption;
  // Called without a null test when the item is triggered, so a row that is neither submenu nor
  // separator must name a handler.
  Handler handler;
  bool isMenu = false;
};

constexpr bool kMenu = true;

// Row order is the order on screen and also the build order: arkiv1 comes before select, and
// select before v00, since a parent has to exist when its children are added. The rows with an
// empty parent are submenus; an item or separator there would have no menu to go into, as both are
// added through the parent pointer.
const MenuRow kMenuRows[] = {
    {"", "arkiv1", "arkiv", nullptr, kMenu},
    {"arkiv1", "select", "välj", nullptr, kMenu},
    {"select", "v00", "00", &TMainForm::v00Click},
    {"select", "v01", "01", &TMainForm::v01Click},
    {"select", "v02", "02", &TMainForm::v02Click},
    {"select", "v03", "03", &TMainForm::v03Click},
    {"select", "v04", "04", &TMainForm::v04Click},
    {"select", "v05", "05", &TMainForm::v05Click},
    {"select", "v06", "06", &TMainForm::v06Click},
    {"select", "v07", "07", &TMainForm::v07Click},
    {"arkiv1", "ssong1", "säsong", nullptr, kMenu},
    {"ssong1", "s01", "1", &TMainForm::s01Click},
    {"ssong1", "s02", "2", &TMainForm::s02Click},
    {"ssong1", "s03", "3", &TMainForm::s03Click},
    {"ssong1", "s04", "4", &TMainForm::s04Click},
    {"ssong1", "s05", "5", &TMainForm::s05Click},
    {"ssong1", "s06", "6", &TMainForm::s06Click},
    {"ssong1", "s07", "7", &TMainForm::s07Click},
    {"ssong1", "s08", "8", &TMainForm::s08Click},
    {"ssong1", "s09", "9", &TMainForm::s09Click},
    {"ssong1", "s0", "0", &TMainForm::s0Click},
    {"arkiv1", "new", "&ny", &TMainForm::newClick},
    {"arkiv1", "change", "&ändra", &TMainForm::changeClick},
    {"arkiv1", "delete", "&radera", nullptr, kMenu},
    {"delete", "r00", "00", &TMainForm::r00Click},
    {"delete", "r01", "01", &TMainForm::r01Click},
    {"delete", "r02", "02", &TMainForm::r02Click},
    {"delete", "r03", "03", &TMainForm::r03Click},
    {"delete", "r04", "04", &TMainForm::r04Click},
    {"delete", "r05", "05", &TMainForm::r05Click},
    {"delete", "r06", "06", &TMainForm::r06Click},
    {"delete", "r07", "07", &TMainForm::r07Click},
    {"arkiv1", "N1", "-", nullptr},
    {"arkiv1", "importera1", "importera", nullptr, kMenu},
    {"importera1", "importera", "&importera", &TMainForm::importeraClick},
    {"importera1", "raderaallamedl", "&radera alla medlemmar", &TMainForm::raderaallamedlClick},
    {"arkiv1", "exportera1", "exportera", nullptr, kMenu},
    {"exportera1", "freningen1", "föreningen", &TMainForm::freningen1Click},
    {"exportera1", "medlemmar1", "medlemmar", &TMainForm::medlemmar1Click},
    {"exportera1", "tvlingar1", "tävlingar", &TMainForm::tvlingar1Click},
    {"exportera1", "N2", "-", nullptr},
    {"exportera1", "datasql1", "data.sql", &TMainForm::datasql1Click},
    {"arkiv1", "filvrd1", "filvård", nullptr, kMenu},
    {"filvrd1", "kopiera1", "säkerhetskopiera", &TMainForm::kopiera1Click},
    {"filvrd1", "indexbygg1", "indexbygg", &TMainForm::indexbygg1Click},
    {"filvrd1", "N3", "-", nullptr},
    {"filvrd1", "skapanya1", "skapa nya", &TMainForm::skapanya1Click},
    {"arkiv1", "N4", "-", nullptr},
    {"arkiv1", "avsluta", "avsluta", &TMainForm::avslutaClick},

    {"", "register1", "register", nullptr, kMenu},
    {"register1", "mnuMedlReg", "medlemmar", &TMainForm::mnuMedlRegClick},
    {"register1", "mnuTavlingar", "tävlingar", &TMainForm::mnuTavlingarClick},

    {"", "visningar", "visningar", nullptr, kMenu},
    {"visningar", "vismedlemmar", "medlemmar ", nullptr, kMenu},
    {"vismedlemmar", "medlemslista2", "medlemslista", &TMainForm::medlemslista2Click},
    {"vismedlemmar", "klasskontroll2", "klasskontroll", &TMainForm::klasskontroll2Click},
    {"vismedlemmar", "fullanmlningsrapport1", "anmälningsrapport", &TMainForm::fullanmlningsrapport1Click},
    {"vismedlemmar", "mrkestagning2", "märkestagning", &TMainForm::mrkestagning2Click},
    {"visningar", "vistavlingar", "tävlingar", nullptr, kMenu},
    {"vistavlingar", "inbjudningar2", "inbjudningar", &TMainForm::inbjudningar2Click},
    {"vistavlingar", "anmlningar2", "anmälningar", &TMainForm::anmlningar2Click},
    {"vistavlingar", "resultat2", "resultat", &TMainForm::resultat2Click},
    {"vistavlingar", "N5", "-", nullptr},
    {"vistavlingar", "resultatbrs2", "resultatbörs", &TMainForm::resultatbrs2Click},

    {"", "rapporter1", "rapporter", nullptr, kMenu},
    {"rapporter1", "rapmedlemmar", "medlemmar ", nullptr, kMenu},
    {"rapmedlemmar", "medlemslista1", "medlemslista", nullptr, kMenu},
    {"medlemslista1", "allauppgifter1", "alla uppgifter", &TMainForm::allauppgifter1Click},
    {"medlemslista1", "viktigauppgifter1", "viktiga uppgifter", &TMainForm::viktigauppgifter1Click},
    {"rapmedlemmar", "etiketter1", "etiketter", &TMainForm::etiketter1Click},
    {"rapmedlemmar", "giromedlemsavgifter1", "giro medlemsavgifter", &TMainForm::giromedlemsavgifter1Click},
    {"rapmedlemmar", "N6", "-", nullptr},
    {"rapmedlemmar", "klasskontroll1", "klasskontroll", &TMainForm::klasskontroll1Click},
    {"rapmedlemmar", "anmlningsblankett1", "anmälningsblankett", &TMainForm::anmlningsblankett1Click},
    {"rapmedlemmar", "skapaanmlningsblankett1", "skapa anmälningsblankett",
     &TMainForm::skapaanmlningsblankett1Click},
    {"rapmedlemmar", "N7", "-", nullptr},
    {"rapmedlemmar", "fanmrapport", "full anmälningsrapport", &TMainForm::fanmrapportClick},
    {"rapmedlemmar", "antalanmlningar1", "antal anmälningar", &TMainForm::antalanmlningar1Click},
    {"rapmedlemmar", "mrkestagning1", "märkestagning", nullptr, kMenu},
    {"mrkestagning1", "mtagningventura", "venturaformat", &TMainForm::mtagningventuraClick},
    {"mrkestagning1", "mtagningutenh", "utskriftsenhet", &TMainForm::mtagningutenhClick},
    {"rapporter1", "raptavlingar", "tävlingar", nullptr, kMenu},
    {"raptavlingar", "anmlningsbrev1", "anmälningsbrev", &TMainForm::anmlningsbrev1Click},
    {"raptavlingar", "N8", "-", nullptr},
    {"raptavlingar", "inbjudningar1", "inbjudningar", &TMainForm::inbjudningar1Click},
    {"raptavlingar", "anmlningar1", "anmälningar", &TMainForm::anmlningar1Click},
    {"raptavlingar", "resultat1", "resultat", &TMainForm::resultat1Click},
    {"raptavlingar", "resultatbrs1", "resultatbörs", nullptr, kMenu},
    {"resultatbrs1", "resventura", "venturaformat", &TMainForm::resventuraClick},
    {"resultatbrs1", "resutenh", "utskriftsenhet", &TMainForm::resutenhClick},
    {"resultatbrs1", "reshtml", "htmlformat", &TMainForm::reshtmlClick},
    {"raptavlingar", "N16", "-", nullptr},
    {"raptavlingar", "statistikanmlningar1", "statistik anmälningar", &TMainForm::statistikanmlningar1Click},
    {"raptavlingar", "N17", "-", nullptr},
    {"raptavlingar", "etiketter2", "etiketter", &TMainForm::etiketter2Click},
    {"raptavlingar", "girotvling1", "giro tävling", &TMainForm::girotvling1Click},
    {"raptavlingar", "giromedlem1", "giro medlem", &TMainForm::giromedlem1Click},
};

}  // namespace

// Builds the menus in one pass over kMenuRows. For v00 it looks up the menu select, adds an item
// with the caption 00, puts it in the radio group of select and connects it to v00Click.
void TMainForm::BuildMainMenu() {
  mainwmenu = menuBar();
  mainwmenu->setObjectName("mainwmenu");
  std::map<std::string, QMenu*> menus;
  std::map<std::string, QActionGroup*> radioGroups;
  for (const MenuRow& row : kMenuRows) {
    const std::string parentName = row.parent;
    // at throws std::out_of_range when the parent's row comes later or its name is misspelt, so a
    // wrong table stops here instead of losing the item.
    QMenu* parent = parentName.empty() ? nullptr : menus.at(parentName);
    const QString caption = U(row.caption);
    if (row.isMenu) {
      QMenu* menu = parent ? parent->addMenu(caption) : mainwmenu->addMenu(caption);
      menu->setObjectName(row.name);
      // The entry that opens a submenu is a QAction of its own. It gets the same name because the
      // state lists hold submenus too, such as ssong1 and rapporter1, and disable them as actions,
      // which shuts off the whole branch.
      menu->menuAction()->setObjectName(row.name);
      menus[row.name] = menu;
      continue;
    }
    if (std::string_view(row.caption) == "-") {
      parent->addSeparator()->setObjectName(row.name);
      continue;
    }
    QAction* action = parent->addAction(caption);
    action->setObjectName(row.name);
    if (parentName == "select" || parentName == "delete" || parentName == "ssong1") {
      // The club and season items are radio items of one group per menu;
      // no item is checked while no club or season is open.
      QActionGroup*& group = radioGroups[parentName];
      // group refers to the map's own slot, which operator[] creates as null. The first item of
      // select fills it and the seven after it find that group; delete and ssong1 get theirs in
      // the same way.
      if (!group) {
        group = new QActionGroup(this);
        // Allows one checked item or none. It also lets a click on the checked item uncheck it, so
        // SeasonClick has to set the marks again even when the season stays the same.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      }
      action->setCheckable(true);
      group->addAction(action);
    }
    // A copy for the lambda to hold by value. The lambda also drops the checked flag that
    // triggered sends, as the handlers take no argument.
    const Handler handler = row.handler;
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  }
}

// Adds separators and buttons from left to right in the order of the calls below. The buttons run
// the same handlers as menu items do, so a change to such a handler affects both.
void TMainForm::BuildToolBar() {
  ToolBar1 = addToolBar(U("verktyg"));
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QFont f(QStringLiteral("Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(13);
  f.setBold(true);
  ToolBar1->setFont(f);
  auto separator = [this](const char* name) { ToolBar1->addSeparator()->setObjectName(name); };
  auto button = [this](const char* name, const char* hint, Handler handler) {
    QAction* a = ToolBar1->addAction(QString());
    a->setObjectName(name);
    a->setToolTip(U(hint));
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    // The toolbar makes the QToolButton itself when the action is added, so it can only be fetched
    // afterwards. The minimum width keeps a button with empty text from shrinking below 62 pixels.
    if (auto* b = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(a))) b->setMinimumWidth(62);
    return a;
  };
  separator("ToolButton1");
  tbmedl = button("tbmedl", "medlemsregister", &TMainForm::mnuMedlRegClick);
  tbTavlingar = button("tbTavlingar", "tävlingsregister", &TMainForm::mnuTavlingarClick);
  separator("ToolButton4");
  // Shares its handler with the menu item anmlningsbrev1; both names stand in kNoMembersItems, so
  // they are enabled and disabled together.
  tbanmbrev = button("tbanmbrev", "anmälningsbrev/rapport", &TMainForm::anmlningsbrev1Click);
  separator("ToolButton2");
  tbKopiera = button("tbKopiera", "säkerhetskopia", &TMainForm::kopiera1Click);
}

// The toolbar's pictures, by their index in the image list.
QIcon ToolButtonPicture(const QStyle& style, int index) {
  // An index without a case gives a null QIcon, which Qt shows as no picture.
  switch (index) {
    case 6: return style.standardIcon(QStyle::SP_FileDialogDetailedView);
    case 8: return style.standardIcon(QStyle::SP_DirHomeIcon);
    case 10: return style.standardIcon(QStyle::SP_FileIcon);
    case 11: return style.standardIcon(QStyle::SP_DialogSaveButton);
    default: return QIcon();
  }
}
