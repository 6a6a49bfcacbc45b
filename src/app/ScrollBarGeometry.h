#pragma once
// The arithmetic of the main window's scroll bar: an up arrow at the top, a down arrow
// at the bottom and a thumb that runs between them, one scroll position per task
// beyond the six shown.

namespace ScrollBarGeometry {

constexpr int ArrowHeight = 20;
constexpr int ThumbHeight = 60;

// Pointer zones and presses: the scroll bar's State() values.
enum Zone { None = 0, UpArrow = 1, DownArrow = 2, Thumb = 3 };
constexpr int Pressed = 10;  // a pressed zone is the zone times ten

// Pixels per position for drawing the thumb: the span it travels over the largest
// position, 0 when there is nothing to scroll.
double ThumbStep(int barHeight, int scrollMax);
// The thumb's top below the up arrow for a position, truncated toward zero.
int ThumbOffset(int scrollPos, double thumbStep);
// Pixels per position while the thumb is dragged: the space between the arrows cut
// into scrollMax + 1 equal bands.
double DragStep(int barHeight, int scrollMax);
// The position that a drag to y selects, within 0 ... scrollMax.
int DragPosition(int y, int barHeight, int scrollMax);
// The zone under y: the arrows by their rows, the thumb strictly inside its span.
Zone ZoneAt(int y, int barHeight, int thumbOffset);

}  // namespace ScrollBarGeometry
