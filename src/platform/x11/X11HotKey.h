#pragma once
// The hot key as the X server grabs it: Super + the letter on the root window.
#include <memory>

#include "platform/HotKey.h"

// A grab on the X server of the display. On an X11 session it works whichever window has
// the focus (whenTaken: Everywhere); under XWayland only while an X11 window of this
// program has it (OwnWindowsOnly). Reach() tells whenTaken while the key is taken.
std::unique_ptr<IHotKey> CreateX11HotKey(EHotKeyReach whenTaken);
