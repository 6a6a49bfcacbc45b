// Temporary definitions so that the program links while the task editor, the options
// window and the tray, state timer and start-up work are written; each one moves out
// to MainWindowEditing.cpp or MainWindowTray.cpp.
#include <QCloseEvent>
#include <QTimer>

#include "MainWindow.h"


