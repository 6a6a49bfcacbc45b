#pragma once
// One running copy of the program per user. The first start becomes the primary and
// listens on a local socket; a later start asks it to show its window and ends.
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

class CSingleInstance {
 public:
  CSingleInstance();
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // True when this process is now the user's only primary. False when another copy
  // runs: if it listens, it has been asked to show its window; if it is still starting
  // (holds the lock, not yet listening), it is left alone. On false the caller ends at
  // once. Needs the application object (QCoreApplication) to exist.
  bool TryBecomePrimary();

  // Called in the primary, on the user-interface thread, when a later start asks for
  // the window.
  std::function<void()> ShowRequested;

  // The lock that the primary holds for its whole life, in the user's private runtime
  // folder (the temporary folder on Windows).
  static QString LockFilePath();
  // The local socket's name: a path beside the lock file (a pipe name on Windows).
  static QString ServerName();

 private:
  bool AskPrimaryToShow();
  void Listen();

  QLockFile Lock;
  std::unique_ptr<QLocalServer> Server;
};
