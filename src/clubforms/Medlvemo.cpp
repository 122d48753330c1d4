// Program block: placeholder until the main window lands.
#include <QApplication>

int MedlvemoMain(int argc, char** argv) {
  QApplication app(argc, argv);
  return 0;
}
