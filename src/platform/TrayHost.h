#pragma once
// Whether a tray is there to take the program's icon. Qt decides once in a program's life, at
// its first tray icon or its first question whether a tray is there, whether its icons go to
// a StatusNotifier host (KDE Plasma, a panel with that plugin) or to an XEmbed tray: an icon
// made while no host is registered never reaches a host that comes later. Asking this first,
// the program makes its icon once a tray has come.

// True where an XEmbed tray runs on the program's X11 screen (the selection
// _NET_SYSTEM_TRAY_S<screen> has an owner) or a StatusNotifier host is registered with the
// watcher on the session bus (org.kde.StatusNotifierWatcher's IsStatusNotifierHostRegistered,
// asked without starting any service); false where neither is. On Windows always true: its
// taskbar has the notification area. It asks each time, so the answer follows a tray that
// comes or goes.
bool TrayHostPresent();
