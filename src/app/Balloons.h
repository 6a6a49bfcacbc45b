#pragma once
// The balloons: a new one replaces the one shown, one asked for before the tray host has
// placed the icon waits until it has (the latest one), and a click on the balloon belongs to
// the one shown last.
//
// Where the desktop's notification service runs (INotifications::ServiceRuns, asked at each
// balloon), a balloon is a notification of that service instead, with buttons for what it
// offers, one per kind: a new balloon of a kind takes the place of the notification of that
// kind still up. A notification stays bookable while it is up, also when other kinds came
// since; one the service refuses, or where no service runs, shows at the tray icon
// (QSystemTrayIcon::showMessage), but only while the icon has a place on a screen: Qt points
// its balloon at that place, at the screen's top-left corner when the icon has none (a tray
// that has not taken the icon in yet), so there the balloon shows nowhere.
#include <QRect>
#include <QString>
#include <QSystemTrayIcon>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "model/DateTime.h"
#include "platform/Notifications.h"

// What a balloon offers, for the kinds that offer something.
struct CBalloonOffer {
  CDateTime PauseBegan{};  // ReturnFromIdle: the begin of the pause
  uint32_t TaskId = 0;     // NothingMeasured: the task to start
  QString TaskName{};      // NothingMeasured: its name as shown
};

// What the user asked for by a click on a balloon or one of its notification's buttons.
struct CBalloonAction {
  enum class EDo { Nothing, CountAsWork, StartTask, StopMeasuring, SaveAgain };
  EDo Do = EDo::Nothing;
  CDateTime PauseBegan{};  // CountAsWork
  uint32_t TaskId = 0;     // StartTask
};

class CBalloons {
 public:
  // What a balloon is about, one notification each. Not "None": X11 defines it.
  enum class EKind {
    Nothing,
    Other,            // a warning that only tells
    Toggled,          // a measurement started or stopped
    ReturnFromIdle,   // offers the idle pause just left as work
    NothingMeasured,  // the reminder: offers to start the active task
    LongMeasurement,  // the reminder: offers to stop the measurement
    SaveFailed,       // offers to save again
    NoTray,           // the desktop shows no tray icons
  };
  using COffer = CBalloonOffer;
  using CAction = CBalloonAction;
  // Puts a balloon up at the tray icon (QSystemTrayIcon::showMessage, the texts as given).
  using FShow = std::function<void(const QString& title, const QString& body,
                                   QSystemTrayIcon::MessageIcon icon)>;

  // Whether the tray icon has a place on a screen now (IconPlaceKnown).
  using FIconKnown = std::function<bool()>;

  // Balloons go to the notification service when it runs (none: never), else to `show` while
  // `iconKnown` says yes (none: always); they wait until IconPlaced.
  explicit CBalloons(FShow show, INotifications* notifications = nullptr,
                     FIconKnown iconKnown = {});

  // Shows a balloon now, or, before IconPlaced, keeps it to show then in place of any kept
  // before.
  void Show(const QString& title, const QString& body, QSystemTrayIcon::MessageIcon icon,
            EKind kind = EKind::Other, const COffer& offer = {});
  // The tray host has had its time to place the icon (its geometry before is not to be
  // trusted, and a balloon would point at a corner of the screen): the kept balloon shows,
  // and every later one at once.
  void IconPlaced();
  // The user clicked the balloon at the tray icon: CountAsWork with the pause it offered
  // when it was the ReturnFromIdle one shown last; nothing for any other. A click uses the
  // balloon up: a second one gets nothing.
  CAction Clicked();
  // The user chose the action `key` of the notification `id`: what it offers ("default", a
  // click on it, means what a click on the balloon means). Nothing for a notification not
  // up (closed, replaced, another program's), an action it does not offer, or one used up:
  // each notification acts once.
  CAction Invoked(uint32_t id, const std::string& key);
  // The notification `id` is gone: the next balloon of its kind is a new one.
  void Closed(uint32_t id);
  // Takes down the notification of that kind when one is up (the save works again).
  void Withdraw(EKind kind);
  // Takes down every notification that offers something: the program ends, and nothing would
  // act on them.
  void WithdrawOffers();

  // The balloon put up last (also one that shows nowhere), and its title as asked for;
  // Nothing before the first and after a click.
  EKind Up() const { return Shown; }
  const QString& Title() const { return ShownTitle; }
  // How many balloons have been put up so far, shown or not.
  int Count() const { return PutUp; }
  // The id of the notification of that kind that is up; 0 when none is.
  uint32_t NotificationId(EKind kind) const;

 private:
  struct CBalloon {
    QString Title, Body;
    QSystemTrayIcon::MessageIcon Icon;
    EKind Kind;
    COffer Offer;
  };
  struct CUp {  // a notification the service shows
    uint32_t Id = 0;
    COffer Offer;
    bool Used = false;  // its action was chosen
  };
  void Put(const CBalloon& balloon);
  void PutAtIcon(const CBalloon& balloon);

  FShow ShowAtIcon;
  INotifications* Notifications;
  FIconKnown IconKnown;
  bool Placed = false;
  std::optional<CBalloon> Waiting;
  EKind Shown = EKind::Nothing;
  QString ShownTitle;
  COffer ShownOffer;
  int PutUp = 0;
  std::map<EKind, CUp> UpByKind;
};

// The notification for a balloon: its texts, the warning icon, what it offers as buttons
// ("default" where a click on it acts, as on the balloon), and the id it replaces.
CNotification BalloonNotification(const QString& title, const QString& body,
                                  QSystemTrayIcon::MessageIcon icon, CBalloons::EKind kind,
                                  const CBalloons::COffer& offer, uint32_t replaces);

// How a balloon reaches the user: through the notification service, as Qt's balloon at the
// tray icon, or not at all.
enum class EBalloonWay { Service, AtIcon, Nowhere };

// The way for a balloon: the service whenever it runs; else at the icon where its place is
// known; else nowhere (a balloon pointing at a made-up place tells the user nothing about
// where it came from).
EBalloonWay BalloonWay(bool serviceRuns, bool iconPlaceKnown);

// Whether the tray icon's geometry `icon` is a place a balloon can point at: not empty, and
// on one of the screens (their geometries).
bool IconPlaceKnown(const QRect& icon, const std::vector<QRect>& screens);
