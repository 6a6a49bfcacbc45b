#pragma once
// The program's handle on the statistics viewer: at most one viewer process runs; opening
// again ends the running one first, and the viewer ends with this object (and, on Linux,
// with the program even when the program is killed).
#include <QObject>
#include <QString>

#include "viewer/ViewerArguments.h"

class QProcess;

class ViewerProcess : public QObject {
  Q_OBJECT
 public:
  explicit ViewerProcess(QObject* parent = nullptr);
  ~ViewerProcess() override;

  // Ends a running viewer, then starts the program with the arguments, in this process's
  // environment; where that keeps the user's QT_QPA_PLATFORM aside (UserQtPlatformVariable),
  // the viewer gets it back as its QT_QPA_PLATFORM. Empty on success, otherwise a sentence for
  // the user that says what failed.
  QString Open(const QString& program, const ViewerArguments& arguments);
  // Ends the running viewer, if any, and waits until it is gone.
  void Close();
  // Ends the running viewer, if any, without waiting: its window goes as the viewer ends on
  // SIGTERM; one that has not ended after five seconds is killed. Nothing of it is reported
  // as a crash. The next Open starts a new viewer, which loads the page afresh.
  void Hide();
  // The viewer's process id while it runs, else 0.
  qint64 ProcessId() const;

 signals:
  // The viewer crashed (it reports its own errors in a message box and then exits).
  void Crashed(const QString& why);

 private:
  QProcess* Process = nullptr;
};
