// The giro register: the register list form over one giro file, editing
// its forms in the giro dialog of the register's kind.
//
// Lines read "TillG padded with '.' to 16, a blank, Mottagare[_Lnr]". Adding
// is refused at 199 forms and starts from an empty form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "girolabels/GiroFile.h"
#include "sharedforms/ERegForm.h"

class TEGiroRegForm : public TERegFormDlg {
  Q_OBJECT
 public:
  explicit TEGiroRegForm(QWidget* owner);

  std::string FormRegStr() override;
  std::string FormPrintStr() override;
  bool CheckBeforeAdding() override;
  void DoTheDialog(bool add, int ix, std::int32_t rec) override;
  void FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                  bool& FileEnd) override;
  void PutRecSelect(std::int32_t dRec) override;
  void AddRecSelect(bool recs, std::int32_t& dRec) override;
  void DelRecSelect(FixtRtnTypes delRtn, std::string_view sStri, std::int32_t dRec, bool recs) override;

  Tgirotyp kind = Tgirotyp::plusgiro;
};

// The list line of a form.
std::string GiroRegLine(const TGiroRec& r);

// The registers menu's plusgiro, postgiro and bankgiro items.
void ShowGiroRegister(Tgirotyp kind, QWidget* owner);
