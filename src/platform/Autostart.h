#pragma once
// Starting the program at the user's log-on.

// Registers the running executable, by its full path, to start at log-on, replacing an
// older entry. Linux: the XDG autostart entry horalog.desktop in $XDG_CONFIG_HOME/autostart
// (~/.config/autostart by default); Windows: the "Horalog" value under the current user's
// Software\Microsoft\Windows\CurrentVersion\Run key (the key is not created when missing).
// Returns false when nothing could be written. Needs the application object on Linux.
bool RegisterAutostart();

// Takes back the registration: removes the entry that would start this executable, or a
// copy that is gone (an entry that names another copy, still there, is that copy's and
// stays). Linux: horalog.desktop when its TryExec names this executable or a file that is
// not there, or when it has none (written by an older version); Windows: the "Horalog"
// value when it names this executable or a file that is not there. True when no such entry
// is left (none there counts); false when one could not be removed.
bool RemoveAutostart();
