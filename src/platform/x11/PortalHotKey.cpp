#include "platform/x11/PortalHotKey.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QList>
#include <QVariantMap>
#include <optional>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString RegistryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");

// One shortcut as the portal takes and returns them: an id and its properties, a(sa{sv}).
struct CPortalShortcut {
  QString Id;
  QVariantMap Properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const CPortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.Id << shortcut.Properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, CPortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.Id >> shortcut.Properties;
  argument.endStructure();
  return argument;
}

}  // namespace

Q_DECLARE_METATYPE(CPortalShortcut)

namespace {

// The object path of a request the portal makes for this connection's call with this token.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService();  // ":1.42" → "1_42"
  sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0)
      .replace(QLatin1Char('.'), QLatin1Char('_'));
  return PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// An object path given as a string ("s", as the portal documents it) or as a path ("o").
QString PathFrom(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
    return value.value<QDBusObjectPath>().path();
  return value.toString();
}

}  // namespace

QString PortalTrigger(char letter) {
  const char character = HotKeyCharacter(letter);
  if (!character) return QString();
  // Key names are the keyboard's symbol names: letters in lower case.
  const char key =
      character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
  return QStringLiteral("LOGO+") + QLatin1Char(key);
}

CPortalHotKey::CPortalHotKey(std::unique_ptr<IHotKey> ownWindows)
    : Bus(QDBusConnection::sessionBus()), OwnWindows(std::move(ownWindows)) {
  qDBusRegisterMetaType<CPortalShortcut>();
  qDBusRegisterMetaType<QList<CPortalShortcut>>();
  if (OwnWindows)
    OwnWindows->Pressed = [this] {
      if (Pressed) Pressed();
    };
  if (Bus.isConnected())
    Bus.connect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"), this,
                SLOT(OnActivated(QDBusMessage)));
}

CPortalHotKey::~CPortalHotKey() { Unregister(); }

bool CPortalHotKey::Register(char letter) {
  Unregister();
  const char character = HotKeyCharacter(letter);
  if (!character) return false;
  Letter = character;
  if (OwnWindows) OwnWindows->Register(character);
  Current = OwnWindowsReach();
  if (!PortalMissing && Bus.isConnected()) {
    CreateSession();
    Current = EHotKeyReach::AskingPortal;
  }
  return Current != EHotKeyReach::Nowhere;
}

void CPortalHotKey::Unregister() {
  // A session still being opened is closed once the portal has opened it; a binding still to
  // come ends with the session.
  if (Step == EStep::Creating && !PendingRequest.isEmpty())
    Abandoned.insert(PendingRequest);
  else
    StopListening(PendingRequest);
  PendingRequest.clear();
  Step = EStep::None;
  CloseSession(SessionHandle);
  SessionHandle.clear();
  if (OwnWindows) OwnWindows->Unregister();
  Letter = 0;
  Current = EHotKeyReach::Nowhere;
  BoundTrigger.clear();
}

EHotKeyReach CPortalHotKey::OwnWindowsReach() const {
  return OwnWindows && OwnWindows->Reach() != EHotKeyReach::Nowhere ? EHotKeyReach::OwnWindowsOnly
                                                                    : EHotKeyReach::Nowhere;
}

void CPortalHotKey::Request(const QString& method, const QList<QVariant>& arguments,
                            const QString& token) {
  // The response may come before the call's reply: listen first, on the path the portal
  // will use.
  const QString request = RequestPath(Bus, token);
  Bus.connect(PortalService, request, RequestInterface, QStringLiteral("Response"), this,
              SLOT(OnResponse(QDBusMessage)));
  PendingRequest = request;

  QDBusMessage call =
      QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface, method);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, request] {
    watcher->deleteLater();
    if (request != PendingRequest) return;  // given up meanwhile
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
      // A portal that cannot list its shortcuts leaves the binding's answer as the word.
      if (Step == EStep::Listing) {
        StopListening(request);
        PendingRequest.clear();
        Bound();
        return;
      }
      // No portal, or one without global shortcuts (no such method or interface): the
      // creation fails; a refused binding leaves the portal to be asked again later.
      FallBack(Step == EStep::Creating);
      return;
    }
    // Portals older than the token convention answer on a path of their own.
    const QString answered = reply.value().path();
    if (answered != request) {
      StopListening(request);
      Bus.connect(PortalService, answered, RequestInterface, QStringLiteral("Response"), this,
                  SLOT(OnResponse(QDBusMessage)));
      PendingRequest = answered;
    }
  });
}

