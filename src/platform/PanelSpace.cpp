/*
 * Turns one panel's strut values into rectangles along the desktop's edges, one for each edge with
 * a positive thickness, each cut to the desktop's size.
 */
#include "platform/PanelSpace.h"

#include <algorithm>

std::vector<CPanelReservation> ReservationsFromStrut(const long* values, int count,
                                                     int desktopWidth, int desktopHeight) {
  std::vector<CPanelReservation> bands;
  if ((count != 4 && count != 12) || desktopWidth <= 0 || desktopHeight <= 0) return bands;
  // With 12 values, the band's run along its edge comes from that edge's start and end pair,
  // clamped to 0..length-1; with 4 values, it is the whole edge.
  const auto along = [&](int edge, long length) {
    long first = 0, last = length - 1;
    if (count == 12) {
      first = std::max(values[4 + 2 * edge], 0L);
      last = std::min(values[5 + 2 * edge], length - 1);
    }
    return std::pair<long, long>{first, last};
  };
  for (int edge = 0; edge < 4; ++edge) {
    const bool vertical = edge < 2;  // left and right run down the desktop
    const long across = vertical ? desktopWidth : desktopHeight;
    const long thickness = std::min(values[edge], across);
    if (thickness <= 0) continue;
    const auto [first, last] = along(edge, vertical ? desktopHeight : desktopWidth);
    if (last < first) continue;
    const int t = static_cast<int>(thickness), start = static_cast<int>(first);
    const int length = static_cast<int>(last - first + 1);
    switch (edge) {
      case 0:
        bands.push_back({CPanelReservation::Left, 0, start, t, length});
        break;
      case 1:
        bands.push_back({CPanelReservation::Right, desktopWidth - t, start, t, length});
        break;
      case 2:
        bands.push_back({CPanelReservation::Top, start, 0, length, t});
        break;
      default:
        // Example: a 1920x1080 desktop and the values {0, 0, 0, 40} give a bottom band at x 0 and
        // y 1040, 1920 wide and 40 high.
        bands.push_back({CPanelReservation::Bottom, start, desktopHeight - t, length, t});
        break;
    }
  }
  return bands;
}
