// The hot key on X11: a passive key grab on the root window, read back from Qt's stream of
// xcb events.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <array>

#include "platform/x11/X11Display.h"
#include "platform/x11/X11HotKey.h"

namespace {

// The modifiers that make a different shortcut; the lock modifiers (Caps Lock, Num Lock,
// Scroll Lock) do not count.
constexpr unsigned ShortcutModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

// Qt reports no Xlib errors to us, so the grab installs this handler for its duration.
bool GrabRefused = false;
int RecordGrabError(Display*, XErrorEvent*) {
  GrabRefused = true;  // BadAccess: another client holds the combination
  return 0;
}

// The modifier bit that Num Lock sets (Mod2 on most keyboards), or 0.
unsigned NumLockMask(Display* display) {
  const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(display);
  unsigned mask = 0;
  if (map && numLock) {
    for (int modifier = 0; modifier < 8; ++modifier) {
      for (int i = 0; i < map->max_keypermod; ++i) {
        if (map->modifiermap[modifier * map->max_keypermod + i] == numLock) mask = 1u << modifier;
      }
    }
  }
  if (map) XFreeModifiermap(map);
  return mask;
}

class CX11HotKey final : public IHotKey, private QAbstractNativeEventFilter {
 public:
  explicit CX11HotKey(EHotKeyReach whenTaken) : Dpy(X11Display()), WhenTaken(whenTaken) {
    if (Dpy) QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~CX11HotKey() override { Unregister(); }  // the filter removes itself

  bool Register(char letter) override {
    Unregister();
    const char character = HotKeyCharacter(letter);
    if (!Dpy || !character) return false;
    // Letter keys carry the lower-case key symbol; digits are their own.
    const KeySym symbol =
        character >= 'A' && character <= 'Z' ? XK_a + (character - 'A') : XK_0 + (character - '0');
    const KeyCode code = XKeysymToKeycode(Dpy, symbol);
    if (!code) return false;

    Root = DefaultRootWindow(Dpy);
    const unsigned numLock = NumLockMask(Dpy);
    LockCombinations = {0, LockMask, numLock, LockMask | numLock};

    XSync(Dpy, False);  // so that errors of earlier requests do not reach our handler
    GrabRefused = false;
    XErrorHandler previous = XSetErrorHandler(RecordGrabError);
    for (unsigned locks : LockCombinations) {
      XGrabKey(Dpy, code, Mod4Mask | locks, Root, False, GrabModeAsync, GrabModeAsync);
    }
    XSync(Dpy, False);
    XSetErrorHandler(previous);

    Grabbed = code;
    if (GrabRefused) {
      Unregister();  // releases the combinations that did succeed
      return false;
    }
    return true;
  }

  EHotKeyReach Reach() const override { return Grabbed ? WhenTaken : EHotKeyReach::Nowhere; }

  void Unregister() override {
    if (!Grabbed) return;
    for (unsigned locks : LockCombinations) XUngrabKey(Dpy, Grabbed, Mod4Mask | locks, Root);
    XFlush(Dpy);
    Grabbed = 0;
  }

 private:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (!Grabbed || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail != Grabbed || key->event != Root) return false;
    if ((key->state & ShortcutModifiers) != Mod4Mask) return false;
    if (Pressed) Pressed();
    return true;
  }

  Display* Dpy;
  EHotKeyReach WhenTaken;
  Window Root = 0;
  KeyCode Grabbed = 0;  // 0 while nothing is grabbed
  std::array<unsigned, 4> LockCombinations{};
};

}  // namespace

std::unique_ptr<IHotKey> CreateX11HotKey(EHotKeyReach whenTaken) {
  return std::make_unique<CX11HotKey>(whenTaken);
}
