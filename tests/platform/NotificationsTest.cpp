// The desktop's notification service played by the test on a private session bus: an object
// of its own that owns org.freedesktop.Notifications, keeps each Notify and sends the
// service's signals. The program's side runs in the same process on another connection.
#include <gtest/gtest.h>

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/x11/FreedesktopNotifications.h"

namespace {

// The notification service's well-known bus name.
const QString Service = QStringLiteral("org.freedesktop.Notifications");
// The object path where the played service exports its slots and from which its signals are sent.
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// Runs the event loop until `seen`, at most `ms`.
bool WaitFor(const std::function<bool()>& seen, int ms = 2000) {
  // Events are handled in slices of at most 20 ms. The final check means the result is true even
  // if `seen` became true only at the deadline.
  QDeadlineTimer deadline(ms);
  while (!seen() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return seen();
}

// The arguments of one Notify, in the order the method receives them.
struct CNotifyCall {
  QString App;
  uint Replaces;
  QString Icon, Summary, Body;
  QStringList Actions;
  QVariantMap Hints;
  int Timeout;
};

// The service: gives ids from 1 on (the replaced one for a replacement), or refuses.
class CPlayedService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  // Uses its own named connection, so its messages come from a sender other than the program's.
  // The object is exported before the name is claimed, so the first call sent to the name finds
  // it. Registered stays false when the name cannot be taken.
  CPlayedService(const QString& address, QStringList capabilities)
      : Bus(QDBusConnection::connectToBus(address, QStringLiteral("played-service"))),
        Capabilities(std::move(capabilities)) {
    Bus.registerObject(Path, this, QDBusConnection::ExportAllSlots);
    Registered = Bus.registerService(Service);
  }
  // Giving up the name before disconnecting lets the program's side see the owner go away.
  ~CPlayedService() override {
    Bus.unregisterService(Service);
    QDBusConnection::disconnectFromBus(QStringLiteral("played-service"));
  }

  void Send(const QString& name, const QList<QVariant>& arguments) {
    // The interface of the signal is the service name, as in the real service's signals.
    QDBusMessage signal = QDBusMessage::createSignal(Path, Service, name);
    signal.setArguments(arguments);
    Bus.send(signal);
  }

  QDBusConnection Bus;
  QStringList Capabilities;
  bool Registered = false;
  // When set, Notify is recorded but answered with an error instead of an id.
  bool Refusing = false;
  std::vector<CNotifyCall> Calls;
  std::vector<uint> ClosedByCall;
  int CapabilitiesAsked = 0;

 public slots:
  // Counts the calls, so a test can check that the program asks for the capabilities only once.
  QStringList GetCapabilities() {
    ++CapabilitiesAsked;
    return Capabilities;
  }
  uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints,
              int timeout, const QDBusMessage& message) {
    Calls.push_back({app, replaces, icon, summary, body, actions, hints, timeout});
    if (Refusing) {
      // A delayed reply stops Qt from also sending the returned 0, so the error is the only
      // answer.
      message.setDelayedReply(true);
      Bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                        QStringLiteral("refused")));
      return 0;
    }
    // New notifications get 1, 2 and so on, while a replacement gets its own id back: the first
    // Away gives 1, Away(1) gives 1 again, and the next new one gives 2.
    return replaces ? replaces : ++LastId;
  }
  void CloseNotification(uint id) {
    ClosedByCall.push_back(id);
    // Reason 3 means closed by a call to CloseNotification in the notification spec.
    Send(QStringLiteral("NotificationClosed"), {id, 3u});
  }

 private:
  uint LastId = 0;
};

class NotificationsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Bus.Started);
    // This name is what the program sends as the desktop-entry hint.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.horalog.Horalog"));
    Notifications = std::make_unique<CFreedesktopNotifications>(
        QDBusConnection::connectToBus(Bus.Address(), QStringLiteral("program")));
    Notifications->ActionInvoked = [this](uint32_t id, const std::string& action) {
      Invoked.emplace_back(id, action);
    };
    Notifications->Closed = [this](uint32_t id) { Closed.push_back(id); };
  }
  void TearDown() override {
    // The notifications object goes before its connection is dropped.
    Notifications.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
  }

  void StartService(QStringList capabilities = {"actions", "body", "body-markup"}) {
    Played = std::make_unique<CPlayedService>(Bus.Address(), std::move(capabilities));
    ASSERT_TRUE(Played->Registered);
  }

  // Sends and waits for the answer: the id, 0 for none, nothing when no answer came.
  std::optional<uint32_t> Send(const CNotification& notification) {
    std::optional<uint32_t> answer;
    // The callback fills `answer`; if none comes within WaitFor's 2 s, the result is std::nullopt.
    Notifications->Notify(notification, [&answer](uint32_t id) { answer = id; });
    WaitFor([&] { return answer.has_value(); });
    return answer;
  }

  CPrivateBus Bus;
  std::unique_ptr<CPlayedService> Played;
  std::unique_ptr<CFreedesktopNotifications> Notifications;
  std::vector<std::pair<uint32_t, std::string>> Invoked;
  std::vector<uint32_t> Closed;
};

// The body holds <, &, > and double quotes to test escaping, and carries a default action and a
// count action.
CNotification Away(uint32_t replaces = 0) {
  return {"Away 3 min",
          "Report <b> & \"co\"",
          false,
          {{"default", "Count"}, {"count", "Count"}},
          replaces};
}

TEST_F(NotificationsTest, ANotificationGoesToTheServiceWithItsActionsAndReplaces) {
  StartService();
  EXPECT_TRUE(Notifications->ServiceRuns());
  const std::optional<uint32_t> id = Send(Away());
  ASSERT_EQ(id, 1u);
  ASSERT_EQ(Played->Calls.size(), 1u);
  const CNotifyCall& call = Played->Calls[0];
  EXPECT_EQ(call.App.toStdString(), "Horalog");
  EXPECT_EQ(call.Replaces, 0u);
  EXPECT_EQ(call.Icon.toStdString(), "horalog");
  EXPECT_EQ(call.Summary.toStdString(), "Away 3 min");
  // The service lists body-markup, so the body is escaped.
  EXPECT_EQ(call.Body.toStdString(), "Report &lt;b&gt; &amp; &quot;co&quot;");
  EXPECT_EQ(call.Actions, (QStringList{"default", "Count", "count", "Count"}));
  EXPECT_EQ(call.Hints.value("desktop-entry").toString().toStdString(),
            "io.github.horalog.Horalog");
  EXPECT_EQ(call.Timeout, -1);

  EXPECT_EQ(Send(Away(*id)), *id);
  EXPECT_EQ(Played->Calls.back().Replaces, *id);
  CNotification warning = Away();
  warning.Warning = true;
  EXPECT_EQ(Send(warning), 2u);
  EXPECT_EQ(Played->Calls.back().Icon.toStdString(), "dialog-warning");
}

TEST_F(NotificationsTest, ABodyGoesAsTypedToAServiceWithoutMarkup) {
  StartService({"actions", "body"});
  // The first Send waits for the capabilities answer before it notifies; without body-markup, the
  // body goes unescaped.
  ASSERT_TRUE(Send(Away()).value_or(0) != 0);  // the first waits for what the service reads
  EXPECT_EQ(Played->Calls.back().Body.toStdString(), "Report <b> & \"co\"");
  ASSERT_TRUE(Send(Away()).value_or(0) != 0);
  EXPECT_EQ(Played->CapabilitiesAsked, 1);
}

