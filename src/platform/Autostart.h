#pragma once
// Starting the program at the user's log-on.

// Registers the running executable, by its full path, to start at log-on, replacing an
// older entry. Linux: the XDG autostart entry horalog.desktop in $XDG_CONFIG_HOME/autostart
// (~/.config/autostart by default); Windows: the "Horalog" value under the current user's
// Software\Microsoft\Windows\CurrentVersion\Run key (the key is not created when missing).
// Returns false when nothing could be written. Needs the application object on Linux.
bool RegisterAutostart();
