#pragma once
// The program's hot key against a desktop service played by a probe on a private session bus
// (the shortcuts portal, KDE's global shortcut service): the program's hot key runs in another
// probe that believes it runs in a Wayland session, and the X server of the test display stands
// in for XWayland.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "TestSupport.h"

class PlayedServiceHotKeyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Bus.Started);
    Environment.insert("DBUS_SESSION_BUS_ADDRESS", Bus.Address());
    Environment.insert("XDG_SESSION_TYPE", "wayland");
    Environment.remove("WAYLAND_DISPLAY");
  }

  // Starts the probe that plays the service (its command, "play-portal" or
  // "play-kglobalaccel"), counting its commands anew.
  void StartService(const QString& playCommand) {
    ServiceCommands = 0;
    Service = std::make_unique<CProbe>(QStringList{playCommand}, ProbePath(), Environment);
    ASSERT_TRUE(Service->WaitForLine("playing"));
  }

  void StartProgram(const QProcessEnvironment& environment) {
    Program = std::make_unique<CProbe>(QStringList{"hot-key"}, ProbePath(), environment);
    ASSERT_TRUE(Program->WaitForLine("ready"));
  }
  void StartProgram() { StartProgram(Environment); }

  // Tells the service a line and waits until it has acted on it.
  void Play(const QString& command) {
    Service->Send(command);
    ASSERT_TRUE(Service->WaitForLines("ok", ++ServiceCommands)) << qPrintable(command);
  }

  // Asks the program's hot key for the letter; its answer ("register true asking").
  std::string Register(const QString& letter) {
    const qsizetype before = Program->Lines().size();
    Program->Send("register " + letter);
    for (int waited = 0; waited < 50; ++waited) {
      for (const QString& line : Program->Lines().mid(before))
        if (line.startsWith("register ")) return line.toStdString();
      Program->Collect(100);
    }
    return "no answer";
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
  int ServicePresses(const QString& command, bool expectPress) {
    return PressesAfter([&] { Play(command); }, expectPress);
  }
  int KeyPresses(const QString& keys, bool expectPress) {
    return PressesAfter([&] { EXPECT_TRUE(RunTool("xdotool", {"key", keys})); }, expectPress);
  }

  CPrivateBus Bus;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  std::unique_ptr<CProbe> Service, Program;
  int ServiceCommands = 0;
};
