// The member pick list: the members of the current club, filtered by the
// club's member filter and ordered by the club's sort order, for lists,
// reports, views and the entry grid to choose from.
//
//   TMedlPick pick;
//   pick.InitM(owner, W("Välj medlem(mar)"), true, sorter, sforce, filter, fforce, nrforce);
//   if (pick.OkExec())
//     for (int i = 0; pick.GetPickData(i) >= 0; ++i) use(Buf::MedlRec);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"
#include "sharedforms/EPick.h"

// The key of a member in the club's sort order (at most 40 bytes): each
// chosen field, by priority, as its sort text padded or cut to its key
// width, inverted (255 - b) when descending. Empty when no field is chosen.
std::string MedlClubSortKey(const MedlRec& medl, const PArray<std::int8_t, 1, 10>& order);
// The line of a member in the club's sort order: the chosen fields' stored
// texts by priority, each padded or cut to its line width and followed by
// a blank; the last name takes lastWidth. Without a chosen field, the plain
// pick line. With nrforce the member number stands in front unless it is
// one of the chosen fields.
std::string MedlClubSortLine(const MedlRec& medl, const PArray<std::int8_t, 1, 10>& order, int lastWidth,
                             bool nrforce);
// The plain pick line: [number] last name, first name.
std::string MedlPickLine(const MedlRec& medl, bool nrforce);

class TMedlPick : public TEPick {
 public:
  // Stores the flags, collects the members and runs the pick dialog.
  void InitM(QWidget* Aowner, std::string_view Aname, bool amulti, bool Asorter, bool Asforce, bool Afilter,
             bool Afforce, bool Anrforce);

  void InitTheListData() override;
  std::string FormPickStr() override;
  // The filter or sort dialog asked before the list was cancelled.
  bool askCancelled = false;
  void FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                  bool& FileEnd) override;

  bool sorter = false;
  bool sforce = false;
  bool filter = false;
  bool fforce = false;
  bool nrforce = false;

 private:
  void ApplyClubSort();
};
