/*
 * Binds the hot key through KDE's global shortcut service over D-Bus, with the wrapped own-window
 * grab covering until the service binds it and whenever it stops. Register names the action,
 * stores its default keys and asks for its active keys. That reply goes to OnKeysAnswered, which
 * looks up the component object, listens there for presses and releases the grab; any failure
 * leads to FallBack. Registration invalidates replies meant for earlier registrations, Current
 * holds the reach, and ReachChanged reports each settled outcome.
 */
#include "platform/x11/KGlobalAccelHotKey.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QKeySequence>

namespace {

const QString Service = QStringLiteral("org.kde.kglobalaccel");
const QString ServicePath = QStringLiteral("/kglobalaccel");
const QString ServiceInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString ComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString Component = QStringLiteral("io.github.horalog.Horalog");

// The flags of setShortcut.
constexpr uint IsDefault = 1;   // the keys are the action's default, not its active keys
// The two setShortcut calls differ only in their flags. With SetPresent the reply carries the keys
// the service actually gave the action.
constexpr uint SetPresent = 2;  // the action is there to be pressed

// For example, 'T' becomes 0x10000000 | 0x54.
constexpr int MetaModifier = 0x10000000;  // Qt::META

}  // namespace

int KGlobalAccelKey(char letter) {
  // When HotKeyCharacter gives 0, the key code is 0, which KGlobalAccelTrigger treats as no key.
  const char character = HotKeyCharacter(letter);
  // Qt's key codes of A..Z and 0..9 are their upper-case ASCII codes.
  return character ? MetaModifier | character : 0;
}

std::string KGlobalAccelTrigger(const QList<int>& keys) {
  QStringList named;
  // For example, {Meta+T, 0} becomes "Meta+T" and {0} becomes "", which callers read as unbound.
  for (int key : keys)
    if (key) named << QKeySequence(key).toString(QKeySequence::PortableText);
  return named.join(QStringLiteral(", ")).toStdString();
}

bool KGlobalAccelRuns(const QDBusConnection& bus) {
  // NameHasOwner is answered by the bus itself and never activates the service.
  return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(Service);
}

bool KdeDesktop(const QString& currentDesktop) {
  // Each ':'-separated entry is compared whole and without regard to case: "ubuntu:kde" matches,
  // "XKDE" does not.
  return currentDesktop.split(QLatin1Char(':'))
      .contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
}

CKGlobalAccelHotKey::CKGlobalAccelHotKey(std::unique_ptr<IHotKey> ownWindows)
    : Bus(QDBusConnection::sessionBus()), OwnWindows(std::move(ownWindows)) {
  if (OwnWindows)
    OwnWindows->Pressed = [this] {
      if (Pressed) Pressed();
    };
  // This one subscription lasts for the object's lifetime and serves every registration;
  // OnKeysChanged picks out our action.
  if (Bus.isConnected())
    Bus.connect(Service, ServicePath, ServiceInterface, QStringLiteral("yourShortcutGotChanged"),
                this, SLOT(OnKeysChanged(QDBusMessage)));
}

// On destruction the action is set inactive in the service and the grab is released.
CKGlobalAccelHotKey::~CKGlobalAccelHotKey() { Unregister(); }

QStringList CKGlobalAccelHotKey::ActionId() const {
  // The action name carries ActionLetter, not Letter. After Unregister clears Letter, the id still
  // names the last action the service knows.
  return {Component, QStringLiteral("toggle-measuring-") + QLatin1Char(ActionLetter),
          QStringLiteral("Horalog"), QStringLiteral("Start or stop measuring the active task")};
}

bool CKGlobalAccelHotKey::Register(char letter) {
  // Unregister increments Registration, so replies to a previous Register are dropped.
  Unregister();
  const char character = HotKeyCharacter(letter);
  if (!character) return false;
  Letter = character;
  if (OwnWindows) OwnWindows->Register(character);
  // At this point the reach reflects only the grab.
  Current = OwnWindows && OwnWindows->Reach() != EHotKeyReach::Nowhere
                ? EHotKeyReach::OwnWindowsOnly
                : EHotKeyReach::Nowhere;
  // Without a bus the result depends only on whether the grab took.
  if (!Bus.isConnected()) return Current != EHotKeyReach::Nowhere;

  // The action of another letter goes: the settings would list it with keys that do nothing.
  if (ActionLetter && ActionLetter != character)
    Call(QStringLiteral("unregister"), {Component, ActionId().value(1)}, nullptr);
  ActionLetter = character;
  const QStringList action = ActionId();
  const QList<int> keys{KGlobalAccelKey(character)};
  // The bus keeps the order of one sender's calls: the action exists before its keys are set.
  Call(QStringLiteral("doRegister"), {action}, nullptr);
  Call(QStringLiteral("setShortcut"), {action, QVariant::fromValue(keys), IsDefault}, nullptr);
  Call(QStringLiteral("setShortcut"), {action, QVariant::fromValue(keys), SetPresent},
       [this](const QDBusMessage& reply) {
    // An error or a timed-out reply leaves the grab in charge.
    if (reply.type() != QDBusMessage::ReplyMessage) {
      FallBack();
      return;
    }
    OnKeysAnswered(qdbus_cast<QList<int>>(reply.arguments().value(0)));
  });
  // AskingPortal here means the service's answer is pending; OnKeysChanged ignores changes while
  // Current has this value.
  Current = EHotKeyReach::AskingPortal;
  return true;
}

