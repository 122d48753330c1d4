// Window scaling: every window of the program scales itself at creation by
// the window-scale percentage `FormScale`.
#pragma once

#include <cstdint>

class QWidget;

// Window-scale percentage. It starts at 100 so that windows created before
// the main window has computed the scale (the progress window of an early
// file conversion, for example) still get a usable size.
extern std::int16_t FormScale;

// The scale a screen of the given size (in logical pixels) calls for:
// 100 * max(1, m / 3) rounded, m = min(width div 545, height div 312).
std::int16_t ScreenFormScale(int screenWidth, int screenHeight);

// The scale used for this run: the stored scale when it lies in 100..300,
// else the screen's.
std::int16_t ChooseFormScale(int screenWidth, int screenHeight, int storedScale);

// A design value in pixels multiplied by FormScale / 100 and rounded (halves
// to even).
int Scaled(int designValue);
int Scaled(int designValue, int percent);

// Scales a freshly built window by FormScale / 100: its size and minimum
// size, the geometry of children that no layout places, and every font set
// on the window or its children.
void ScaleForm(QWidget& window);
// Only the fonts: the window's own and every size set explicitly on a child.
void ScaleFonts(QWidget& window, int percent);
void ScaleForm(QWidget& window, int percent);
