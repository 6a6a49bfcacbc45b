/*
 * On Windows a tray host is reported present on every call.
 */
#include "platform/TrayHost.h"

bool TrayHostPresent() { return true; }
