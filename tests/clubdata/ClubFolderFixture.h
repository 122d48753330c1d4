// A private data folder for the club data layer: the configuration points
// at it, every test starts with the engine stopped and the data closed, and
// a scripted user answers (and checks) every message box.
#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "support/FaultFiles.h"
#include "support/FileSetChecker.h"
#include "support/UiScript.h"

class ClubFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Points this program's data folder (AppDataDir[7]) at folder.
  static void UseFolder(const std::string& folder);
  // InitData, OpenDatabase, ReopenLastClub, as the main window starts.
  static void Start();
  // CloseMedlFiles, CloseDatabase, DoneData, as the main window ends.
  static void Stop();
  // A new club with its member file, opened as the current club.
  static std::int32_t AddClub(const std::string& name);
  // Start, a new club file, and the club "Testklubben" opened as the
  // current club; returns its club number.
  static std::int32_t StartTestClub();
  // Chooses season n of the current club, creating its files when missing.
  static bool ChooseSeason(int n);
  // Starts the data and opens club n as the main window does (its stored
  // season, or season when it is 0 or more); true when its member file is
  // open.
  static bool OpenClub(std::int32_t n, int season = -1);
  // Runs run with the nth call of op failing (a full disk), every box
  // answered OK; the files pass through inner. True when a box was shown.
  bool WithFault(FaultFiles::Op op, int nth, const std::function<void()>& run,
                 platform::FileSystem& inner = platform::RealFiles());

  // The file set stem (for example "Anm0103") in the data folder.
  std::string SetPath(const std::string& stem) const { return folder_ + "/" + stem; }
  bool SetExists(const std::string& stem) const;
  FileSetReport Check(const std::string& stem) const { return CheckFileSet(SetPath(stem)); }
  // The stored club name of a club file record as the checker read it.
  static std::string StoredClubName(const std::string& record);
  // Creates an empty set of the given record length (as a leftover file).
  void MakeSet(const std::string& stem, int recLen, int keyLen) const;

  QTemporaryDir dir_;
  std::string folder_;
  UiScript script_;
};
