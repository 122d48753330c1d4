// A fresh home folder for tests of the configuration file: HOME and
// XDG_CONFIG_HOME point into a temporary folder, this program's identity is
// set, two fake laser printers ("Laser1", the default, and "Kontor") stand
// in for the system's, and the current folder, the environment and the
// printers are put back when the scope ends.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "support/FakePrinters.h"

namespace testsupport {

class KonfigHome {
 public:
  KonfigHome();
  ~KonfigHome();
  KonfigHome(const KonfigHome&) = delete;
  KonfigHome& operator=(const KonfigHome&) = delete;

  QString Path() const { return home_.path(); }
  // The configuration file of this program in the home folder.
  QString ConfigFile() const { return home_.path() + "/config/MedlVW64/MedlVW64.P64"; }

 private:
  QTemporaryDir home_;
  std::string oldHome_, oldConfig_, oldCwd_;
  std::unique_ptr<ScopedFakePrinters> printers_;
};

}  // namespace testsupport
