/*
 * Finds where windows go on the screen's free area. ComputeWorkArea picks the screen that holds
 * the anchor, or else the primary screen, and FreeArea trims that screen's available rectangle by
 * the panel bands. The remaining functions do plain arithmetic on the resulting ScreenRect: they
 * give the main window's corner, the height above the rows, a clamp into the area, the choice of
 * above or below by header overlap, and the charts layout.
 */
#include "app/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

ScreenRect ComputeWorkArea(QPoint anchor) {
  const QScreen* screen = QGuiApplication::screenAt(anchor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Without any screen the result is a default ScreenRect.
  if (!screen) return {};
  return FreeArea(screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio(),
                  ReadPanelReservations());
}

bool OnSomeScreen(const QRect& window, const std::vector<QRect>& screens) {
  return std::any_of(screens.begin(), screens.end(),
                     [&window](const QRect& screen) { return screen.intersects(window); });
}

std::vector<QRect> ScreenGeometries() {
  std::vector<QRect> geometries;
  for (const QScreen* screen : QGuiApplication::screens()) geometries.push_back(screen->geometry());
  return geometries;
}

ScreenRect FreeArea(const QRect& screen, const QRect& available, double devicePixelRatio,
                    const std::vector<CPanelReservation>& panels) {
  // Right and bottom are left plus width and top plus height, so they are exclusive, one past
  // QRect::right() and QRect::bottom().
  const ScreenRect whole{available.left(), available.top(), available.left() + available.width(),
                         available.top() + available.height()};
  ScreenRect area = whole;
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  // A band's first pixel rounds down and its end up, so that no sliver of it stays free.
  const auto first = [ratio](int value, int origin) {
    // Example: with ratio 2 and origin 0, a band from 101 to 301 gives first floor(50.5) = 50 and
    // end ceil(150.5) = 151, so its scaled span covers every partial pixel.
    return origin + static_cast<int>(std::floor((value - origin) / ratio));
  };
  const auto end = [ratio](int value, int origin) {
    return origin + static_cast<int>(std::ceil((value - origin) / ratio));
  };
  for (const CPanelReservation& band : panels) {
    const int left = first(band.X, screen.left()), top = first(band.Y, screen.top());
    const int right = end(band.X + band.Width, screen.left()),
              bottom = end(band.Y + band.Height, screen.top());
    // A band outside the area trimmed so far is skipped, so an area that already leaves the panel
    // out stays as it is.
    if (right <= area.Left || left >= area.Right || bottom <= area.Top || top >= area.Bottom)
      continue;
    switch (band.Edge) {
      case CPanelReservation::Left:
        // max and min keep the tighter cut when several bands sit on the same edge.
        area.Left = std::max(area.Left, right);
        break;
      case CPanelReservation::Right:
        area.Right = std::min(area.Right, left);
        break;
      case CPanelReservation::Top:
        area.Top = std::max(area.Top, bottom);
        break;
      case CPanelReservation::Bottom:
        area.Bottom = std::min(area.Bottom, top);
        break;
    }
  }
  // Panels that leave nothing are not believed.
  return area.Left < area.Right && area.Top < area.Bottom ? area : whole;
}

QPoint MainWindowPosition(const ScreenRect& workArea, QSize mainWindowSize) {
  return {workArea.Right - mainWindowSize.width() - 10,
          workArea.Bottom - mainWindowSize.height() - 10};
}

int AboveRowsTop(int mainTop, int mainHeight, int windowHeight, int shownTaskRows, int rowHeight) {
  // Example: top 500, height 300, window 200, 3 rows of 20 gives 500 + 300 - 200 - 4 * 21 - 1 =
  // 515, because each row takes its height plus one pixel.
  return mainTop + mainHeight - windowHeight - (shownTaskRows + 1) * (rowHeight + 1) - 1;
}

QPoint KeptInside(QPoint wanted, QSize size, const ScreenRect& workArea) {
  const auto keep = [](int wanted, int extent, int first, int end) {
    // The max comes last, so a window larger than the area keeps its left and top edges inside.
    return std::max(first, std::min(wanted, end - extent));
  };
  return {keep(wanted.x(), size.width(), workArea.Left, workArea.Right),
          keep(wanted.y(), size.height(), workArea.Top, workArea.Bottom)};
}

QPoint ClearOfHeader(QPoint aboveRows, QSize size, const QRect& header, int mainBottom,
                     const ScreenRect& workArea) {
  const auto covered = [&](QPoint at) {
    const QRect shared = QRect(at, size).intersected(header);
    return shared.isEmpty() ? 0 : shared.width() * shared.height();
  };
  const QPoint above = KeptInside(aboveRows, size, workArea);
  const QPoint below = KeptInside(QPoint(aboveRows.x(), mainBottom + 1), size, workArea);
  // The comparison is strict, so equal overlap keeps the place above.
  return covered(below) < covered(above) ? below : above;
}

ChartsLayout ChartsWindowLayout(const ScreenRect& workArea, int titleHeight) {
  const int width = workArea.Right - workArea.Left;
  const int height = workArea.Bottom - workArea.Top;
  return {QRect(workArea.Left, workArea.Top, width, height),
          QRect(0, titleHeight, width, height - titleHeight)};
}
