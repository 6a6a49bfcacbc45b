// The main window's side of its scroll bar (SkinScrollBar): the rows follow the bar's
// position, and the wheel scrolls anywhere over the window.
#include "app/MainWindow.h"

void TfrmMain::UpdateScrollBar() {
  // Scrolling draws only the rows of the tasks that come into view (the model gives them
  // their pictures); the others keep theirs.
  const int position = ScrollPos();
  if (position != static_cast<int>(Model.FirstVisible)) {
    Model.SetFirstVisible(static_cast<uint32_t>(position < 0 ? 0 : position));
    RepaintRows();
  }
  imgScrollBar->setVisible(ScrollMax() >= 1);
  UpdateWindowMask();
}

int TfrmMain::ScrollPos() const { return imgScrollBar->Position(); }

int TfrmMain::ScrollMax() const { return imgScrollBar->Maximum(); }

void TfrmMain::FormMouseWheelUp() { imgScrollBar->StepUp(); }

void TfrmMain::FormMouseWheelDown() { imgScrollBar->StepDown(); }
