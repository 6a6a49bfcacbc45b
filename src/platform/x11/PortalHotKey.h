#pragma once
// The hot key in a Wayland session, where no program may grab keys for itself: the
// desktop's global shortcuts portal (org.freedesktop.portal.GlobalShortcuts on the session
// bus; KDE Plasma 5.27+, GNOME 48+, Hyprland).
// - Before its first request the portal is told the program's application id
//   (QGuiApplication::desktopFileName()) through org.freedesktop.host.portal.Registry, where
//   the portal has it; older portals find the id themselves.
// - Register opens a portal session (CreateSession) and binds one shortcut in it
//   (BindShortcuts), with Super + the letter as the preferred trigger ("LOGO+t"). The desktop
//   may ask the user and may bind other keys; Trigger() then names what it bound. The key
//   counts as bound only when the binding's answer names the shortcut and a listing of the
//   session's shortcuts (ListShortcuts) right after still holds it: a desktop that answers
//   with no shortcuts, or drops them, leaves the grab standing in. Each Activated of that
//   shortcut in that session calls Pressed.
// - A portal binds once per session: a new letter closes the session and binds in a new one.
//   The shortcut's id holds the letter, so that the desktop offers the new keys rather than
//   the ones it stored for the old letter.
// - Until the portal has bound the key, and when it is missing or refuses, the grab given at
//   construction (the X server's, through XWayland) stands in: it works while a window of
//   this program has the focus. Once the portal has bound the key, the grab is released.
// Only the portal's own bus name is listened to. Nothing here waits for the portal: every
// call is answered later, on the user-interface thread.
#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>

#include "platform/HotKey.h"

class QDBusMessage;

class CPortalHotKey final : public QObject, public IHotKey {
  Q_OBJECT

 public:
  explicit CPortalHotKey(std::unique_ptr<IHotKey> ownWindows);
  ~CPortalHotKey() override;

  // Takes the grab and asks the portal; true unless the character is no letter or digit,
  // or neither the grab nor the portal can be asked.
  bool Register(char letter) override;
  void Unregister() override;
  EHotKeyReach Reach() const override { return Current; }
  std::string Trigger() const override { return BoundTrigger; }

 private slots:
  void OnResponse(const QDBusMessage& message);
  void OnActivated(const QDBusMessage& message);

 private:
  enum class EStep { None, Creating, Binding, Listing };

  // Sends the request and listens for its response.
  void Request(const QString& method, const QList<QVariant>& arguments, const QString& token);
  // Where the grab standing in makes the key work: OwnWindowsOnly while it holds the key.
  EHotKeyReach OwnWindowsReach() const;
  void CreateSession();
  void BindShortcut();
  // Asks which shortcuts the session holds now, after the binding.
  void ListShortcuts();
  // The desktop holds the key: the grab standing in is released.
  void Bound();
  // The trigger description of our shortcut in a portal's answer; none when it is not there.
  std::optional<std::string> OurTrigger(const QVariantMap& results) const;
  void CloseSession(const QString& session);
  // The portal is missing or refused: the grab stands in.
  void FallBack(bool portalMissing);
  void StopListening(const QString& request);
  QString ShortcutId() const;

  QDBusConnection Bus;
  std::unique_ptr<IHotKey> OwnWindows;
  char Letter = 0;             // the letter asked for; 0: none
  bool PortalMissing = false;  // the portal has no global shortcuts: not asked again
  bool AppIdTold = false;
  EStep Step = EStep::None;
  QString PendingRequest;   // the request object whose response is awaited
  QSet<QString> Abandoned;  // session requests given up before the portal answered
  QString SessionHandle;    // the open portal session
  unsigned Tokens = 0;
  EHotKeyReach Current = EHotKeyReach::Nowhere;
  std::string BoundTrigger;
};

// The portal's name for Super + the letter or digit ("LOGO+t", "LOGO+5"); empty for any
// other character.
QString PortalTrigger(char letter);
