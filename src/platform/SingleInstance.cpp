#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

// One line per request.
const QByteArray ShowRequest = "show\n";
const QByteArray ToggleRequest = "toggle\n";
constexpr qint64 LongestRequest = 7;

QString UserId() {
#ifdef Q_OS_WIN
  return qEnvironmentVariable("USERNAME");
#else
  return QString::number(getuid());
#endif
}

#ifndef Q_OS_WIN

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Empty when the folder is a real folder of this user that no one else may enter; else why
// not. lstat, so that a symbolic link is seen as such and not followed.
QString NotPrivateBecause(const QString& folder) {
  struct stat info {};
  if (lstat(QFile::encodeName(folder).constData(), &info) != 0) return ErrorText(errno).toLower();
  if (S_ISLNK(info.st_mode))
    return QCoreApplication::translate("SingleInstance", "a symbolic link");
  if (!S_ISDIR(info.st_mode)) return QCoreApplication::translate("SingleInstance", "not a folder");
  if (info.st_uid != getuid())
    return QCoreApplication::translate("SingleInstance", "owned by another user");
  if (info.st_mode & (S_IRWXG | S_IRWXO))
    return QCoreApplication::translate("SingleInstance", "open to others: mode %1")
        .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
  return {};
}

CPrivateFolder PosixPrivateFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) {
    const QString why = QDir::isAbsolutePath(runtime)
                            ? NotPrivateBecause(runtime)
                            : QCoreApplication::translate("SingleInstance", "not an absolute path");
    if (why.isEmpty()) return {runtime, {}};
    qWarning("Horalog: XDG_RUNTIME_DIR %s is not used: %s", qPrintable(runtime), qPrintable(why));
  }

  QString temp = qEnvironmentVariable("TMPDIR");
  if (temp.isEmpty()) temp = QStringLiteral("/tmp");
  const QString folder = QDir::cleanPath(temp) + QStringLiteral("/horalog-") + UserId();
  // mkdir does not follow a symbolic link that stands in the name, and a folder that was
  // there already is checked like any other.
  if (mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
    return {
        {},
        QCoreApplication::translate("SingleInstance", "the private folder %1 cannot be made (%2)")
            .arg(folder, ErrorText(errno).toLower())};
  const QString why = NotPrivateBecause(folder);
  if (!why.isEmpty())
    return {{},
            QCoreApplication::translate("SingleInstance", "the folder %1 is not private (%2)")
                .arg(folder, why)};
  return {folder, {}};
}

#endif

QString LockFileIn(const QString& folder) {
  return folder + QStringLiteral("/horalog-") + UserId() + QStringLiteral(".lock");
}

QString ServerNameIn([[maybe_unused]] const QString& folder) {
#ifdef Q_OS_WIN
  return QStringLiteral("horalog-") + UserId();
#else
  return folder + QStringLiteral("/horalog-") + UserId() + QStringLiteral(".socket");
#endif
}

}  // namespace

CPrivateFolder CSingleInstance::FindPrivateFolder() {
#ifdef Q_OS_WIN
  return {QDir::tempPath(), {}};
#else
  return PosixPrivateFolder();
#endif
}

QString CSingleInstance::LockFilePath() {
  const QString folder = FindPrivateFolder().Path;
  return folder.isEmpty() ? QString() : LockFileIn(folder);
}

QString CSingleInstance::ServerName() {
  const QString folder = FindPrivateFolder().Path;
  return folder.isEmpty() ? QString() : ServerNameIn(folder);
}

CSingleInstance::CSingleInstance() = default;

CSingleInstance::~CSingleInstance() = default;

CInstanceCheck CSingleInstance::TryBecomePrimary(ERequest request) {
  if (Lock && Lock->isLocked()) return {CInstanceCheck::Primary, {}};
  const CPrivateFolder folder = FindPrivateFolder();
  if (folder.Path.isEmpty()) return {CInstanceCheck::CannotCheck, folder.Problem};
  const QString serverName = ServerNameIn(folder.Path);
  // Connect before anything else: a socket file left by a crash answers no one, while
  // listening on the name would take the place of a live primary.
  if (AskRunningCopy(serverName, request)) return {CInstanceCheck::AnotherRuns, {}};

  const QString lockPath = LockFileIn(folder.Path);
  Lock = std::make_unique<QLockFile>(lockPath);
  // A live primary keeps its lock however old the file is; only a dead one's is taken over.
  Lock->setStaleLockTime(0);
  if (!Lock->tryLock(0)) {
    // A copy that holds the lock is either starting or running; either way it is not us.
    if (Lock->error() == QLockFile::LockFailedError) return {CInstanceCheck::AnotherRuns, {}};
    return {CInstanceCheck::CannotCheck,
            QCoreApplication::translate("SingleInstance", "the lock file %1 cannot be made")
                .arg(lockPath)};
  }
  Listen(serverName);
  return {CInstanceCheck::Primary, {}};
}

