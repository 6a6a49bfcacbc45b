#pragma once
// What the desktop's panels (a taskbar, a dock, a tray panel) keep for themselves along the
// edges of the desktop. A window manager takes it out of the work area it reports; without
// one, or under one that reports no work area, the program takes it out itself, so that its
// windows never cover the panel that holds the tray icon.
#include <vector>

// A band along one edge that a panel keeps, in desktop pixels (the window system's own,
// before any scaling of the program).
struct CPanelReservation {
  enum EEdge { Left, Right, Top, Bottom };
  EEdge Edge;
  int X, Y, Width, Height;
  friend bool operator==(const CPanelReservation&, const CPanelReservation&) = default;
};

// The bands of the panels now shown. On X11 they are what the top-level windows announce in
// _NET_WM_STRUT_PARTIAL (or the older _NET_WM_STRUT, which keeps a whole edge). Empty where
// no window system can tell (the offscreen platform, Wayland) and on Windows, whose work
// area always leaves out the taskbar.
std::vector<CPanelReservation> ReadPanelReservations();

// The bands that one panel's strut values keep on a desktop of this size: `values` holds
// left, right, top, bottom, then for _NET_WM_STRUT_PARTIAL (count 12) the start and end of
// each band along its edge (left_start_y, left_end_y, right_start_y, right_end_y,
// top_start_x, top_end_x, bottom_start_x, bottom_end_x, ends included); with count 4 each
// band runs along the whole edge. A thickness of 0 keeps nothing; bands are cut to the
// desktop, and values of any other count keep nothing.
std::vector<CPanelReservation> ReservationsFromStrut(const long* values, int count,
                                                     int desktopWidth, int desktopHeight);
