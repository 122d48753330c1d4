// The competition register: the register list form over the current
// season's competition file, with the competition dialog as its edit
// dialog.
//
// Lines read "date, X when the competition has entries, name.......
// organiser...." (the name and organiser dot-padded to 20). Adding is
// refused at the season's limit; deleting a competition with entries asks
// first, and takes its entries out of the season's entry counters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"
#include "sharedforms/ERegForm.h"

class QWidget;

class TqxTvlRegForm : public TERegFormDlg {
  Q_OBJECT
 public:
  explicit TqxTvlRegForm(QWidget* owner);

  std::string FormRegStr() override;
  bool CheckBeforeAdding() override;
  bool CheckBeforeDeleting() override;
  void DoTheDialog(bool add, int ix, std::int32_t rec) override;
  void FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                  bool& FileEnd) override;
  void PutRecSelect(std::int32_t dRec) override;
  void AddRecSelect(bool recs, std::int32_t& dRec) override;
  void DelRecSelect(FixtRtnTypes delRtn, std::string_view sStri, std::int32_t dRec, bool recs) override;
};

// The list line of a competition (Windows-1252); hasEntries gives the "X ".
std::string TvlRegLine(const AnmRec& anm, bool hasEntries);

// The command "register > tävlingar": shows the competition register when
// the current season's competition and team files are open, else nothing.
void ShowTvlRegister(QWidget* owner);
