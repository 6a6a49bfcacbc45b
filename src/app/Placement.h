#pragma once
// Where the program's windows go: the main window in the bottom-right corner of the
// screen's free area, the task editor and the options window just above the shown rows
// (below the main window when the header would be covered there), the statistics window over
// the whole free area.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

#include "platform/PanelSpace.h"

// A screen rectangle with exclusive right and bottom edges.
struct ScreenRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The free area of the screen that holds `anchor` (the primary screen when none does): the
// work area the window manager reports, less what the panels keep (PanelSpace.h) where no
// window manager took it out already, in the program's coordinates.
ScreenRect ComputeWorkArea(QPoint anchor);

// The screen's available area less the panels' bands that overlap it: a band takes away
// everything of the area from its edge up to the band's inner side. `devicePixelRatio`
// turns the bands' desktop pixels into the screen's coordinates (the screen's top-left
// corner is the same in both). A band that does not overlap the area changes nothing, so a
// work area that leaves the panels out already stays as it is.
ScreenRect FreeArea(const QRect& screen, const QRect& available, double devicePixelRatio,
                    const std::vector<CPanelReservation>& panels);

// The main window's top-left corner: 10 pixels from the work area's right and bottom.
QPoint MainWindowPosition(const ScreenRect& workArea, QSize mainWindowSize);

// The top of the task editor or options window, which stands just above the main
// window's shown task rows and its header row (each row image rowHeight high).
int AboveRowsTop(int mainTop, int mainHeight, int windowHeight, int shownTaskRows, int rowHeight);

// The top-left corner nearest to the wanted one at which a window of this size lies wholly
// inside the work area; a window larger than the area keeps its top-left corner (title bar
// and close button) inside it.
QPoint KeptInside(QPoint wanted, QSize size, const ScreenRect& workArea);

// Where a secondary window of this size opens for a main window whose header row lies at
// `header` and whose bottom edge (exclusive) is `mainBottom`, in screen coordinates: above the
// rows (`aboveRows`, from AboveRowsTop) or else just below the main window, each kept inside
// the work area, whichever covers less of the header row and its buttons; above when both
// cover as much. On a small or scaled screen the place above can lie over the header.
QPoint ClearOfHeader(QPoint aboveRows, QSize size, const QRect& header, int mainBottom,
                     const ScreenRect& workArea);

// Whether a window at `window` still has a part on one of the screens (their geometries): a
// kept place stays while this holds; after a change of the screens that leaves it outside
// every one of them (a monitor unplugged, a smaller resolution), the window is placed anew.
bool OnSomeScreen(const QRect& window, const std::vector<QRect>& screens);

// The geometries of the screens the system has now; none without a screen.
std::vector<QRect> ScreenGeometries();

// The statistics window covers the work area; its browser fills it below the title bar.
struct ChartsLayout {
  QRect Window;   // in screen coordinates
  QRect Browser;  // in the window's coordinates
};
ChartsLayout ChartsWindowLayout(const ScreenRect& workArea, int titleHeight);
