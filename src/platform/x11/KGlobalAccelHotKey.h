#pragma once
// The hot key through KDE's own global shortcut service (org.kde.kglobalaccel at /kglobalaccel
// on the session bus, interface org.kde.KGlobalAccel), which KDE Plasma 5 and 6 run on X11 and
// Wayland alike and which its settings (System Settings → Shortcuts) show.
// - Register names one action of the component "io.github.horalog.Horalog" (doRegister), gives
//   it Meta + the letter as its default, then asks for it as the active keys (setShortcut). The
//   service answers with the keys it gave the action: the ones the user chose there before,
//   or none when another action holds the combination. Only a non-empty answer counts as
//   bound; Trigger() then names those keys ("Meta+T").
// - The action's id holds the letter, so that a new letter is not answered with the keys the
//   user chose for the old one; the old action is taken out of the service.
// - Each globalShortcutPressed of that action on the component's object (getComponent) calls
//   Pressed. A change of its keys in the desktop's settings (yourShortcutGotChanged) changes
//   Trigger(); keys taken away leave the grab standing in again, keys given later bind.
// - Until the service has bound the key, and when it refuses or stops answering, the grab
//   given at construction (the X server's, through XWayland) stands in: it works while a
//   window of this program has the focus. Once the service has bound the key, the grab is
//   released.
// Only the service's own bus name is listened to; nothing here waits for it.
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "platform/HotKey.h"

class QDBusMessage;

class CKGlobalAccelHotKey final : public QObject, public IHotKey {
  Q_OBJECT

 public:
  explicit CKGlobalAccelHotKey(std::unique_ptr<IHotKey> ownWindows);
  ~CKGlobalAccelHotKey() override;

  // Takes the grab and asks the service; true unless the character is no letter or digit,
  // or neither the grab nor the service can be asked.
  bool Register(char letter) override;
  // Releases the grab and sets the action inactive in the service (its keys stay there).
  void Unregister() override;
  EHotKeyReach Reach() const override { return Current; }
  std::string Trigger() const override { return BoundTrigger; }

 private slots:
  void OnPressed(const QDBusMessage& message);
  void OnKeysChanged(const QDBusMessage& message);

 private:
  // The action's id as the service takes it: component, action, and their names to show.
  QStringList ActionId() const;
  // Sends the call; the reply goes to onReply unless the key was registered again since.
  void Call(const QString& method, const QList<QVariant>& arguments,
            const std::function<void(const QDBusMessage&)>& onReply);
  // The service answered the active keys.
  void OnKeysAnswered(const QList<int>& keys);
  // The service holds no key for us (refused, gone, taken away): the grab stands in.
  void FallBack();
  void ListenForPresses(const QString& componentPath);
  void StopListeningForPresses();

  QDBusConnection Bus;
  std::unique_ptr<IHotKey> OwnWindows;
  char Letter = 0;            // the letter asked for; 0: none
  char ActionLetter = 0;      // the letter of the action last named to the service
  unsigned Registration = 0;  // counts the registrations: older replies are left unread
  QString ComponentPath;      // the object whose presses are listened to
  EHotKeyReach Current = EHotKeyReach::Nowhere;
  std::string BoundTrigger;
};

// The service's key code of Meta + the letter or digit (Qt's key code with the Meta
// modifier); 0 for any other character.
int KGlobalAccelKey(char letter);
// The keys in the service's answer as text ("Meta+T", several joined by ", "); empty when it
// holds none (codes of 0 stand for no key).
std::string KGlobalAccelTrigger(const QList<int>& keys);
// Whether the bus has a running KDE global shortcut service (asking it starts nothing).
bool KGlobalAccelRuns(const QDBusConnection& bus);
// Whether XDG_CURRENT_DESKTOP's list ("KDE", "ubuntu:GNOME") names KDE. Only there does the
// service reach every window in a Wayland session: elsewhere a KDE program may have started
// it, and its keys would work at most in the X11 windows.
bool KdeDesktop(const QString& currentDesktop);
