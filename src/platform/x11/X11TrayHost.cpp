/*
 * Tells whether a tray can show the program's icon. Either an XEmbed tray owns the screen's tray
 * selection, or the StatusNotifierWatcher on the session bus reports a registered host. The bus is
 * asked only when the X check fails.
 */
#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <string>

// After Qt's headers: Xlib defines Bool and Status.
#include <X11/Xlib.h>

#include "platform/x11/DBusQuery.h"
#include "platform/x11/X11Display.h"

namespace {

constexpr int AnswerTimeoutMs = 500;

bool XEmbedTrayRuns() {
  Display* display = X11Display();
  if (!display) return false;
  // The tray owns the selection of the screen it serves (the system tray protocol).
  const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
  const Atom selection = XInternAtom(display, name.c_str(), False);
  return selection != None && XGetSelectionOwner(display, selection) != None;
}

bool StatusNotifierHostRegistered() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
  QDBusMessage ask = QDBusMessage::createMethodCall(
      watcher, QStringLiteral("/StatusNotifierWatcher"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  ask << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
  const QDBusMessage answer = AskWithoutStarting(bus, ask, AnswerTimeoutMs);
  // Anything but a reply with at least one argument counts as no host.
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return false;
  // Properties.Get wraps the value in a variant, which is unwrapped before it is read as a bool.
  return qvariant_cast<QDBusVariant>(answer.arguments().front()).variant().toBool();
}

}  // namespace

bool TrayHostPresent() { return XEmbedTrayRuns() || StatusNotifierHostRegistered(); }
