// Windows gives a tool window (WS_EX_TOOLWINDOW, which Qt sets for Qt::Tool) no taskbar
// button; nothing more is needed.
#include "platform/TaskbarHiding.h"

bool KeepOffTaskbar(uintptr_t) { return true; }
