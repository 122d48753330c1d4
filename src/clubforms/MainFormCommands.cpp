// The main window's command handlers. Each runs its command's routine and
// ends as that command requires; a command whose routine is not yet part of
// the program says so on the message line and changes nothing.
#include "clubforms/MainForm.h"

using Ends = TMainForm::Ends;

// arkiv > välj, radera, säsong, ny, ändra
void TMainForm::v00Click() { NotBuilt(Ends::State); }
void TMainForm::v01Click() { NotBuilt(Ends::State); }
void TMainForm::v02Click() { NotBuilt(Ends::State); }
void TMainForm::v03Click() { NotBuilt(Ends::State); }
void TMainForm::v04Click() { NotBuilt(Ends::State); }
void TMainForm::v05Click() { NotBuilt(Ends::State); }
void TMainForm::v06Click() { NotBuilt(Ends::State); }
void TMainForm::v07Click() { NotBuilt(Ends::State); }
void TMainForm::r00Click() { NotBuilt(Ends::State); }
void TMainForm::r01Click() { NotBuilt(Ends::State); }
void TMainForm::r02Click() { NotBuilt(Ends::State); }
void TMainForm::r03Click() { NotBuilt(Ends::State); }
void TMainForm::r04Click() { NotBuilt(Ends::State); }
void TMainForm::r05Click() { NotBuilt(Ends::State); }
void TMainForm::r06Click() { NotBuilt(Ends::State); }
void TMainForm::r07Click() { NotBuilt(Ends::State); }
void TMainForm::s01Click() { NotBuilt(Ends::Line); }
void TMainForm::s02Click() { NotBuilt(Ends::Line); }
void TMainForm::s03Click() { NotBuilt(Ends::Line); }
void TMainForm::s04Click() { NotBuilt(Ends::Line); }
void TMainForm::s05Click() { NotBuilt(Ends::Line); }
void TMainForm::s06Click() { NotBuilt(Ends::Line); }
void TMainForm::s07Click() { NotBuilt(Ends::Line); }
void TMainForm::s08Click() { NotBuilt(Ends::Line); }
void TMainForm::s09Click() { NotBuilt(Ends::Line); }
void TMainForm::s0Click() { NotBuilt(Ends::Line); }
void TMainForm::newClick() { NotBuilt(Ends::State); }
void TMainForm::changeClick() { NotBuilt(Ends::State); }

// arkiv > importera, exportera, filvård
void TMainForm::importeraClick() { NotBuilt(Ends::State); }        // ImportFile
void TMainForm::raderaallamedlClick() { NotBuilt(Ends::State); }   // NewMedlFiles
void TMainForm::freningen1Click() { NotBuilt(Ends::Line); }        // ExportBas
void TMainForm::medlemmar1Click() { NotBuilt(Ends::Line); }        // ExportPersoner
void TMainForm::tvlingar1Click() { NotBuilt(Ends::Line); }         // ExportTavlingar
void TMainForm::datasql1Click() { NotBuilt(Ends::Line); }          // ExportDataSql
void TMainForm::kopiera1Click() { NotBuilt(Ends::Line); }          // BackupDataFiles
void TMainForm::indexbygg1Click() { NotBuilt(Ends::Line); }        // RebuildIndexes
// Creates new data files: asks first when data files exist, then closes
// the club and replaces them (CreateClubFile); the menu state in any case.
void TMainForm::skapanya1Click() { NotBuilt(Ends::State); }

// register
void TMainForm::mnuMedlRegClick() { NotBuilt(Ends::State); }       // ShowMedlRegister
void TMainForm::mnuTavlingarClick() { NotBuilt(Ends::State); }     // ShowTvlRegister

// visningar
void TMainForm::medlemslista2Click() { NotBuilt(Ends::Line); }          // ShowMedlLista
void TMainForm::klasskontroll2Click() { NotBuilt(Ends::Line); }         // ShowKlasskontroll
void TMainForm::fullanmlningsrapport1Click() { NotBuilt(Ends::Line); }  // ShowAnmRapport
void TMainForm::mrkestagning2Click() { NotBuilt(Ends::Line); }          // ShowMarkestagning
void TMainForm::inbjudningar2Click() { NotBuilt(Ends::Line); }          // ShowTvlLista 0
void TMainForm::anmlningar2Click() { NotBuilt(Ends::Line); }            // ShowTvlLista 1
void TMainForm::resultat2Click() { NotBuilt(Ends::Line); }              // ShowTvlLista 2
void TMainForm::resultatbrs2Click() { NotBuilt(Ends::Line); }           // ShowResultatbors

// rapporter
void TMainForm::allauppgifter1Click() { NotBuilt(Ends::Line); }          // PrintMedlLista 1
void TMainForm::viktigauppgifter1Click() { NotBuilt(Ends::Line); }       // PrintMedlLista 2
void TMainForm::etiketter1Click() { NotBuilt(Ends::Line); }              // PrintMedlEtiketter
void TMainForm::giromedlemsavgifter1Click() { NotBuilt(Ends::Line); }    // PrintMedlAvgGiro
void TMainForm::klasskontroll1Click() { NotBuilt(Ends::Line); }          // PrintKlasskontroll
void TMainForm::anmlningsblankett1Click() { NotBuilt(Ends::Line); }      // PrintAnmBlankett
void TMainForm::skapaanmlningsblankett1Click() { NotBuilt(Ends::Line); } // RenumberMedlLnr
void TMainForm::fanmrapportClick() { NotBuilt(Ends::Line); }             // PrintAnmRapport 1
void TMainForm::antalanmlningar1Click() { NotBuilt(Ends::Line); }        // PrintAnmRapport 3
void TMainForm::mtagningventuraClick() { NotBuilt(Ends::Line); }         // ExportMarkestagningVentura
void TMainForm::mtagningutenhClick() { NotBuilt(Ends::Line); }           // PrintMarkestagning
void TMainForm::anmlningsbrev1Click() { NotBuilt(Ends::Line); }          // PrintAnmBrev
void TMainForm::inbjudningar1Click() { NotBuilt(Ends::Line); }           // PrintTvlLista 0
void TMainForm::anmlningar1Click() { NotBuilt(Ends::Line); }             // PrintTvlLista 1
void TMainForm::resultat1Click() { NotBuilt(Ends::Line); }               // PrintTvlLista 2
void TMainForm::resventuraClick() { NotBuilt(Ends::Line); }              // ExportResultatborsVentura
void TMainForm::resutenhClick() { NotBuilt(Ends::Line); }                // PrintResultatbors
void TMainForm::reshtmlClick() { NotBuilt(Ends::Line); }                 // ExportResultatborsHtml
void TMainForm::statistikanmlningar1Click() { NotBuilt(Ends::Line); }    // PrintAnmRapport 0
void TMainForm::etiketter2Click() { NotBuilt(Ends::Line); }              // PrintAnmMedlEtiketter
void TMainForm::girotvling1Click() { NotBuilt(Ends::Line); }             // PrintTvlGiro
void TMainForm::giromedlem1Click() { NotBuilt(Ends::Line); }             // PrintMedlTvlGiro
