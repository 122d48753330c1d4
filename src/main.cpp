// The program block lives in clubforms, the top layer; main() hands over.
#include "clubforms/Medlvemo.h"

int main(int argc, char** argv) { return MedlvemoMain(argc, argv); }
