/*
 * Connects the report writer to a recording dialog and a counting message hook, and builds printer
 * environments for it. The record is shared by the scope object, the factory and each dialog, so a
 * test can still read it after the dialog is gone.
 */
#include "support/FakeRapportDlg.h"

#include "platform/Printers.h"
#include "sharedforms/ERapport.h"


namespace testsupport {

ScopedRapportDoubles::ScopedRapportDoubles() : rec_(std::make_shared<RapportDlgRecord>()) {
  InstallRapportDlgFactory([rec = rec_](QWidget* owner, std::function<void()> onCancel) {
    rec->open = true;
    rec->created += 1;
    rec->owner = owner;
    rec->cancel = std::move(onCancel);
    return std::make_unique<FakeRapportDlg>(rec);
  });
  // The hook holds this object's address, so the destructor has to remove it.
  InstallPrMessageHook([this] {
    ++pumps;
    // The count is raised before the comparison, so cancelAt 1 cancels at the first message.
    // Before a dialog exists, cancel is empty and nothing is pressed.
    if (pumps == cancelAt && rec_->cancel) rec_->cancel();
  });
}

ScopedRapportDoubles::~ScopedRapportDoubles() {
  InstallRapportDlgFactory({});
  InstallPrMessageHook({});
}

TPrinterEnv MakeTestEnv(const TestEnvParams& params) {
  TPrinterEnv env{};
  SetZText(env.Device, platform::kPdfPrinterName);
  MakeFontRec(env.FontB, "Arial", params.sizeB, kFontBold);
  MakeFontRec(env.FontN, "Arial", params.sizeN, kFontBold);
  MakeFontRec(env.FontS, "Arial", params.sizeS, kFontBold);
  env.DevModeValid = 1;
  SetI16(env.DevMode, devmode::PrintQuality, static_cast<std::int16_t>(params.quality));
  SetI16(env.DevMode, devmode::YResolution, static_cast<std::int16_t>(params.quality));
  SetI32(env.PageSetup, pagesetup::StructSize, 128);
  // Units other than 2540 and 1000 leave the flags at 0.
  std::uint32_t flags = 0;
  if (params.units == 2540) flags = pagesetup::kInHundredthsOfMillimeters;
  if (params.units == 1000) flags = pagesetup::kInThousandthsOfInches;
  SetI32(env.PageSetup, pagesetup::Flags, static_cast<std::int32_t>(flags));
  SetPageSetupMargins(env, {params.left, params.top, params.right, params.bottom});
  env.Kolumner = params.columns;
  return env;
}

}  // namespace testsupport
