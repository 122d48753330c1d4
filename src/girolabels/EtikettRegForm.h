// The label register: the register list form over the label file, editing
// labels in the label dialog and printing the selected ones on label sheets.
//
// A label lists by its key, the first line cut to 30. Adding is refused at
// 299 labels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "girolabels/EtikettFile.h"
#include "sharedforms/ERegForm.h"

class TEEtikettRegForm : public TERegFormDlg {
  Q_OBJECT
 public:
  explicit TEEtikettRegForm(QWidget* owner);

  std::string FormRegStr() override;
  bool CheckBeforeAdding() override;
  bool StartPrint() override;
  void StopPrint() override;
  void DoThePrint(int i, int n) override;
  void DoTheDialog(bool add, int ix, std::int32_t rec) override;
  void FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                  bool& FileEnd) override;
  void PutRecSelect(std::int32_t dRec) override;
  void AddRecSelect(bool recs, std::int32_t& dRec) override;
  void DelRecSelect(FixtRtnTypes delRtn, std::string_view sStri, std::int32_t dRec, bool recs) override;
};

// The registers menu's label item.
void ShowEtikettRegister(QWidget* owner);
