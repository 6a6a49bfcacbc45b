// The hot key on Windows: RegisterHotKey with the Windows key, delivered as WM_HOTKEY.
#include "platform/HotKey.h"
#include "platform/win/MessageWindow.h"

namespace {

constexpr int HotKeyId = 200;

class CWinHotKey final : public IHotKey {
 public:
  bool Register(char letter) override {
    Unregister();
    // Virtual-key codes of letters and digits are their upper-case character codes.
    const char virtualKey = HotKeyCharacter(letter);
    if (!virtualKey || !Window.Handle()) return false;
    Registered =
        RegisterHotKey(Window.Handle(), HotKeyId, MOD_WIN, static_cast<UINT>(virtualKey)) != FALSE;
    return Registered;
  }

  void Unregister() override {
    if (Registered) UnregisterHotKey(Window.Handle(), HotKeyId);
    Registered = false;
  }

  EHotKeyReach Reach() const override {
    return Registered ? EHotKeyReach::Everywhere : EHotKeyReach::Nowhere;
  }

  ~CWinHotKey() override { Unregister(); }

 private:
  CMessageWindow Window{[this](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_HOTKEY && wParam == HotKeyId && Pressed) Pressed();
  }};
  bool Registered = false;
};

}  // namespace

std::unique_ptr<IHotKey> CreateHotKey() { return std::make_unique<CWinHotKey>(); }
