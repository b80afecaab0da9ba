#pragma once
// The "Info" box as a screen reader sees it: every element that shows a hint in the
// status strip describes itself with that hint, the OK button reads "OK", the strip
// reads the hint it shows, the emblem and the text window have names. The sliding
// cover and the scrolling text only move and repaint: they tell a screen reader
// nothing while they move.

namespace brevando::informazioni {

class TAboutBox;

void RendiAccessibile(TAboutBox& box);

}  // namespace brevando::informazioni
