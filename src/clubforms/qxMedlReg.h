// The member register: the register list form over the current club's
// member file, with the member dialog as its edit dialog.
//
// Lines read "surname.......... firstname... class   " (20, 12 and 8
// characters); adding is refused at the member limit; the member routines
// of the data layer read, write, key and delete, and leave their notices on
// the message line, which the form shows in its status bar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"
#include "sharedforms/ERegForm.h"

class QWidget;

class TqxMedlRegForm : public TERegFormDlg {
  Q_OBJECT
 public:
  explicit TqxMedlRegForm(QWidget* owner);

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

// The list line of a member (Windows-1252).
std::string MedlRegLine(const MedlRec& medl);

// The command "register > medlemmar": shows the member register when the
// current club's member file is open, else does nothing.
void ShowMedlRegister(QWidget* owner);
