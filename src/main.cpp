// The program block lives in clubforms; main() only hands over to it.
#include "clubforms/Medlvemo.h"

int main(int argc, char** argv) { return MedlvemoMain(argc, argv); }
