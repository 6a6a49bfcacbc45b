/*
 * Sends each tray balloon either to the desktop's notification service or to Qt's balloon at the
 * tray icon, and turns the user's answer back into an action. Show holds the newest balloon until
 * IconPlaced. Put then picks the way and records the balloon as the one shown for Clicked. On the
 * service path, Put keeps the id the service returns in UpByKind, one per kind. Invoked, Closed,
 * Withdraw and WithdrawOffers all work on UpByKind, and Invoked and WithdrawOffers rebuild
 * BalloonNotification to learn which keys a kind offers.
 */
#include "app/Balloons.h"

#include "app/Placement.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

namespace {

using EKind = CBalloons::EKind;
using EDo = CBalloons::CAction::EDo;

// The actions' keys on the bus.
const std::string DefaultKey = "default";
// These keys must be the same in BalloonNotification, which offers them, and in Invoked, which
// compares the key the service sends back.
const std::string CountKey = "count";
const std::string StartKey = "start";
const std::string StopKey = "stop";
const std::string SaveKey = "save";

QString Say(const char* text) { return QCoreApplication::translate("CBalloons", text); }

// What a click on a balloon of that kind does.
EDo ClickMeaning(EKind kind) {
  // Only ReturnFromIdle acts on a plain click on the balloon. A click on any other kind does
  // nothing.
  return kind == EKind::ReturnFromIdle ? EDo::CountAsWork : EDo::Nothing;
}

}  // namespace

CNotification BalloonNotification(const QString& title, const QString& body,
                                  QSystemTrayIcon::MessageIcon icon, CBalloons::EKind kind,
                                  const CBalloons::COffer& offer, uint32_t replaces) {
  CNotification notification;
  notification.Summary = title.toStdString();
  notification.Body = body.toStdString();
  notification.Warning = icon == QSystemTrayIcon::Warning || icon == QSystemTrayIcon::Critical;
  notification.Replaces = replaces;
  const auto offers = [&](const std::string& key, const QString& label) {
    notification.Actions.push_back({key, label.toStdString()});
  };
  switch (kind) {
    case EKind::ReturnFromIdle:
      // ReturnFromIdle offers the same action twice: under "default", for a click on the
      // notification itself, and under "count", as a visible button.
      offers(DefaultKey, Say(QT_TRANSLATE_NOOP("CBalloons", "Count as work")));
      offers(CountKey, Say(QT_TRANSLATE_NOOP("CBalloons", "Count as work")));
      break;
    case EKind::NothingMeasured:
      // Without a task id there is nothing to start, so the reminder carries no button at all.
      if (offer.TaskId)
        offers(StartKey, Say(QT_TRANSLATE_NOOP("CBalloons", "Start %1")).arg(offer.TaskName));
      break;
    case EKind::LongMeasurement:
      offers(StopKey, Say(QT_TRANSLATE_NOOP("CBalloons", "Stop measuring")));
      break;
    case EKind::SaveFailed:
      offers(SaveKey, Say(QT_TRANSLATE_NOOP("CBalloons", "Retry")));
      break;
    case EKind::Nothing:
    case EKind::Other:
    case EKind::Toggled:
    case EKind::NoTray:
      break;
  }
  return notification;
}

EBalloonWay BalloonWay(bool serviceRuns, bool iconPlaceKnown) {
  if (serviceRuns) return EBalloonWay::Service;
  return iconPlaceKnown ? EBalloonWay::AtIcon : EBalloonWay::Nowhere;
}

bool IconPlaceKnown(const QRect& icon, const std::vector<QRect>& screens) {
  return !icon.isEmpty() && OnSomeScreen(icon, screens);
}

CBalloons::CBalloons(FShow show, INotifications* notifications, FIconKnown iconKnown)
    : ShowAtIcon(std::move(show)), Notifications(notifications), IconKnown(std::move(iconKnown)) {}

void CBalloons::Show(const QString& title, const QString& body, QSystemTrayIcon::MessageIcon icon,
                     EKind kind, const COffer& offer) {
  const CBalloon balloon{title, body, icon, kind, offer};
  // Before IconPlaced only the newest balloon is kept. An earlier waiting one is overwritten, not
  // queued.
  if (!Placed) {
    Waiting = balloon;
    return;
  }
  Put(balloon);
}

void CBalloons::IconPlaced() {
  Placed = true;
  // exchange empties Waiting before Put runs, so the kept balloon is shown exactly once.
  if (Waiting) Put(*std::exchange(Waiting, std::nullopt));
}

