#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

ScreenRect ComputeWorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // The window system already knows what the panels reserve.
  const QRect free = screen->availableGeometry();
  return {free.left(), free.top(), free.left() + free.width(), free.top() + free.height()};
}

QPoint MainWindowPosition(const ScreenRect& workArea, QSize mainWindowSize) {
  return {workArea.Right - mainWindowSize.width() - 10, workArea.Bottom - mainWindowSize.height() - 10};
}

int AboveRowsTop(int mainTop, int mainHeight, int windowHeight, int shownTaskRows, int rowHeight) {
  return mainTop + mainHeight - windowHeight - (shownTaskRows + 1) * (rowHeight + 1) - 1;
}

QPoint KeptInside(QPoint wanted, QSize size, const ScreenRect& workArea) {
  const auto keep = [](int wanted, int extent, int first, int end) {
    return std::max(first, std::min(wanted, end - extent));
  };
  return {keep(wanted.x(), size.width(), workArea.Left, workArea.Right),
          keep(wanted.y(), size.height(), workArea.Top, workArea.Bottom)};
}

ChartsLayout ChartsWindowLayout(const ScreenRect& workArea, int titleHeight) {
  const int width = workArea.Right - workArea.Left;
  const int height = workArea.Bottom - workArea.Top;
  return {QRect(workArea.Left, workArea.Top, width, height),
          QRect(0, titleHeight, width, height - titleHeight)};
}
