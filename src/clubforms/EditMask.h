// Edit masks of the entry grid's cell editors, written the way the grid's
// column table gives them: a mask, ";", whether the literal characters are
// kept in the text (1) or not (0), ";", the blank character, for example
// "000:00;1; ". TranslateEditMask turns that form into the mask a Qt line
// edit takes; this is the only place that knows both notations.
//
// Mask characters: 0 digit (required), 9 digit, # digit or sign, L letter
// (required), l letter, A letter or digit (required), a letter or digit,
// C any character (required), c any character, : the time separator, / the
// date separator ("-" here), _ a blank, > upper case, < lower case, <> no
// case change, ! (trimming, without meaning here), \ the next character
// as it is. Everything else is a literal character.
//
// Required places are translated as places that may be filled: a cell is
// never held open for a left-out digit, which reads as nothing, as in the
// typed-time rule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QString;

struct TEditMask {
  std::string qtMask;       // for QLineEdit::setInputMask, blank included
  bool keepLiterals = true;  // literal characters stay in the text
  char blank = '_';
  // For each place of the edit's text: its mask character (as translated)
  // and whether it is a literal.
  std::vector<char> places;
  std::vector<bool> literal;

  bool empty() const { return places.empty(); }
};

// The translated mask; an empty mask text gives an empty TEditMask.
TEditMask TranslateEditMask(std::string_view mask);

// Whether text (Windows-1252) can stand in an editor with this mask
// without a character being dropped or moved: every character takes its
// place (a literal only its own place), and it is no longer than the mask.
bool TextFitsMask(const TEditMask& mask, std::string_view text);

// Sets the mask on the edit (an empty mask clears it).
void ApplyEditMask(QLineEdit& edit, const TEditMask& mask);
// The edit's text as the cell takes it: blanks dropped, literals kept or
// dropped as the mask says.
QString MaskedText(const QLineEdit& edit, const TEditMask& mask);
