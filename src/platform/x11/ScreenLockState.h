#pragma once
// Whether the desktop shows its screen saver or the screen is locked, from the services
// that know it under X11 and Wayland alike:
// - the screen saver services on the session bus, org.freedesktop.ScreenSaver (KDE,
//   xfce4-screensaver) and org.gnome.ScreenSaver (GNOME Shell): asked with GetActive at the
//   start and whenever a service appears, then followed through their ActiveChanged
//   signals; a service that goes away counts as inactive;
// - logind's LockedHint of this process's session (/org/freedesktop/login1/session/auto
//   on the system bus), asked once per reading; when logind does not answer the first
//   time it is not asked again.
#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;

class CScreenLockState final : public QObject {
  Q_OBJECT

 public:
  CScreenLockState();
  // Whether a screen saver is active or the session locked, now.
  bool Active();

  static constexpr int CallTimeoutMs = 200;

 private slots:
  void OnFreedesktopActiveChanged(bool active);
  void OnGnomeActiveChanged(bool active);
  void OnOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);

 private:
  bool AskActive(const QString& service, const QString& path);
  bool AskLockedHint();

  QDBusConnection SessionBus;
  QDBusConnection SystemBus;
  QDBusServiceWatcher* Watcher = nullptr;
  bool FreedesktopActive = false;
  bool GnomeActive = false;
  bool AskLogind = true;
  bool FirstLogindQuestion = true;
};