TEST_F(NotificationsTest, OnlyTheServicesSignalsOfOurNotificationsCount) {
  StartService();
  const uint32_t id = Send(Away()).value_or(0);
  ASSERT_NE(id, 0u);
  // Another program's notification, and a sender that is not the service.
  Played->Send("ActionInvoked", {id + 7, QStringLiteral("count")});
  QDBusConnection impostor =
      QDBusConnection::connectToBus(Bus.Address(), QStringLiteral("impostor"));
  QDBusMessage forged = QDBusMessage::createSignal(Path, Service, QStringLiteral("ActionInvoked"));
  forged << id << QStringLiteral("forged");
  impostor.send(forged);
  // Passed on by the bus before anything the service sends next.
  impostor.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "GetId"));
  Played->Send("ActionInvoked", {id, QStringLiteral("count")});
  ASSERT_TRUE(WaitFor([&] { return !Invoked.empty() && Invoked.back().second == "count"; }));
  // Only the real service's signal for the program's own id arrives: the signal for id + 7 and the
  // one forged by the impostor are dropped.
  EXPECT_EQ(Invoked, (std::vector<std::pair<uint32_t, std::string>>{{id, "count"}}));
  QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));

  // Closed: told once, and its id is not ours any more.
  Played->Send("NotificationClosed", {id + 7, 2u});
  // The close for id + 7 is ignored, and the close for id is reported.
  Played->Send("NotificationClosed", {id, 2u});
  ASSERT_TRUE(WaitFor([&] { return !Closed.empty(); }));
  // Once id is closed, later signals for it are not passed on, so Invoked and Closed each keep one
  // entry.
  Played->Send("ActionInvoked", {id, QStringLiteral("default")});
  Played->Send("NotificationClosed", {id, 2u});
  // The service is not asked to close it again, so ClosedByCall holds only `second` at the end.
  Notifications->Close(id);  // gone already: not asked
  // Its answer comes after the signals sent before.
  const uint32_t second = Send(Away()).value_or(0);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(Closed, std::vector<uint32_t>{id});
  EXPECT_EQ(Invoked.size(), 1u);
  Notifications->Close(second);
  ASSERT_TRUE(WaitFor([&] { return Closed.size() == 2; }));
  EXPECT_EQ(Played->ClosedByCall, std::vector<uint>{second});
}

TEST_F(NotificationsTest, WithoutARunningServiceNothingIsShownAndOursGoWithIt) {
  EXPECT_FALSE(Notifications->ServiceRuns());
  // With no owner of the name, the answer is 0 rather than no answer.
  EXPECT_EQ(Send(Away()), 0u);
  StartService();
  Played->Refusing = true;
  EXPECT_TRUE(Notifications->ServiceRuns());
  // An error reply gives 0 as well.
  EXPECT_EQ(Send(Away()), 0u);
  Played->Refusing = false;
  const uint32_t id = Send(Away()).value_or(0);
  ASSERT_NE(id, 0u);
  // Gone with the service: closed.
  Played.reset();
  EXPECT_TRUE(WaitFor([&] { return !Closed.empty(); }));
  EXPECT_EQ(Closed, std::vector<uint32_t>{id});
  EXPECT_FALSE(Notifications->ServiceRuns());
}

TEST_F(NotificationsTest, AServiceTheBusCouldStartIsNotStarted) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString started = folder.filePath("started");
  // The bus can start the service on demand, and doing so would create the `started` file.
  CPrivateBus bus(std::map<QString, QString>{{Service, "/usr/bin/touch " + started}});
  ASSERT_TRUE(bus.Started);
  {
    CFreedesktopNotifications notifications(
        QDBusConnection::connectToBus(bus.Address(), QStringLiteral("activating")));
    EXPECT_FALSE(notifications.ServiceRuns());
    std::optional<uint32_t> answer;
    notifications.Notify(Away(), [&answer](uint32_t id) { answer = id; });
    EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
    // The default 1 in value_or makes a missing answer fail the test instead of passing as 0.
    EXPECT_EQ(answer.value_or(1), 0u);
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("activating"));
  // Gives a started service 300 ms to create the file, so its absence means nothing was started.
  WaitFor([&] { return QFile::exists(started); }, 300);
  EXPECT_FALSE(QFile::exists(started));
}

}  // namespace

#include "NotificationsTest.moc"