void CKGlobalAccelHotKey::Unregister() {
  ++Registration;  // replies still to come are left unread
  StopListeningForPresses();
  // setInactive is sent only when a letter was registered.
  if (Letter && Bus.isConnected()) Call(QStringLiteral("setInactive"), {ActionId()}, nullptr);
  if (OwnWindows) OwnWindows->Unregister();
  Letter = 0;
  Current = EHotKeyReach::Nowhere;
  BoundTrigger.clear();
}

void CKGlobalAccelHotKey::Call(const QString& method, const QList<QVariant>& arguments,
                               const std::function<void(const QDBusMessage&)>& onReply) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(Service, ServicePath, ServiceInterface, method);
  call.setArguments(arguments);
  call.setAutoStartService(false);
  // Without onReply the call is sent fire-and-forget: no watcher, and no Registration check.
  if (!onReply) {
    Bus.send(call);
    return;
  }
  auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call), this);
  // For example, Registration is 1 when the reply is sent. A new Register raises it to 2 before
  // the reply arrives, so the old reply is dropped.
  const unsigned registration = Registration;
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, watcher, registration, onReply] {
    watcher->deleteLater();
    if (registration == Registration) onReply(watcher->reply());
  });
}

void CKGlobalAccelHotKey::OnKeysAnswered(const QList<int>& keys) {
  const std::string trigger = KGlobalAccelTrigger(keys);
  if (trigger.empty()) {  // another action holds the keys, or the service gave none
    FallBack();
    return;
  }
  // BoundTrigger is set before the component path is known, so Trigger() already names the keys
  // while Reach() has not yet changed.
  BoundTrigger = trigger;
  Call(QStringLiteral("getComponent"), {Component}, [this](const QDBusMessage& reply) {
    const QDBusObjectPath path = qdbus_cast<QDBusObjectPath>(reply.arguments().value(0));
    // An error reply carries no path, so either check sends the code to FallBack.
    if (reply.type() != QDBusMessage::ReplyMessage || path.path().isEmpty()) {
      FallBack();
      return;
    }
    ListenForPresses(path.path());
    // The grab is released only once presses arrive from the service.
    if (OwnWindows) OwnWindows->Unregister();
    Current = EHotKeyReach::KdeShortcuts;
    if (ReachChanged) ReachChanged();
  });
}

void CKGlobalAccelHotKey::FallBack() {
  StopListeningForPresses();
  BoundTrigger.clear();
  // The grab is taken again only if it is not already held. After KdeShortcuts it was released;
  // while still asking it remains held and is not registered twice.
  if (OwnWindows && Letter && OwnWindows->Reach() == EHotKeyReach::Nowhere)
    OwnWindows->Register(Letter);
  Current = OwnWindows && OwnWindows->Reach() != EHotKeyReach::Nowhere
                ? EHotKeyReach::OwnWindowsOnly
                : EHotKeyReach::Nowhere;
  // ReachChanged fires even when Current ends up unchanged.
  if (ReachChanged) ReachChanged();
}

void CKGlobalAccelHotKey::OnPressed(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  // Presses that arrive before the service binds the keys, or that belong to another component or
  // action, are ignored.
  if (Current != EHotKeyReach::KdeShortcuts || arguments.value(0).toString() != Component ||
      arguments.value(1).toString() != ActionId().value(1))
    return;
  if (Pressed) Pressed();
}

void CKGlobalAccelHotKey::OnKeysChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  // Only the component and the action name are compared, not the display names.
  if (!Letter || arguments.value(0).toStringList().mid(0, 2) != ActionId().mid(0, 2)) return;
  if (Current == EHotKeyReach::AskingPortal) return;  // the answer to Register decides first
  const QList<int> keys = qdbus_cast<QList<int>>(arguments.value(1));
  const std::string trigger = KGlobalAccelTrigger(keys);
  // When not bound, an empty key list keeps the fallback as it is.
  if (Current != EHotKeyReach::KdeShortcuts) {
    if (!trigger.empty()) OnKeysAnswered(keys);  // keys given in the settings after all
    return;
  }
  // Keys taken away while bound bring back the grab.
  if (trigger.empty()) {
    FallBack();
    return;
  }
  // New keys while bound only change the text; listening for presses continues.
  BoundTrigger = trigger;
  if (ReachChanged) ReachChanged();
}

void CKGlobalAccelHotKey::ListenForPresses(const QString& componentPath) {
  // Any earlier subscription is removed first, so exactly one component path is listened to at a
  // time.
  StopListeningForPresses();
  ComponentPath = componentPath;
  Bus.connect(Service, ComponentPath, ComponentInterface, QStringLiteral("globalShortcutPressed"),
              this, SLOT(OnPressed(QDBusMessage)));
}

void CKGlobalAccelHotKey::StopListeningForPresses() {
  // An empty ComponentPath means there is no subscription.
  if (ComponentPath.isEmpty()) return;
  Bus.disconnect(Service, ComponentPath, ComponentInterface,
                 QStringLiteral("globalShortcutPressed"), this, SLOT(OnPressed(QDBusMessage)));
  ComponentPath.clear();
}
