// The program block.
#pragma once

// Creates the application object and runs the program; the exit code.
int MedlvemoMain(int argc, char** argv);

// The program block once the application object exists: the single-instance
// test, the splash window, the title, the main window and the message loop.
int RunProgramBlock();
