// The global hot key on a real X server, with key presses sent through XTEST (xdotool).
#include <gtest/gtest.h>

#include <QTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <memory>

#include "TestSupport.h"
#include "platform/HotKey.h"

namespace {

// Our own connection to the display: the tests read the keyboard state with it and act
// as "another program" with it.
struct CDisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using CDisplayPtr = std::unique_ptr<Display, CDisplayCloser>;

class HotKeyTest : public testing::Test {
 protected:
  void SetUp() override {
    HotKey = CreateHotKey();
    HotKey->Pressed = [this] { ++Presses; };
  }

  // Presses the keys and returns how many hot-key calls they caused. A press that
  // should arrive is waited for; a press that should not is given half a second.
  int PressesAfter(const QString& keys, bool expectPress) {
    const int before = Presses;
    EXPECT_TRUE(RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}));
    if (expectPress)
      (void)QTest::qWaitFor([&] { return Presses > before; }, 3000);
    else
      QTest::qWait(500);
    QTest::qWait(50);  // a second call would come right behind the first
    return Presses - before;
  }

  std::unique_ptr<IHotKey> HotKey;
  int Presses = 0;
};

unsigned LockedModifiers(Display* display) {
  XkbStateRec state{};
  XkbGetState(display, XkbUseCoreKbd, &state);
  return state.locked_mods;
}

TEST_F(HotKeyTest, SuperLetterCallsWhateverTheLockKeys) {
  CDisplayPtr display(XOpenDisplay(nullptr));
  ASSERT_TRUE(display);
  ASSERT_TRUE(HotKey->Register('T'));

  struct CLocks {
    QStringList Keys;
    unsigned Mask;  // Num Lock is Mod2 on this server's keyboard
  };
  for (const CLocks& locks :
       {CLocks{{}, 0u}, CLocks{{"Num_Lock"}, Mod2Mask}, CLocks{{"Caps_Lock"}, LockMask},
        CLocks{{"Num_Lock", "Caps_Lock"}, Mod2Mask | LockMask}}) {
    SCOPED_TRACE(locks.Keys.join('+').toStdString());
    for (const QString& key : locks.Keys) ASSERT_TRUE(RunTool("xdotool", {"key", key}));
    ASSERT_EQ(LockedModifiers(display.get()) & (Mod2Mask | LockMask), locks.Mask);

    EXPECT_EQ(PressesAfter("super+t", true), 1);

    for (const QString& key : locks.Keys) ASSERT_TRUE(RunTool("xdotool", {"key", key}));
    ASSERT_EQ(LockedModifiers(display.get()) & (Mod2Mask | LockMask), 0u);
  }
}

TEST_F(HotKeyTest, OtherKeysAndModifiersDoNotCall) {
  ASSERT_TRUE(HotKey->Register('T'));
  for (const char* keys :
       {"super+g", "t", "ctrl+t", "super+shift+t", "super+ctrl+t", "super+alt+t"}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(PressesAfter(keys, false), 0);
  }
  EXPECT_EQ(PressesAfter("super+t", true), 1);  // and the key still works after all that
}

TEST_F(HotKeyTest, NewLetterReplacesTheOldOne) {
  ASSERT_TRUE(HotKey->Register('T'));
  ASSERT_TRUE(HotKey->Register('g'));  // lower case names the same key
  EXPECT_EQ(PressesAfter("super+t", false), 0);
  EXPECT_EQ(PressesAfter("super+g", true), 1);

  ASSERT_TRUE(HotKey->Register('5'));
  EXPECT_EQ(PressesAfter("super+g", false), 0);
  EXPECT_EQ(PressesAfter("super+5", true), 1);

  HotKey->Unregister();
  EXPECT_EQ(PressesAfter("super+5", false), 0);
}

TEST_F(HotKeyTest, RefusesCharactersThatAreNoLetterOrDigit) {
  for (char character : {'!', ' ', '\0', '\xe4'}) {
    SCOPED_TRACE(static_cast<int>(character));
    EXPECT_FALSE(HotKey->Register(character));
  }
}

TEST_F(HotKeyTest, RefusedWhileAnotherProgramHoldsTheKey) {
  CDisplayPtr other(XOpenDisplay(nullptr));
  ASSERT_TRUE(other);
  const KeyCode t = XKeysymToKeycode(other.get(), XK_t);
  XGrabKey(other.get(), t, Mod4Mask, DefaultRootWindow(other.get()), False, GrabModeAsync,
           GrabModeAsync);
  XSync(other.get(), False);

  EXPECT_FALSE(HotKey->Register('T'));
  EXPECT_EQ(PressesAfter("super+t", false), 0);
  // The refusal leaves nothing behind: another letter registers, and works.
  ASSERT_TRUE(HotKey->Register('G'));
  EXPECT_EQ(PressesAfter("super+g", true), 1);

  other.reset();  // the other program ends, and its grab with it
  EXPECT_TRUE(HotKey->Register('T'));
  EXPECT_EQ(PressesAfter("super+t", true), 1);
}

TEST_F(HotKeyTest, TwoCopiesOnOneDisplayCannotBothHoldTheKey) {
  ASSERT_TRUE(HotKey->Register('T'));
  // Another client's attempt: the probe program, a separate process, on the same display.
  CProbe probe({"window-system"});
  ASSERT_TRUE(probe.WaitForExit());
  EXPECT_TRUE(probe.Lines().contains("hotkey refused")) << probe.Lines().join('\n').toStdString();
  EXPECT_EQ(PressesAfter("super+t", true), 1);
}

}  // namespace
