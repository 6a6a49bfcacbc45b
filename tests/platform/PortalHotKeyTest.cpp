// The hot key of a Wayland session: the desktop's global shortcuts portal played by a probe on
// a private session bus, the program's hot key in another probe that believes it runs in a
// Wayland session, and the X server of the test display standing in for XWayland.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <memory>

#include "PlayedServiceHotKey.h"
#include "TestSupport.h"

namespace {

class PortalHotKeyTest : public PlayedServiceHotKeyTest {
 protected:
  void StartPortal() { StartService("play-portal"); }
};

TEST_F(PortalHotKeyTest, ThePortalBindsSuperLetterAndItsActivationsPress) {
  StartPortal();
  Play("describe Meta+T");
  StartProgram();
  EXPECT_EQ(Register("T"), "register true asking");
  ASSERT_TRUE(Program->WaitForLine("reach portal Meta+T"));
  // The portal learnt who asks before anything else, and the letter as the preferred keys.
  ASSERT_TRUE(Service->WaitForLine("bound toggle-measuring-T LOGO+t"));
  const QStringList said = Service->Lines();
  const qsizetype registered = said.indexOf("registered io.github.horalog.Horalog");
  EXPECT_GE(registered, 0) << said.join('\n').toStdString();
  EXPECT_LT(registered, said.indexOf(QRegularExpression("created .*")));
  // Asked afterwards whether the desktop kept it.
  const QString session = said.filter("created ").value(0).section(' ', 1);
  EXPECT_TRUE(said.contains("listed " + session)) << said.join('\n').toStdString();

  EXPECT_EQ(ServicePresses("activate toggle-measuring-T", true), 1);
  EXPECT_EQ(ServicePresses("activate toggle-measuring-T", true), 1);
  // Not ours: another shortcut, another session, another sender with our session's name.
  EXPECT_EQ(ServicePresses("activate toggle-measuring-G", false), 0);
  EXPECT_EQ(ServicePresses("activate-elsewhere toggle-measuring-T", false), 0);
  EXPECT_EQ(ServicePresses("impostor toggle-measuring-T", false), 0);
  // The X server's grab was given back once the desktop had the key.
  EXPECT_EQ(KeyPresses("super+t", false), 0);
}

TEST_F(PortalHotKeyTest, ANewLetterBindsInANewSessionAndTheOldOneIsClosed) {
  StartPortal();
  StartProgram();
  Register("T");
  ASSERT_TRUE(Program->WaitForLine("reach portal LOGO+t"));
  ASSERT_TRUE(Service->WaitForLine("bound toggle-measuring-T LOGO+t"));
  const QString first = Service->Lines().filter("created ").value(0).section(' ', 1);

  EXPECT_EQ(Register("g"), "register true asking");
  ASSERT_TRUE(Program->WaitForLine("reach portal LOGO+g"));
  EXPECT_TRUE(Service->WaitForLine("bound toggle-measuring-G LOGO+g"));
  EXPECT_TRUE(Service->Lines().contains("closed " + first));
  EXPECT_EQ(ServicePresses("activate toggle-measuring-T", false), 0);
  EXPECT_EQ(ServicePresses("activate toggle-measuring-G", true), 1);

  // Given up: the session closes and its shortcut presses nothing.
  const QString second = Service->Lines().filter("created ").value(1).section(' ', 1);
  ASSERT_FALSE(second.isEmpty());
  Program->Send("unregister");
  ASSERT_TRUE(Program->WaitForLine("unregistered"));
  EXPECT_TRUE(Service->WaitForLine("closed " + second));
  EXPECT_EQ(ServicePresses("activate toggle-measuring-G", false), 0);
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
    Service.reset();
    if (!c.Played.isEmpty()) {
      StartPortal();
      for (const QString& command : c.Played) Play(command);
    }
    StartProgram();
    EXPECT_EQ(Register("T"), "register true asking");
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
  EXPECT_EQ(Register("G"), "register true own-windows");
  EXPECT_EQ(KeyPresses("super+g", true), 1);
}

TEST_F(PortalHotKeyTest, ARefusalIsAskedAgainAtTheNextLetter) {
  StartPortal();
  Play("refuse");
  StartProgram();
  Register("T");
  ASSERT_TRUE(Program->WaitForLine("reach own-windows"));
  Play("accept");
  EXPECT_EQ(Register("K"), "register true asking");
  EXPECT_TRUE(Program->WaitForLine("reach portal LOGO+k"));
}

TEST_F(PortalHotKeyTest, APortalThatCannotListItsShortcutsIsTakenAtTheBindingsWord) {
  StartPortal();
  Play("no-listing");
  StartProgram();
  Register("T");
  EXPECT_TRUE(Program->WaitForLine("reach portal LOGO+t"));
  EXPECT_EQ(ServicePresses("activate toggle-measuring-T", true), 1);
}

}  // namespace