QString CSingleInstance::ListeningName() const {
  return Server && Server->isListening() ? Server->fullServerName() : QString();
}

bool CSingleInstance::AskRunningCopy(const QString& serverName, ERequest request) {
  if (serverName.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(1000)) return false;
  socket.write(request == ERequest::Toggle ? ToggleRequest : ShowRequest);
  socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return true;
}

void CSingleInstance::Listen(const QString& serverName) {
  ListenName = serverName;
  Server = std::make_unique<QLocalServer>();
  Server->setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(Server.get(), &QLocalServer::newConnection, Server.get(),
                   [this] { AcceptClients(); });
  Clock.start();
  Watcher = std::make_unique<QTimer>();
  Watcher->setInterval(WatchIntervalMs);
  QObject::connect(Watcher.get(), &QTimer::timeout, Watcher.get(), [this] { Watch(); });
  Watcher->start();
  StartListening();
}

void CSingleInstance::StartListening() {
  // We hold the lock, so a socket file here is a dead primary's, or ours from before.
  QLocalServer::removeServer(ListenName);
  // Failing to listen leaves a primary that later starts cannot wake; it runs on and tries
  // again.
  if (!Server->listen(ListenName)) {
    if (!ListenFailureTold)
      qWarning(
          "Horalog: cannot listen on %s (%s): a later start cannot show this copy's window "
          "until it can",
          qPrintable(ListenName), qPrintable(Server->errorString()));
    ListenFailureTold = true;
    return;
  }
  if (ListenFailureTold) qWarning("Horalog: listening on %s again", qPrintable(ListenName));
  ListenFailureTold = false;
}

void CSingleInstance::Watch() {
  CloseWaitingClients();
  // Qt closes the listening socket when taking a client fails (no file descriptor left).
  if (!Server->isListening()) StartListening();
}

void CSingleInstance::AcceptClients() {
  while (QLocalSocket* client = Server->nextPendingConnection()) {
    Waiting.push_back({client, Clock.elapsed()});
    QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
      if (!client->canReadLine() && client->bytesAvailable() < LongestRequest) return;
      const QByteArray line = client->readLine(LongestRequest + 1);
      std::erase_if(Waiting,
                    [client](const CWaitingClient& waiting) { return waiting.Socket == client; });
      client->disconnectFromServer();
      if (line == ShowRequest && ShowRequested) ShowRequested();
      if (line == ToggleRequest && ToggleRequested) ToggleRequested();
    });
  }
  CloseWaitingClients();
}

void CSingleInstance::CloseWaitingClients() {
  // Those that went away by themselves first.
  std::erase_if(Waiting, [](const CWaitingClient& waiting) {
    return !waiting.Socket || waiting.Socket->state() != QLocalSocket::ConnectedState;
  });
  std::vector<int64_t> connectedAt;
  connectedAt.reserve(Waiting.size());
  for (const CWaitingClient& waiting : Waiting) connectedAt.push_back(waiting.ConnectedAt);
  const std::size_t count = ClientsToClose(connectedAt, Clock.elapsed());
  if (count == 0) return;
  const std::vector<CWaitingClient> closing(Waiting.begin(),
                                            Waiting.begin() + std::ptrdiff_t(count));
  Waiting.erase(Waiting.begin(), Waiting.begin() + std::ptrdiff_t(count));
  for (const CWaitingClient& waiting : closing) {
    if (!waiting.Socket) continue;
    waiting.Socket->abort();  // its descriptor is free at once
    waiting.Socket->deleteLater();
  }
}

std::size_t CSingleInstance::ClientsToClose(const std::vector<int64_t>& connectedAt, int64_t now) {
  const auto timedOut = std::find_if(connectedAt.begin(), connectedAt.end(),
                                     [now](int64_t at) { return now - at < ClientTimeoutMs; });
  const std::size_t expired = std::size_t(timedOut - connectedAt.begin());
  const std::size_t overCap =
      connectedAt.size() > MaxWaitingClients ? connectedAt.size() - MaxWaitingClients : 0;
  return std::max(expired, overCap);
}
