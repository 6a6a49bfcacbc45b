#include <QTimer>
#include <algorithm>

#include "SkinArt.h"
#include "app/MainWindow.h"
#include "app/Placement.h"

void TfrmMain::PlaceBesideTaskbar(QPoint anchor) {
  move(MainWindowPosition(ComputeWorkArea(anchor), size()));
}

QPoint TfrmMain::ScreenAnchor() const { return geometry().center(); }

void TfrmMain::PlaceAboveRows(QWidget* window) {
  if (!window) return;
  // Above the rows, but never out of reach: the main window may have been dragged to an edge,
  // or a scaled screen leaves no room above. The header's buttons stay free where they can.
  const QPoint wanted(
      x(), AboveRowsTop(y(), height(), window->height(), ShownTaskRows, imgMain[1]->height()));
  const SkinImage* header =
      imgMain[std::clamp(ShownTaskRows, 0, TaskRowCount)];  // below the last task
  window->move(ClearOfHeader(wanted, window->size(), QRect(pos() + header->pos(), header->size()),
                             y() + height(), ComputeWorkArea(ScreenAnchor())));
}

QRect TfrmMain::PlaceChartsWindow() const {
  return ChartsWindowLayout(ComputeWorkArea(ScreenAnchor()), SkinArt::TitleHeight).Window;
}

void TfrmMain::tmrShowHideTimer() {
  tmrShowHide->stop();
  // Shown by itself, the window leaves the keyboard where it is (showEvent).
  ShowingAtStartUp = true;
  show();
  ShowingAtStartUp = false;
}
