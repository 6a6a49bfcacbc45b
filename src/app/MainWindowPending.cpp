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

void TfrmMain::OpenStatistics() {}  // replaced by the editor/tray work