CBalloons::CAction CBalloons::Clicked() {
  // Resetting Shown uses up the balloon, so a second click returns Nothing.
  const EKind kind = std::exchange(Shown, EKind::Nothing);
  if (ClickMeaning(kind) == EDo::Nothing) return {};
  return {EDo::CountAsWork, ShownOffer.PauseBegan, 0};
}

CBalloons::CAction CBalloons::Invoked(uint32_t id, const std::string& key) {
  for (auto& [kind, up] : UpByKind) {
    if (up.Id != id) continue;
    // Rebuilding the notification gives the keys this kind offers with this offer. NothingMeasured
    // with TaskId 0 offers none, so a "start" key is refused for it.
    const CNotification offered =
        BalloonNotification({}, {}, QSystemTrayIcon::NoIcon, kind, up.Offer, 0);
    bool offers = false;
    for (const CNotificationAction& action : offered.Actions) offers = offers || action.Key == key;
    // Used is set only for a key that is offered, so an unknown key never uses up the
    // notification.
    if (!offers || up.Used) return {};
    up.Used = true;
    if (key == DefaultKey) {
      if (ClickMeaning(kind) == EDo::CountAsWork) return {EDo::CountAsWork, up.Offer.PauseBegan, 0};
      return {};
    }
    if (key == CountKey) return {EDo::CountAsWork, up.Offer.PauseBegan, 0};
    if (key == StartKey) return {EDo::StartTask, {}, up.Offer.TaskId};
    if (key == StopKey) return {EDo::StopMeasuring, {}, 0};
    if (key == SaveKey) return {EDo::SaveAgain, {}, 0};
    return {};
  }
  return {};
}

void CBalloons::Closed(uint32_t id) {
  for (auto it = UpByKind.begin(); it != UpByKind.end(); ++it)
    if (it->second.Id == id) {
      // Put erases any older entry with the same id, so ids are unique across kinds and the first
      // match is the only one.
      UpByKind.erase(it);
      return;
    }
}

void CBalloons::Withdraw(EKind kind) {
  const auto up = UpByKind.find(kind);
  if (up == UpByKind.end()) return;
  const uint32_t id = up->second.Id;
  UpByKind.erase(up);
  // The entry is erased before Close, so a Closed call for this id, if one arrives, finds nothing
  // left to erase.
  if (Notifications) Notifications->Close(id);
}

void CBalloons::WithdrawOffers() {
  // Kinds are collected first because Withdraw erases from UpByKind, which would invalidate the
  // loop's iterator.
  std::vector<EKind> offering;
  for (const auto& [kind, up] : UpByKind)
    if (!BalloonNotification({}, {}, QSystemTrayIcon::NoIcon, kind, up.Offer, 0).Actions.empty())
      offering.push_back(kind);
  for (const EKind kind : offering) Withdraw(kind);
}

uint32_t CBalloons::NotificationId(EKind kind) const {
  const auto up = UpByKind.find(kind);
  return up == UpByKind.end() ? 0 : up->second.Id;
}

void CBalloons::Put(const CBalloon& balloon) {
  // Without an IconKnown callback the icon always counts as placed.
  const EBalloonWay way =
      BalloonWay(Notifications && Notifications->ServiceRuns(), !IconKnown || IconKnown());
  // Count, Up and Title are updated even when the way is Nowhere, so they also report balloons
  // that reached nobody.
  ++PutUp;
  Shown = balloon.Kind;
  ShownTitle = balloon.Title;
  ShownOffer = balloon.Offer;
  if (way == EBalloonWay::Nowhere) return;
  if (way == EBalloonWay::AtIcon) {
    PutAtIcon(balloon);
    return;
  }
  const EKind kind = balloon.Kind;
  // Passing the id still up for this kind lets the service replace that notification instead of
  // showing a second one.
  Notifications->Notify(BalloonNotification(balloon.Title, balloon.Body, balloon.Icon, kind,
                                            balloon.Offer, NotificationId(kind)),
                        [this, balloon](uint32_t id) {
    // The id comes back later through the callback, so the balloon is captured by value to outlive
    // this call.
    if (id == 0) {
      PutAtIcon(balloon);  // the service did not take it
      return;
    }
    // An id the service gives again (it has ended and another runs) is this one's now.
    std::erase_if(UpByKind, [id](const auto& up) { return up.second.Id == id; });
    UpByKind[balloon.Kind] = {id, balloon.Offer, false};
  });
}

void CBalloons::PutAtIcon(const CBalloon& balloon) {
  // The icon is checked again with serviceRuns false, so a balloon the service refused also needs
  // a known icon place before it shows.
  if (BalloonWay(false, !IconKnown || IconKnown()) != EBalloonWay::AtIcon) return;
  if (ShowAtIcon) ShowAtIcon(balloon.Title, balloon.Body, balloon.Icon);
}
