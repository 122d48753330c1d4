// Checks that a window shows its texts whole and its controls apart: every
// visible label, button, check box, radio button, group box title, tab,
// combo box item and status panel has room for its text, no visible control
// sticks out of its parent, and no two visible sibling controls overlap.
// Used on windows shown offscreen.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace testsupport {

struct TextFitOptions {
  // Object names of controls that may lie under their siblings: background
  // pictures that fill the window, and bevels, the sunken frames drawn
  // around a group of controls.
  std::vector<std::string> backgrounds{"Image1", "Bevel1"};
  // Object names of panel bars whose panels after the first may show their
  // texts shortened with "…" (the message history).
  std::vector<std::string> historyBars{"emainstatusbar1"};
  // Object names of line edits that show a path, which may be longer than
  // the edit and then scrolls.
  std::vector<std::string> pathEdits;
};

// One line per problem found; empty when the window is fine.
std::vector<std::string> TextFitProblems(QWidget& window, const TextFitOptions& options = {});

}  // namespace testsupport
