#pragma once
// The tests' view of the running program's inside: its parts, its steps and its flags, for
// tests that play the start-up, the state timer's ticks and the way out one by one instead
// of running the whole program (CTrayProgram::Run).
#include <QMenu>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/TrayMenu.h"
#include "app/TrayProgram.h"

struct CTrayProgramProbe {
  CTrayProgram& P;

  static constexpr int NoTrayCheckTicks = CTrayProgram::NoTrayCheckTicks;
  static constexpr const char* NoTrayStateFile = CTrayProgram::NoTrayStateFile;
  static constexpr int StateTimerInterval = CTrayProgram::StateTimerInterval;

  // --- Its parts ---
  CTaskList& Model() const { return P.Model; }
  const CClock& Clock() const { return P.Clock; }
  TfrmMain& frmMain() const { return *P.frmMain; }
  QSystemTrayIcon& tiMain() const { return *P.tiMain; }
  QMenu& pmMain() const { return *P.pmMain; }
  // The tray menu's entries as last built; pmMain's aboutToShow builds them anew.
  const CTrayMenu::CEntries& Menu() const { return P.Menu->Entries(); }
  QTimer& tmrUpdateState() const { return *P.tmrUpdateState; }
  const CBalloons& Balloons() const { return P.Balloons; }
  CExitSave& ExitSave() const { return P.ExitSave; }

  // --- Its steps ---
  QString FormCreate() const { return P.FormCreate(); }
  void FormDestroy() const { P.FormDestroy(); }
  void tmrUpdateStateTimer() const { P.tmrUpdateStateTimer(); }
  bool SaveData() const { return P.SaveData(); }
  bool SaveOnTheWayOut() const { return P.SaveOnTheWayOut(); }
  void ToggleNow() const { P.ToggleNow(); }
  void ShowMainWindow() const { P.ShowMainWindow(); }
  bool RegisterHotKey(char letter) const { return P.RegisterHotKey(letter); }
  void miExitClick() const { P.miExitClick(); }
  void ExitNow() const { P.ExitNow(); }
  void KeepMeasurementAtLastResort() const { P.KeepMeasurementAtLastResort(); }
  QString PartlyReadNotice() const { return P.PartlyReadNotice(); }
  QString StatisticsDataFile() const { return P.StatisticsDataFile(); }

  // --- Its flags ---
  bool Exiting() const { return P.Exiting; }
  bool& Terminated() const { return P.Terminated; }
  bool IdleUnknownTold() const { return P.IdleUnknownTold; }
  bool NoTrayTold() const { return P.NoTrayTold; }
};
