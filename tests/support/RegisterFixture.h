// A private data folder with one club opened as the current club, for the
// member and competition registers: the engine and the data started as the
// main window starts them, a scripted user installed, members and
// competitions made through the data layer.
#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "support/UiScript.h"

class RegisterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores a member through the data layer (Windows-1252 texts); returns
  // its record number.
  static std::int32_t AddMember(const std::string& lastname, const std::string& firstname,
                                const std::string& aktiv = "", const std::string& persnr = "");
  // Chooses season n of the current club, creating its files when missing.
  static bool ChooseSeason(int n);

  QTemporaryDir dir_;
  std::string folder_;
  UiScript script_;
};
