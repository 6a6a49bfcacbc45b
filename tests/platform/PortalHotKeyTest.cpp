// The hot key of a Wayland session: the desktop's global shortcuts portal played by a probe on
// a private session bus, the program's hot key in another probe that believes it runs in a
// Wayland session, and the X server of the test display standing in for XWayland.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <memory>

#include "TestSupport.h"

namespace {

class PortalHotKeyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Bus.Started);
    Environment.insert("DBUS_SESSION_BUS_ADDRESS", Bus.Address());
    Environment.insert("XDG_SESSION_TYPE", "wayland");
    Environment.remove("WAYLAND_DISPLAY");
  }

  void StartPortal() {
    Portal = std::make_unique<CProbe>(QStringList{"play-portal"}, ProbePath(), Environment);
    ASSERT_TRUE(Portal->WaitForLine("playing"));
  }

  void StartProgram() {
    Program = std::make_unique<CProbe>(QStringList{"hot-key"}, ProbePath(), Environment);
    ASSERT_TRUE(Program->WaitForLine("ready"));
  }

  // Tells the portal a line and waits until it has acted on it.
  void Play(const QString& command) {
    Portal->Send(command);
    ASSERT_TRUE(Portal->WaitForLines("ok", ++PortalCommands)) << qPrintable(command);
  }

  // Asks the program's hot key for the letter; its answer ("register true asking").
  QString Register(const QString& letter) {
    const int before = static_cast<int>(Program->Lines().size());
    Program->Send("register " + letter);
    for (int waited = 0; waited < 50; ++waited) {
      const QStringList lines = Program->Lines().mid(before);
      for (const QString& line : lines)
        if (line.startsWith("register ")) return line;
      Program->Collect(100);
    }
    return QStringLiteral("no answer");
  }

  // The presses that the program saw after the action, waiting for one when one should come.
  int PressesAfter(const std::function<void()>& action, bool expectPress) {
    const qsizetype before = Program->Lines().count("pressed");
    action();
    if (expectPress)
      (void)Program->WaitForLines("pressed", static_cast<int>(before) + 1, 3000);
    else
      Program->Collect(500);
    return static_cast<int>(Program->Lines().count("pressed") - before);
  }

  int PortalPresses(const QString& command, bool expectPress) {
    return PressesAfter([&] { Play(command); }, expectPress);
  }

  int KeyPresses(const QString& keys, bool expectPress) {
    return PressesAfter([&] { EXPECT_TRUE(RunTool("xdotool", {"key", keys})); }, expectPress);
  }

  CPrivateBus Bus;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  std::unique_ptr<CProbe> Portal, Program;
  int PortalCommands = 0;
};

TEST_F(PortalHotKeyTest, ThePortalBindsSuperLetterAndItsActivationsPress) {
  StartPortal();
  Play("describe Meta+T");
  StartProgram();
  EXPECT_EQ(Register("T").toStdString(), "register true asking");
  ASSERT_TRUE(Program->WaitForLine("reach portal Meta+T"));
  // The portal learnt who asks before anything else, and the letter as the preferred keys.
  ASSERT_TRUE(Portal->WaitForLine("bound toggle-measuring-T LOGO+t"));
  const QStringList said = Portal->Lines();
  const qsizetype registered = said.indexOf("registered io.github.horalog.Horalog");
  EXPECT_GE(registered, 0) << said.join('\n').toStdString();
  EXPECT_LT(registered, said.indexOf(QRegularExpression("created .*")));
  // Asked afterwards whether the desktop kept it.
  const QString session = said.filter("created ").value(0).section(' ', 1);
  EXPECT_TRUE(said.contains("listed " + session)) << said.join('\n').toStdString();

  EXPECT_EQ(PortalPresses("activate toggle-measuring-T", true), 1);
  EXPECT_EQ(PortalPresses("activate toggle-measuring-T", true), 1);
  // Not ours: another shortcut, another session, another sender with our session's name.
  EXPECT_EQ(PortalPresses("activate toggle-measuring-G", false), 0);
  EXPECT_EQ(PortalPresses("activate-elsewhere toggle-measuring-T", false), 0);
  EXPECT_EQ(PortalPresses("impostor toggle-measuring-T", false), 0);
  // The X server's grab was given back once the desktop had the key.
  EXPECT_EQ(KeyPresses("super+t", false), 0);
}

