#pragma once
// One running copy of the program per user. The first start becomes the primary and
// listens on a local socket; a later start asks it to show its window (or to start or stop
// the measurement) and ends. The lock and the socket live in a folder that only this user
// can enter, so that no one else can put either in our place and keep the program from
// starting.
#include <QElapsedTimer>
#include <QLockFile>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

// What a start learned about the user's other copies.
struct CInstanceCheck {
  enum EOutcome {
    // This process is now the user's only primary and runs.
    Primary,
    // Another copy runs (and, if it listens, has been asked to show its window) or is still
    // starting. This one ends at once, quietly.
    AnotherRuns,
    // There is no private folder for the lock and the socket, or the lock cannot be made
    // there, so it cannot be told whether another copy runs. Problem says why; the start
    // tells the user and ends.
    CannotCheck,
  };
  EOutcome Outcome = Primary;
  // Empty unless CannotCheck; then the reason, as in
  // "the folder /tmp/horalog-1000 is not private (owned by another user)".
  QString Problem;
};

// The folder for the lock and the socket, or why there is none.
struct CPrivateFolder {
  // Empty when there is no private folder.
  QString Path;
  // Empty when Path is set, else the reason, as in CInstanceCheck::Problem.
  QString Problem;
};

class CSingleInstance {
 public:
  CSingleInstance();
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // What a later start asks of the running copy.
  enum class ERequest { Show, Toggle };

  // Finds the private folder, then asks a copy that listens there to show its window (or to
  // start or stop the measurement), then takes the lock. On anything but Primary the caller ends at
  // once; on CannotCheck it tells the user the reason first. A primary that cannot listen runs on
  // with a warning on stderr: later starts then end without waking it. Calls after Primary return
  // Primary. Needs the application object (QCoreApplication) to exist.
  CInstanceCheck TryBecomePrimary(ERequest request = ERequest::Show);

  // Called in the primary, on the user-interface thread, when a later start asks for
  // the window.
  std::function<void()> ShowRequested;
  // The same when a later start asks to start or stop the measurement (horalog --toggle).
  std::function<void()> ToggleRequested;

  // On Linux and other POSIX systems: $XDG_RUNTIME_DIR when it is a real folder (no
  // symbolic link) owned by this user that no one else may enter (no group or other
  // permission); else "horalog-<uid>" in $TMPDIR (/tmp when unset), made with mode 0700 when
  // missing and held to the same test when it exists. A folder that fails is never used:
  // a failing XDG_RUNTIME_DIR is passed over with a warning, a failing "horalog-<uid>" leaves
  // no folder. On Windows the temporary folder. Looked up anew at each call.
  static CPrivateFolder FindPrivateFolder();
  // The lock that the primary holds for its whole life, in the private folder; empty
  // when there is none.
  static QString LockFilePath();
  // The local socket's name: a path beside the lock file, empty when there is no private
  // folder (a pipe name on Windows).
  static QString ServerName();
  // The name this primary listens on, for a copy that finds it by other ways than the
  // private folder (the data lock's file names it); empty before Primary and when
  // listening failed.
  QString ListeningName() const;

  // Asks the copy that listens on the given socket name to show its window (or to start or
  // stop the measurement), waiting up to a second to connect; false when no one answers
  // there (no such socket, a dead copy's socket file, a folder this user cannot enter).
  static bool AskRunningCopy(const QString& serverName, ERequest request);

  // A later start sends its request as soon as it is connected. A client of the primary's
  // socket that has said nothing for ClientTimeoutMs is closed, and so is the oldest waiting
  // one when more than MaxWaitingClients wait, so that idle connections cannot use up the
  // program's file descriptors.
  static constexpr int64_t ClientTimeoutMs = 3000;
  static constexpr std::size_t MaxWaitingClients = 16;
  // Of the clients that wait for their request, oldest first, with the moment each one
  // connected (milliseconds on a steady clock): how many of the oldest to close at `now`, so
  // that those left have waited less than ClientTimeoutMs and at most MaxWaitingClients
  // remain.
  static std::size_t ClientsToClose(const std::vector<int64_t>& connectedAt, int64_t now);
  // How often the primary closes the clients whose time is up and, when it does not listen
  // (the socket could not be made, or it was lost when taking a client failed, as it is
  // when the process has no file descriptor left), tries to listen again.
  static constexpr int WatchIntervalMs = 1000;

 private:
  void Listen(const QString& serverName);
  // Listens on ListenName, where a socket file left is ours (we hold the lock); a failure is
  // told once on stderr until listening works again.
  void StartListening();
  // Takes the new clients, then closes those that ClientsToClose names.
  void AcceptClients();
  void CloseWaitingClients();
  // Every WatchIntervalMs: the clients whose time is up, and listening again when lost.
  void Watch();

  struct CWaitingClient {
    QPointer<QLocalSocket> Socket;
    int64_t ConnectedAt;  // on Clock
  };

  std::unique_ptr<QLockFile> Lock;
  std::unique_ptr<QLocalServer> Server;
  QString ListenName;
  bool ListenFailureTold = false;
  QElapsedTimer Clock;
  std::vector<CWaitingClient> Waiting;  // oldest first
  std::unique_ptr<QTimer> Watcher;
};
