#pragma once
// Whether the desktop shows its screen saver or the screen is locked, from the services
// that know it under X11 and Wayland alike:
// - the screen saver services on the session bus, org.freedesktop.ScreenSaver (KDE,
//   xfce4-screensaver) and org.gnome.ScreenSaver (GNOME Shell): asked with GetActive at the
//   start and whenever a service appears, then followed through their ActiveChanged
//   signals; a service that goes away counts as inactive;
// - logind's LockedHint of this process's session on the system bus: the session's id asked
//   of /org/freedesktop/login1/session/auto at the start, LockedHint then asked of the
//   session's object and followed through its PropertiesChanged signals. Without logind, or
//   outside a session, no lock is seen.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QDBusServiceWatcher;

class CScreenLockState final : public QObject {
  Q_OBJECT

 public:
  CScreenLockState();
  // Whether a screen saver is active or the session locked, now. Asks nothing.
  bool Active() const;

  static constexpr int CallTimeoutMs = 200;

 private slots:
  void OnFreedesktopActiveChanged(bool active);
  void OnGnomeActiveChanged(bool active);
  void OnOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);
  void OnSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

 private:
  bool AskActive(const QString& service, const QString& path);
  void FollowLogindSession();
  bool AskLockedHint();

  QDBusConnection SessionBus;
  QDBusConnection SystemBus;
  QDBusServiceWatcher* Watcher = nullptr;
  bool FreedesktopActive = false;
  bool GnomeActive = false;
  QString SessionPath;  // logind's object of this process's session; empty: none
  bool Locked = false;
};

// A logind session id as the last part of its object path ("2" → "_32").
QString LogindPathLabel(const QString& id);