TEST_F(PortalHotKeyTest, ANewLetterBindsInANewSessionAndTheOldOneIsClosed) {
  StartPortal();
  StartProgram();
  Register("T");
  ASSERT_TRUE(Program->WaitForLine("reach portal LOGO+t"));
  ASSERT_TRUE(Portal->WaitForLine("bound toggle-measuring-T LOGO+t"));
  const QString first = Portal->Lines().filter("created ").value(0).section(' ', 1);

  EXPECT_EQ(Register("g").toStdString(), "register true asking");
  ASSERT_TRUE(Program->WaitForLine("reach portal LOGO+g"));
  EXPECT_TRUE(Portal->WaitForLine("bound toggle-measuring-G LOGO+g"));
  EXPECT_TRUE(Portal->Lines().contains("closed " + first));
  EXPECT_EQ(PortalPresses("activate toggle-measuring-T", false), 0);
  EXPECT_EQ(PortalPresses("activate toggle-measuring-G", true), 1);

  // Given up: the session closes and its shortcut presses nothing.
  const QString second = Portal->Lines().filter("created ").value(1).section(' ', 1);
  ASSERT_FALSE(second.isEmpty());
  Program->Send("unregister");
  ASSERT_TRUE(Program->WaitForLine("unregistered"));
  EXPECT_TRUE(Portal->WaitForLine("closed " + second));
  EXPECT_EQ(PortalPresses("activate toggle-measuring-G", false), 0);
}

TEST_F(PortalHotKeyTest, WithoutAPortalThatKeepsTheKeyTheGrabWorksInTheProgramsWindows) {
  struct CCase {
    const char* What;
    QStringList Played;  // empty: no portal on the bus at all
    const char* Reach;
  };
  const CCase cases[] = {
      {"no portal", {}, "reach own-windows"},
      {"a portal without global shortcuts", {"no-shortcuts"}, "reach own-windows"},
      {"the user refuses the binding", {"refuse"}, "reach own-windows"},
      {"the desktop answers with no shortcuts", {"bind-nothing"}, "reach own-windows"},
      {"the desktop drops the shortcut after binding it", {"forget"}, "reach own-windows"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.What);
    Portal.reset();
    PortalCommands = 0;
    if (!c.Played.isEmpty()) {
      StartPortal();
      for (const QString& command : c.Played) Play(command);
    }
    StartProgram();
    EXPECT_EQ(Register("T").toStdString(), "register true asking");
    EXPECT_TRUE(Program->WaitForLine(c.Reach));
    // Here the test's X server stands in for XWayland, whose grab is that key.
    EXPECT_EQ(KeyPresses("super+t", true), 1);
    Program.reset();
  }
}

TEST_F(PortalHotKeyTest, APortalWithoutShortcutsIsNotAskedAgain) {
  StartPortal();
  Play("no-shortcuts");
  StartProgram();
  Register("T");
  ASSERT_TRUE(Program->WaitForLine("reach own-windows"));
  EXPECT_EQ(Register("G").toStdString(), "register true own-windows");
  EXPECT_EQ(KeyPresses("super+g", true), 1);
}

TEST_F(PortalHotKeyTest, ARefusalIsAskedAgainAtTheNextLetter) {
  StartPortal();
  Play("refuse");
  StartProgram();
  Register("T");
  ASSERT_TRUE(Program->WaitForLine("reach own-windows"));
  Play("accept");
  EXPECT_EQ(Register("K").toStdString(), "register true asking");
  EXPECT_TRUE(Program->WaitForLine("reach portal LOGO+k"));
}

TEST_F(PortalHotKeyTest, APortalThatCannotListItsShortcutsIsTakenAtTheBindingsWord) {
  StartPortal();
  Play("no-listing");
  StartProgram();
  Register("T");
  EXPECT_TRUE(Program->WaitForLine("reach portal LOGO+t"));
  EXPECT_EQ(PortalPresses("activate toggle-measuring-T", true), 1);
}

}  // namespace
