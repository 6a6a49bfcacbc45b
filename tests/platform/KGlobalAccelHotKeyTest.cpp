// The hot key where KDE's global shortcut service runs: the service played by a probe on a
// private session bus (and once the real kglobalaccel5, where it is installed), the program's
// hot key in another probe that believes it runs in a Wayland session, and the X server of the
// test display standing in for XWayland.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <memory>

#include "PlayedServiceHotKey.h"
#include "TestSupport.h"

namespace {

class KGlobalAccelHotKeyTest : public PlayedServiceHotKeyTest {
 protected:
  void SetUp() override {
    PlayedServiceHotKeyTest::SetUp();
    Environment.insert("XDG_CURRENT_DESKTOP", "KDE");
  }
  void StartService() { PlayedServiceHotKeyTest::StartService("play-kglobalaccel"); }
};

TEST_F(KGlobalAccelHotKeyTest, TheServiceBindsMetaLetterAndItsPressesReachTheProgram) {
  StartService();
  StartProgram();
  EXPECT_EQ(Register("t"), "register true asking");
  ASSERT_TRUE(Program->WaitForLine("reach kde Meta+T"));
  // The action is named, given Meta + the letter as default and as active keys, and its
  // presses are listened for on the component the service names.
  ASSERT_TRUE(Service->WaitForLine("component io.github.horalog.Horalog"));
  const QStringList expected{
      "registered io.github.horalog.Horalog toggle-measuring-T Horalog|Start or stop measuring "
      "the active task",
      "default toggle-measuring-T Meta+T", "set toggle-measuring-T Meta+T",
      "component io.github.horalog.Horalog"};
  EXPECT_EQ(Service->Lines().mid(1, expected.size()).join('\n').toStdString(),
            expected.join('\n').toStdString());

  EXPECT_EQ(ServicePresses("press toggle-measuring-T", true), 1);
  EXPECT_EQ(ServicePresses("press toggle-measuring-T", true), 1);
  // Not ours: another action, another component, another sender on the component's object.
  EXPECT_EQ(ServicePresses("press toggle-measuring-G", false), 0);
  EXPECT_EQ(ServicePresses("press-foreign toggle-measuring-T", false), 0);
  EXPECT_EQ(ServicePresses("impostor toggle-measuring-T", false), 0);
  // The X server's grab was given back once the service had the key.
  EXPECT_EQ(KeyPresses("super+t", false), 0);
}

TEST_F(KGlobalAccelHotKeyTest, WhatTheServiceAnswersIsWhatTheProgramSays) {
  struct CCase {
    const char* What;
    QString Played;
    const char* Reach;
    int GrabPresses;  // of super+t, the grab standing in
  };
  const CCase cases[] = {
      {"another action holds the keys", "clash", "reach own-windows", 1},
      {"the user chose other keys before", "kept Meta+Shift+K", "reach kde Meta+Shift+K", 0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.What);
    StartService();
    Play(c.Played);
    StartProgram();
    EXPECT_EQ(Register("T"), "register true asking");
    EXPECT_TRUE(Program->WaitForLine(c.Reach)) << Program->Lines().join('\n').toStdString();
    EXPECT_EQ(KeyPresses("super+t", c.GrabPresses > 0), c.GrabPresses);
    Program.reset();
    Service.reset();
  }
}

TEST_F(KGlobalAccelHotKeyTest, ANewLetterReplacesTheActionOfTheOldOne) {
  StartService();
  StartProgram();
  Register("T");
  ASSERT_TRUE(Program->WaitForLine("reach kde Meta+T"));
  EXPECT_EQ(Register("G"), "register true asking");
  ASSERT_TRUE(Program->WaitForLine("reach kde Meta+G"));
  EXPECT_TRUE(Service->WaitForLine("set toggle-measuring-G Meta+G"));
  EXPECT_TRUE(Service->Lines().contains("inactive toggle-measuring-T"));
  EXPECT_TRUE(Service->Lines().contains("unregistered toggle-measuring-T"));
  EXPECT_EQ(ServicePresses("press toggle-measuring-T", false), 0);
  EXPECT_EQ(ServicePresses("press toggle-measuring-G", true), 1);

  // Given up: the action goes inactive (its keys stay in the settings) and presses nothing.
  Program->Send("unregister");
  ASSERT_TRUE(Program->WaitForLine("unregistered"));
  EXPECT_TRUE(Service->WaitForLine("inactive toggle-measuring-G"));
  EXPECT_FALSE(Service->Lines().contains("unregistered toggle-measuring-G"));
  EXPECT_EQ(ServicePresses("press toggle-measuring-G", false), 0);
}

TEST_F(KGlobalAccelHotKeyTest, KeysChangedInTheSettingsAreFollowed) {
  StartService();
  StartProgram();
  Register("T");
  ASSERT_TRUE(Program->WaitForLine("reach kde Meta+T"));
  Play("change toggle-measuring-T Meta+Y");
  EXPECT_TRUE(Program->WaitForLine("reach kde Meta+Y"));
  Play("change toggle-measuring-Q none");  // another action's keys
  // Taken away: the grab stands in again.
  Play("change toggle-measuring-T none");
  EXPECT_TRUE(Program->WaitForLine("reach own-windows"));
  EXPECT_EQ(Program->Lines().filter("reach ").size(), 3)
      << Program->Lines().join('\n').toStdString();
  EXPECT_EQ(KeyPresses("super+t", true), 1);
  // Given again: bound once more.
  Play("change toggle-measuring-T Meta+U");
  EXPECT_TRUE(Program->WaitForLine("reach kde Meta+U"));
  EXPECT_EQ(ServicePresses("press toggle-measuring-T", true), 1);
}

TEST_F(KGlobalAccelHotKeyTest, OnAnotherDesktopTheServiceIsLeftAlone) {
  // Started by a KDE program on GNOME, the service would reach no Wayland window.
  StartService();
  Environment.insert("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  StartProgram();
  EXPECT_EQ(Register("T"), "register true asking");  // the portal is asked
  EXPECT_TRUE(Program->WaitForLine("reach own-windows"));
  Service->Collect(300);
  EXPECT_EQ(Service->Lines().filter("registered ").size(), 0);
}

// KDE's own service, as Debian's libkf5globalaccel-bin installs it, grabbing the key on the
// test's X server. The program runs without X here, so that its own grab cannot take the key
// first: every press reaches it through the service.
TEST_F(KGlobalAccelHotKeyTest, TheRealServiceBindsTheKeyAndDeliversItsPresses) {
  const QString daemon = QStringLiteral("/usr/bin/kglobalaccel5");
  if (!QFileInfo(daemon).isExecutable()) GTEST_SKIP() << "kglobalaccel5 is not installed";
  CProbe service(QStringList{}, daemon, Environment);
  QDBusConnection bus = QDBusConnection::connectToBus(Bus.Address(), QStringLiteral("watch"));
  bool running = false;
  for (int waited = 0; waited < 100 && !running; ++waited) {
    running = bus.interface()->isServiceRegistered(QStringLiteral("org.kde.kglobalaccel"));
    if (!running) QThread::msleep(50);
  }
  ASSERT_TRUE(running);

  QProcessEnvironment withoutX = Environment;
  withoutX.insert("QT_QPA_PLATFORM", "offscreen");
  StartProgram(withoutX);
  EXPECT_EQ(Register("T"), "register true asking");
  ASSERT_TRUE(Program->WaitForLine("reach kde Meta+T"))
      << Program->Lines().join('\n').toStdString();
  EXPECT_EQ(KeyPresses("super+t", true), 1);
  EXPECT_EQ(KeyPresses("super+g", false), 0);
  QDBusConnection::disconnectFromBus(QStringLiteral("watch"));
}

}  // namespace