void CPortalHotKey::CreateSession() {
  if (!AppIdTold) {
    AppIdTold = true;
    // Portals without the registry answer with an error, which is left unread.
    const QString appId = QGuiApplication::desktopFileName();
    if (!appId.isEmpty()) {
      QDBusMessage call = QDBusMessage::createMethodCall(
          PortalService, PortalPath, RegistryInterface, QStringLiteral("Register"));
      call << appId << QVariantMap();
      Bus.send(call);
    }
  }
  const QString token = QStringLiteral("horalog%1").arg(++Tokens);
  Step = EStep::Creating;
  Request(QStringLiteral("CreateSession"),
          {QVariantMap{{QStringLiteral("handle_token"), token},
                       {QStringLiteral("session_handle_token"), token}}},
          token);
}

void CPortalHotKey::BindShortcut() {
  const QString token = QStringLiteral("horalog%1").arg(++Tokens);
  const QList<CPortalShortcut> shortcuts{
      {ShortcutId(),
       {{QStringLiteral("description"), QStringLiteral("Start or stop measuring the active task")},
        {QStringLiteral("preferred_trigger"), PortalTrigger(Letter)}}}};
  Step = EStep::Binding;
  Request(QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(SessionHandle)), QVariant::fromValue(shortcuts),
           QString(), QVariantMap{{QStringLiteral("handle_token"), token}}},
          token);
}

void CPortalHotKey::OnResponse(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  const uint response = arguments.value(0).toUInt();
  const QVariantMap results = qdbus_cast<QVariantMap>(arguments.value(1));
  if (Abandoned.remove(message.path())) {
    StopListening(message.path());
    if (response == 0) CloseSession(PathFrom(results.value(QStringLiteral("session_handle"))));
    return;
  }
  if (message.path() != PendingRequest) return;
  StopListening(PendingRequest);
  PendingRequest.clear();
  if (response != 0) {  // 1: the user cancelled, 2: any other end
    FallBack(false);
    return;
  }
  if (Step == EStep::Creating) {
    SessionHandle = PathFrom(results.value(QStringLiteral("session_handle")));
    if (SessionHandle.isEmpty()) {
      FallBack(false);
      return;
    }
    BindShortcut();
    return;
  }
  // The desktop's answer names the shortcuts it took: a portal may answer 0 and take none
  // (KDE Plasma 5.27 answers "shortcuts": []), or drop them soon after. Ours counts as bound
  // only when the binding's answer holds it and a listing of the session afterwards still does.
  std::optional<std::string> trigger = OurTrigger(results);
  if (!trigger) {
    FallBack(false);
    return;
  }
  if (Step == EStep::Binding) {
    BoundTrigger = *trigger;
    ListShortcuts();
    return;
  }
  if (!trigger->empty()) BoundTrigger = *trigger;
  Bound();
}

void CPortalHotKey::Bound() {
  Step = EStep::None;
  if (OwnWindows) OwnWindows->Unregister();
  Current = EHotKeyReach::Portal;
  if (ReachChanged) ReachChanged();
}

std::optional<std::string> CPortalHotKey::OurTrigger(const QVariantMap& results) const {
  const auto shortcuts =
      qdbus_cast<QList<CPortalShortcut>>(results.value(QStringLiteral("shortcuts")));
  for (const CPortalShortcut& shortcut : shortcuts) {
    if (shortcut.Id == ShortcutId())
      return shortcut.Properties.value(QStringLiteral("trigger_description"))
          .toString()
          .toStdString();
  }
  return std::nullopt;
}

void CPortalHotKey::ListShortcuts() {
  const QString token = QStringLiteral("horalog%1").arg(++Tokens);
  Step = EStep::Listing;
  Request(QStringLiteral("ListShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(SessionHandle)),
           QVariantMap{{QStringLiteral("handle_token"), token}}},
          token);
}

void CPortalHotKey::OnActivated(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (Current != EHotKeyReach::Portal || SessionHandle.isEmpty()) return;
  if (PathFrom(arguments.value(0)) != SessionHandle ||
      arguments.value(1).toString() != ShortcutId())
    return;
  if (Pressed) Pressed();
}

void CPortalHotKey::CloseSession(const QString& session) {
  if (session.isEmpty() || !Bus.isConnected()) return;
  Bus.send(QDBusMessage::createMethodCall(PortalService, session, SessionInterface,
                                          QStringLiteral("Close")));
}

void CPortalHotKey::FallBack(bool portalMissing) {
  if (portalMissing) PortalMissing = true;
  StopListening(PendingRequest);
  PendingRequest.clear();
  Step = EStep::None;
  CloseSession(SessionHandle);
  SessionHandle.clear();
  BoundTrigger.clear();
  Current = OwnWindowsReach();
  if (ReachChanged) ReachChanged();
}

void CPortalHotKey::StopListening(const QString& request) {
  if (request.isEmpty()) return;
  Bus.disconnect(PortalService, request, RequestInterface, QStringLiteral("Response"), this,
                 SLOT(OnResponse(QDBusMessage)));
}

QString CPortalHotKey::ShortcutId() const {
  return QStringLiteral("toggle-measuring-") + QLatin1Char(Letter);
}
