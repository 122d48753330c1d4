// The program's exit procedures: close routines that units install while
// they hold something open (club files, print jobs, the import/export
// file), so that whatever is still open at program end gets closed.
//
// A registry, not a chain of saved heads: a routine is registered at most
// once, removed by its identity (in any order), and at the end the routines
// still registered run last-in-first-out. A routine is removed before it
// runs, so a close routine that removes itself (as every one does) and a
// routine that installs or removes others while running are both safe.
#pragma once

using ExitProc = void (*)();

// Registers proc as the newest exit procedure; nothing when it already is
// registered (it keeps its place).
void InstallExitProc(ExitProc proc);
// Removes proc; nothing when it is not registered.
void RemoveExitProc(ExitProc proc);
bool ExitProcInstalled(ExitProc proc);
// Runs and removes every registered routine, newest first. Called at the end
// of the program block and before the program ends early (std::exit).
void RunExitProcs();
