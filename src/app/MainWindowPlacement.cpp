#include <QTimer>

#include "SkinArt.h"
#include "app/MainWindow.h"
#include "app/Placement.h"

void TfrmMain::PlaceBesideTaskbar(QPoint anchor) {
  move(MainWindowPosition(ComputeWorkArea(anchor), size()));
}

QPoint TfrmMain::ScreenAnchor() const { return geometry().center(); }

void TfrmMain::PlaceAboveRows(QWidget* window) {
  if (!window) return;
  // Above the rows, but never out of reach: the main window may have been dragged to an edge.
  const QPoint wanted(
      x(), AboveRowsTop(y(), height(), window->height(), ShownTaskRows, imgMain[1]->height()));
  window->move(KeptInside(wanted, window->size(), ComputeWorkArea(ScreenAnchor())));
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
