/*
 * Each Read makes one blocking GetIdletime call that never starts the service, and turns the idle
 * milliseconds into the tick of the last input.
 */
#include "platform/x11/MutterIdleMonitor.h"

#include <QDBusMessage>

#include "platform/x11/DBusQuery.h"
#include "platform/x11/IdleTick.h"

CMutterIdleMonitor::CMutterIdleMonitor() : Bus(QDBusConnection::sessionBus()) {}

CUserActivity CMutterIdleMonitor::Read() {
  CUserActivity activity;
  if (!Bus.isConnected()) return activity;
  const QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.gnome.Mutter.IdleMonitor"),
      QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
      QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime"));
  const QDBusMessage reply = AskWithoutStarting(Bus, call, CallTimeoutMs);
  // Signature "t" is a single uint64. Any other answer leaves LastInputTick at its default value.
  if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("t"))
    activity.LastInputTick = InputTickFromIdle(reply.arguments().at(0).toULongLong());
  return activity;
}
