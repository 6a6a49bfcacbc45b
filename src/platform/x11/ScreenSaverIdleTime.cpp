/*
 * Reads the session's idle time by calling GetSessionIdleTime on the session bus's screen saver
 * service. It tries both object paths until one answers, then remembers that path so later
 * readings make a single call.
 */
#include "platform/x11/ScreenSaverIdleTime.h"

#include <QDBusMessage>

#include "platform/x11/DBusQuery.h"
#include "platform/x11/IdleTick.h"

CScreenSaverIdleTime::CScreenSaverIdleTime() : Bus(QDBusConnection::sessionBus()) {}

std::optional<uint32_t> CScreenSaverIdleTime::IdleMs(const QString& path) {
  const QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.ScreenSaver"), path,
      QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime"));
  const QDBusMessage reply = AskWithoutStarting(Bus, call, CallTimeoutMs);
  // Only a reply carrying exactly one unsigned 32-bit value counts; an error reply or any other
  // signature gives nothing.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("u"))
    return std::nullopt;
  return reply.arguments().at(0).toUInt();
}

CUserActivity CScreenSaverIdleTime::Read() {
  CUserActivity activity;
  if (!Bus.isConnected()) return activity;
  if (!AnsweringPath.isEmpty()) {
    if (const auto idle = IdleMs(AnsweringPath)) activity.LastInputTick = InputTickFromIdle(*idle);
    return activity;
  }
  for (const QString& path :
       {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")}) {
    if (const auto idle = IdleMs(path)) {
      // The path is never cleared, so a later failure there gives nothing rather than a new
      // search.
      AnsweringPath = path;
      activity.LastInputTick = InputTickFromIdle(*idle);
      break;
    }
  }
  return activity;
}
