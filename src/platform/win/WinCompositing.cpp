/*
 * Reports that no compositor runs on Windows, whatever the desktop does.
 */
#include "platform/Compositing.h"

bool CompositorRunning() { return false; }
