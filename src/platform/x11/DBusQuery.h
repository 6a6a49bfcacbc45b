#pragma once
// Questions to the desktop's services on D-Bus that never start a service: with the bus's
// auto-start, a call to a name that no one owns makes the bus start the service through
// D-Bus activation (GNOME's screen saver wherever gnome-shell is installed, which fails
// loudly where its helper is missing) only to be asked something.
#include <QDBusConnection>
#include <QDBusMessage>

// Sends the call with the no-auto-start flag and waits for the answer at most timeoutMs: the
// reply, or an error (org.freedesktop.DBus.Error.ServiceUnknown when the name has no owner).
inline QDBusMessage AskWithoutStarting(const QDBusConnection& bus, QDBusMessage call,
                                       int timeoutMs) {
  call.setAutoStartService(false);
  return bus.call(call, QDBus::Block, timeoutMs);
}
