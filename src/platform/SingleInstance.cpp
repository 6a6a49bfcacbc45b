#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

const QByteArray ShowRequest = "show\n";

QString UserId() {
#ifdef Q_OS_WIN
  return qEnvironmentVariable("USERNAME");
#else
  return QString::number(getuid());
#endif
}

// Only this user can enter it, so no one else can put a socket or a lock in our place.
QString PrivateFolder() {
#ifndef Q_OS_WIN
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) return runtime;
#endif
  return QDir::tempPath();
}

}  // namespace

QString CSingleInstance::LockFilePath() {
  return PrivateFolder() + QStringLiteral("/horalog-") + UserId() + QStringLiteral(".lock");
}

QString CSingleInstance::ServerName() {
#ifdef Q_OS_WIN
  return QStringLiteral("horalog-") + UserId();
#else
  return PrivateFolder() + QStringLiteral("/horalog-") + UserId() + QStringLiteral(".socket");
#endif
}

CSingleInstance::CSingleInstance() : Lock(LockFilePath()) {
  // A live primary keeps its lock however old the file is; only a dead one's is taken over.
  Lock.setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::TryBecomePrimary() {
  if (Server) return true;
  // Connect before anything else: a socket file left by a crash answers no one, while
  // listening on the name would take the place of a live primary.
  if (AskPrimaryToShow()) return false;
  // A copy that holds the lock is either starting or running; either way it is not us.
  if (!Lock.tryLock(0)) return false;
  Listen();
  return true;
}

bool CSingleInstance::AskPrimaryToShow() {
  QLocalSocket socket;
  socket.connectToServer(ServerName());
  if (!socket.waitForConnected(1000)) return false;
  socket.write(ShowRequest);
  socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return true;
}

void CSingleInstance::Listen() {
  // We hold the lock, so a socket file here is a dead primary's.
  QLocalServer::removeServer(ServerName());
  Server = std::make_unique<QLocalServer>();
  Server->setSocketOptions(QLocalServer::UserAccessOption);
  // Failing to listen leaves a primary that later starts cannot wake; it runs on.
  if (!Server->listen(ServerName())) return;

  QObject::connect(Server.get(), &QLocalServer::newConnection, Server.get(), [this] {
    while (QLocalSocket* client = Server->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
        if (client->bytesAvailable() < ShowRequest.size()) return;
        if (client->read(ShowRequest.size()) == ShowRequest && ShowRequested) ShowRequested();
        client->disconnectFromServer();
      });
    }
  });
}
