#include <QTimer>

#include "MainWindow.h"
#include "Placement.h"
#include "SkinArt.h"

void TfrmMain::PlaceBesideTaskbar() { move(MainWindowPosition(ComputeWorkArea(), size())); }

void TfrmMain::PlaceAboveRows(QWidget* window) {
  if (!window) return;
  window->move(x(), AboveRowsTop(y(), height(), window->height(), ShownTaskRows, imgMain[1]->height()));
}

QRect TfrmMain::PlaceChartsWindow() const {
  return ChartsWindowLayout(ComputeWorkArea(), SkinArt::TitleHeight).Window;
}

void TfrmMain::tmrShowHideTimer() {
  tmrShowHide->stop();
  show();
}
