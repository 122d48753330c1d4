// A club to export and import: the report fixture's club with its club
// record filled, members with awkward texts, and competitions of season 1
// with entries and team rows; helpers to export through the save dialog,
// to write import files and to import them through the several-files
// chooser into the current or a fresh data folder.
#pragma once

#include "ReportFixture.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "clubdata/QXDefs.h"

class ExchangeTest : public ReportTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path of a file in the exchange folder.
  std::string Out(const std::string& name) const;
  // Runs an export answering its save dialog with Out(name).
  std::string ExportTo(const std::string& name, void (*exporter)(QWidget*));
  // The lines of a file (CR LF ends).
  static std::vector<std::string> Lines(const std::string& path);
  static std::string Bytes(const std::string& path);
  // Writes lines (Windows-1252) ended by CR LF into the exchange folder.
  void WriteFile(const std::string& name, const std::vector<std::string>& lines);
  // Imports the files (name, expected type code) through the chooser.
  void Import(const std::vector<UiScript::ChosenFile>& files);
  // Leaves the club's data folder for an empty one with a new club file and
  // no club.
  void FreshDataFolder();

  // The fixture club of the round trip: club record, members and
  // competitions; returns the member record numbers.
  void BuildClub();
  // Competition of the current season with this date key (its teams in
  // Buf::LagRec); false when there is none.
  static bool ReadCompetition(const std::string& key);
  // The log list's lines.
  std::vector<std::string> Log() { return canvas.Log().Texts(); }
  bool Logged(const std::string& part);

  QTemporaryDir out_;
  QTemporaryDir fresh_;
};
