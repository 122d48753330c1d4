// Data start-up and shut-down of the club data layer, and making a club
// current.
//
// InitData starts the record file engine, checks the memory for the record
// buffers and fills the key tables of the four kinds of club file; DoneData
// stops the engine and hands the data folder back to the configuration.
// The record buffers themselves (clubdata/QXBuffers.h) have static storage
// and live for the whole run.
//
// Start-up order: the base form's program initialisation, InitData,
// OpenDatabase, ReopenLastClub, record caches reset. Shut-down order:
// CloseMedlFiles, CloseDatabase, DoneData, the base form's program exit.
#pragma once

#include <cstdint>
#include <string_view>

#include "recordfiles/BTBase.h"

// Key tables handed to the engine when a club file set is created: the
// member file has one 30-character key, the competition file one of 18
// characters (duplicates allowed); the club file and the team files have
// no key.
extern KeyDefTable InfoKeyTable;
extern KeyDefTable MedlKeyTable;
extern KeyDefTable AnmKeyTable;
extern KeyDefTable LagKeyTable;

// True when InitData started the record file engine.
extern bool DataIsamStarted;

// The four texts are kept for the program's information only. Ends the
// program with exit code 8 when memory is short; a failed engine start is
// shown and start-up goes on with unusable data.
void InitData(std::string_view year, std::string_view shortName, std::string_view programId,
              std::uint8_t appId);
void DoneData();

// The program id InitData copies.
std::string_view DataProgramId();

// Makes the club kept in the configuration (Konfig.AktKlubb) current again
// when it names a slot of the club file; else no club is current and
// AktKlubb becomes 0.
void ReopenLastClub();
// Makes club n current: closes the open club's files (writing its record
// back), reads club n and opens its member and season files. When club n
// cannot be read (no such live club) no club is current and nothing opens.
void SelectClub(std::int32_t n);
