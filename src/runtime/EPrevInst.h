// The single-instance test: the program runs at most once at a time for a
// user. The test takes a per-user lock named "PREVINST:" + the program's
// initial title (the executable's base name) and keeps it for the run.
#pragma once

#include <string>

// The lock's name: "PREVINST:" + the executable's base name.
std::string PrevInstMutexName();

// True when this process holds the program's lock. The first call takes the
// lock (call it at the top of main, before any window exists); a failure to
// take it counts as another instance running.
bool IsFirstInstance();

// Releases the lock (program end; also lets a test start over).
void ReleaseFirstInstance();
