/*
 * Pure functions that turn scroll positions into thumb pixels, and pointer rows into positions or
 * zones; nothing is kept between calls.
 */
#include "app/ScrollBarGeometry.h"

#include <algorithm>

namespace ScrollBarGeometry {

double ThumbStep(int barHeight, int scrollMax) {
  if (scrollMax == 0) return 0.0;
  return static_cast<double>(barHeight - 2 * ArrowHeight - ThumbHeight) / scrollMax;
}

int ThumbOffset(int scrollPos, double thumbStep) { return static_cast<int>(scrollPos * thumbStep); }

double DragStep(int barHeight, int scrollMax) {
  return static_cast<double>(barHeight - 2 * ArrowHeight) / (scrollMax + 1);
}

int DragPosition(int y, int barHeight, int scrollMax) {
  // Example: barHeight 200 and scrollMax 4 give 160 / 5 = 32 pixels per band, so y 84 selects (84
  // - 20) / 32 = 2.
  const int position = static_cast<int>((y - ArrowHeight) / DragStep(barHeight, scrollMax));
  return std::clamp(position, 0, scrollMax);
}

Zone ZoneAt(int y, int barHeight, int thumbOffset) {
  if (y < ArrowHeight) return UpArrow;
  // The down arrow's top pixel row still belongs to the track.
  if (y > barHeight - ArrowHeight) return DownArrow;
  const int thumbTop = ArrowHeight + thumbOffset;
  // Strict comparisons leave the thumb's first and last rows to None.
  if (y > thumbTop && y < thumbTop + ThumbHeight) return Thumb;
  return None;
}

}  // namespace ScrollBarGeometry
