#pragma once
// The global hot key: the Super key (the Windows key) with one letter or digit, caught
// whichever window has the focus.
#include <functional>
#include <memory>
#include <string>

// Where a press of the hot key reaches the program.
enum class EHotKeyReach {
  Everywhere,      // the window system's own key grab (X11 session, Windows)
  Portal,          // the desktop's global shortcuts portal bound it (Wayland); Trigger() names it
  KdeShortcuts,    // KDE's global shortcut service (kglobalaccel) bound it; Trigger() names it
  AskingPortal,    // the desktop's shortcut service has been asked and has not answered yet
  OwnWindowsOnly,  // no shortcut service (or it refused, or kept no key): the key works while
                   // a Horalog window has the focus
  Nowhere,         // nothing took the key
};

class IHotKey {
 public:
  virtual ~IHotKey() = default;

  // Takes Super + letter (A..Z in either case, or 0..9) and releases the key taken before.
  // Returns false, with no key taken, when the character is none of those, when there is
  // no window system to register with, or when another program holds the combination.
  virtual bool Register(char letter) = 0;
  // Releases the key; does nothing when none is taken.
  virtual void Unregister() = 0;

  // Where the key taken last works now, as the desktop answered. A shortcut service answers
  // later: the answer changes this and calls ReachChanged.
  virtual EHotKeyReach Reach() const = 0;
  // The keys as the desktop describes them ("Meta+T"), when its shortcut service bound them;
  // else empty.
  virtual std::string Trigger() const { return {}; }
  // Called on the user-interface thread when Reach() or Trigger() changed on their own.
  std::function<void()> ReachChanged;

  // Called on the user-interface thread at every press. Keeping the keys held down
  // repeats the call.
  std::function<void()> Pressed;
};

// The hot key of this system. Create it after the application object (QGuiApplication).
std::unique_ptr<IHotKey> CreateHotKey();

// The upper-case form of a hot-key letter, the digit itself, or 0 for any other character.
inline char HotKeyCharacter(char letter) {
  if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
  if ((letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9')) return letter;
  return 0;
}
