// The common frame of the printed reports.
//
// A report routine lets the user pick members, starts a print job with the
// current print setting, prints a heading, the picked items and a closing
// line with the closing pictures, and ends the job. ReportRun holds what a
// report has set up and undoes it on every way out, also when an error is
// raised while the report prints: it ends a job still running, closes the
// progress windows it opened, frees the pick list and then puts the club's
// filter and sort settings back when it set them aside.
//
// Member pick lists are made through a replaceable factory, so tests can
// hand a report a list of their own without running the pick dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QWidget;
#include "sharedforms/EPick.h"

// The options of a member pick list: order by the club's sort order (and
// ask for it first), apply the club's member filter (and ask for it first),
// put the member number in front of every line.
struct MedlPickOptions {
  bool sorter = false;
  bool sforce = false;
  bool filter = false;
  bool fforce = false;
  bool nrforce = false;
};

// Builds a member pick list and runs its dialog. The result may be null
// (nothing to pick from); once the dialog is confirmed the list holds only
// the picked members, and GetPickData(i) reads the i-th into Buf::MedlRec.
using MedlPickFactory = std::function<std::unique_ptr<TEPick>(
    QWidget* owner, std::string_view title, bool multi, const MedlPickOptions& options)>;
// An empty factory restores the program's own member pick list.
void InstallMedlPickFactory(MedlPickFactory factory);
std::unique_ptr<TEPick> NewMedlPick(QWidget* owner, std::string_view title, bool multi,
                                    const MedlPickOptions& options);

// The title of the member pick dialog, "Välj medlem(mar)".
std::string MedlPickTitle();

// The message line's text of a member report that finds nobody to print.
std::string NoMembersText();

// Whether a pick list ended with nothing to print: none offered (nobody
// passed the filter, an empty file, no list at all) or confirmed with none
// picked. A list the user cancelled, in its own dialog or in the filter or
// sort dialog before it, did not end empty: the user chose to stop.
bool PickEndedEmpty(const TEPick* pick);

// Every report's rule for an empty pick list or selection: when it ended
// empty, the message line says so with the report's text and the result is
// true; the report then prints nothing.
bool SayWhenNothingPicked(const TEPick* pick, std::string_view text);
// The same for a selection a report made itself (count of what it found).
bool SayWhenNothingSelected(int count, std::string_view text);

class ReportRun {
 public:
  explicit ReportRun(QWidget* owner) : owner_(owner) {}
  ~ReportRun();
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  QWidget* Owner() const { return owner_; }

  // Sets the club's filter and sort settings aside (mode as SuspendFilters);
  // they come back when the run ends.
  void SuspendFilters(std::int32_t mode);

  // Builds the member pick list with multiple choice and runs its dialog;
  // true when it was confirmed with at least one member picked. Otherwise
  // the list is freed at once, and when it ended empty the message line
  // says so (nothingText, NoMembersText() by default).
  bool PickMembers(const MedlPickOptions& options, std::string_view nothingText = {});
  TEPick& Pick() { return *pick_; }
  // The number of picked items.
  int Total() const;
  // Frees the pick list and puts the filter and sort settings back now,
  // for a report that prints on after its members are done.
  void RestoreFilters();

  // Starts a print job with the current print setting; false when it could
  // not start (the report writer has said why).
  bool StartJob(std::string_view title);
  // Ends the job this run started, with its last footer; without one,
  // nothing happens.
  void EndJob();
  bool JobRunning() const { return job_; }

  // A progress window owned by the run; closed by CloseProgress or at the
  // end of the run.
  void OpenProgress(bool cancel, int lines, std::string_view caption);
  void CloseProgress();

 private:
  QWidget* owner_;
  std::unique_ptr<TEPick> pick_;
  bool suspended_ = false;
  bool job_ = false;
  int jobFontDepth_ = 0;  // the writer's font depth when the job began
  int counters_ = 0;
};

// The member in Buf::MedlRec as "first name last name".
std::string MedlName();

// The current year as four characters of the date text, read after a
// refresh of the date text (it may date from the program's start).
std::string CurrentYearText();

// The longest start of text that, written at the pen, ends at least blanks
// blank widths before column col (as PrGotoCol places it), so that what is
// written there does not run into it.
std::string FitBeforeColumn(std::string_view text, int col, int blanks);

// The closing line of a report (room for one line asked first) and the
// closing pictures of the print setting.
void PrintReportFooter(std::string_view line);

// The loop over the picked items: position p from 0 while the pick list
// gives a record; for each one read the count goes up, the dialog shows the
// position against the total and the member's name, and printItem prints
// the member in Buf::MedlRec. Stops after the item at which the job was
// cancelled. Returns the count of items printed.
int PrintPickedMembers(TEPick& pick, int total, const std::function<void()>& printItem);
