// Network mode of the engine: 0 (no sharing) or 2 (file-locking mode for
// file sets shared between workstations).
//
// The program opens every file set exclusively, so the locking procedures of
// mode 2 are never called; the mode is accepted and changes nothing in the
// files. Mode 2 limits the number of workstations to kMaxWorkstations.
#pragma once

#include <cstdint>

namespace isam {

constexpr std::uint8_t kNetNone = 0;
constexpr std::uint8_t kNetLocking = 2;
constexpr int kMaxWorkstations = 50;

// Selects the procedures of the mode; false for a mode other than 0 and 2.
bool SelectNetMode(std::uint8_t mode);
// The mode's exit procedure; succeeds in both modes.
void ExitNetMode();

}  // namespace isam
