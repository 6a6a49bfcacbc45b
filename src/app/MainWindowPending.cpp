// Temporary definitions so that the program links while the task editor, the options
// window and the tray, state timer and start-up work are written; each one moves out
// to MainWindowEditing.cpp or MainWindowTray.cpp.
#include <QCloseEvent>
#include <QTimer>

#include "MainWindow.h"

void TfrmMain::InitSecondaryWindows() {}  // replaced by the editor/tray work
void TfrmMain::OpenEditorForNewTask() {}  // replaced by the editor/tray work
void TfrmMain::OpenEditorForRow(int) {}  // replaced by the editor/tray work
void TfrmMain::CommitNewTask() {}  // replaced by the editor/tray work
void TfrmMain::CommitEditedTask() {}  // replaced by the editor/tray work
void TfrmMain::OpenOptions() {}  // replaced by the editor/tray work
void TfrmMain::ApplyOptions() {}  // replaced by the editor/tray work
void TfrmMain::HideSecondaryWindows() {}  // replaced by the editor/tray work
void TfrmMain::CloseEditorFor(const CTask*) {}  // replaced by the editor/tray work

void TfrmMain::FormCreate() { Model.Init(TaskRowCount); InitWindowFromModel(); if (Model.ShowAtStartup) tmrShowHide->start(); }  // replaced by the editor/tray work
void TfrmMain::FormClose(QCloseEvent* event) { if (Exiting) event->accept(); else { event->ignore(); hide(); } }  // replaced by the editor/tray work
void TfrmMain::FormDestroy() { Model.Shutdown(); }  // replaced by the editor/tray work
void TfrmMain::tmrUpdateStateTimer() { Model.Redraw(); RepaintRows(); }  // replaced by the editor/tray work
void TfrmMain::ToggleMeasuring() { if (Model.IsMeasuring()) Model.StopMeasuring(); else Model.StartMeasuring(); RepaintRows(); }  // replaced by the editor/tray work
void TfrmMain::OnPowerBroadcast() { if (Model.IsMeasuring()) { Model.StopMeasuring(); RepaintRows(); } }  // replaced by the editor/tray work
void TfrmMain::tiMainClick() { if (!isVisible()) show(); }  // replaced by the editor/tray work
void TfrmMain::miShowClick() { if (!isVisible()) show(); }  // replaced by the editor/tray work
void TfrmMain::miExitClick() { Exiting = true; close(); }  // replaced by the editor/tray work
bool TfrmMain::SaveData() { return Model.Save(); }  // replaced by the editor/tray work
void TfrmMain::OpenStatistics() {}  // replaced by the editor/tray work
