#include "reports/QxVisaFrame.h"

#include <charconv>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMedlLookup.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/OvkTypes.h"

std::string ViewCaption(std::string_view title) {
  UpdateNowStr();
  std::string caption = ProgramId.str() + ": " + std::string(title) + ": " + Buf::InfoRec.Klubb.str() + " " +
                        DateTimeStr(18);
  if (caption.size() > 255) caption.resize(255);
  return caption;
}

void ViewRefused(std::string_view text) {
  MyMsg = text;
  ErrorMsg(1);
}

std::int32_t ViewYear() {
  UpdateNowStr();
  const std::string year = DateTimeStr(17).substr(0, 4);
  int value = 0;
  std::from_chars(year.data(), year.data() + year.size(), value);
  return value - 1900;
}

const TViewMember& TViewLookup::Find(std::int32_t comp, int slot, const persanmRec& entry) {
  const auto key = std::make_pair(comp, slot);
  if (const auto it = found_.find(key); it != found_.end()) return it->second;
  // The lookup reads into the member buffer; the view's own member stays.
  const MedlRec saved = Buf::MedlRec;
  TViewMember m;
  m.rec = FindEntryMedl(entry);
  m.firstname = Buf::MedlRec.firstname.str();
  m.lastname = Buf::MedlRec.lastname.str();
  Buf::MedlRec = saved;
  return found_.emplace(key, std::move(m)).first->second;
}

bool TViewLookup::Belongs(std::int32_t comp, int slot, const persanmRec& entry, std::int32_t rec,
                          std::string_view firstname, std::string_view lastname) {
  if (entry.prec <= 0 || rec <= 0) return false;
  if (UpperStr(entry.firstname.view()) != UpperStr(firstname) ||
      UpperStr(entry.lastname.view()) != UpperStr(lastname))
    return false;
  if (entry.prec == rec) return true;
  return Find(comp, slot, entry).rec == rec;
}
