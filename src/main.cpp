// The program block lives in clubforms; main() only hands over to it.
int MedlvemoMain(int argc, char** argv);

int main(int argc, char** argv) { return MedlvemoMain(argc, argv); }
