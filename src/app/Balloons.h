#pragma once
// The balloons at the tray icon: a new one replaces the one shown, one asked for before the
// tray host has placed the icon waits until it has (the latest one), and a click on the
// balloon belongs to the one shown last.
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

#include "model/DateTime.h"

class CBalloons {
 public:
  // What a balloon is about: a click on the one that offered an idle pause as work books it;
  // other balloons only tell. Not "None": X11 defines it.
  enum class EKind { Nothing, Other, ReturnFromIdle };
  // Puts a balloon up at the tray icon (QSystemTrayIcon::showMessage, the texts as given).
  using FShow = std::function<void(const QString& title, const QString& body,
                                   QSystemTrayIcon::MessageIcon icon)>;

  // Balloons go to `show`; they wait until IconPlaced.
  explicit CBalloons(FShow show);

  // Shows a balloon now, or, before IconPlaced, keeps it to show then in place of any kept
  // before. A ReturnFromIdle balloon offers the pause that began at `pauseBegan`.
  void Show(const QString& title, const QString& body, QSystemTrayIcon::MessageIcon icon,
            EKind kind = EKind::Other, const CDateTime& pauseBegan = {});
  // The tray host has had its time to place the icon (its geometry before is not to be
  // trusted, and a balloon would point at a corner of the screen): the kept balloon shows,
  // and every later one at once.
  void IconPlaced();
  // The user clicked the balloon: the begin of the pause it offered as work when it was the
  // ReturnFromIdle one shown last; nothing for any other. A click uses the balloon up: a
  // second one gets nothing.
  std::optional<CDateTime> Clicked();

  // The balloon shown last, and its title as asked for; Nothing before the first and after
  // a click.
  EKind Up() const { return Shown; }
  const QString& Title() const { return ShownTitle; }
  // How many balloons have been put up so far.
  int Count() const { return PutUp; }

 private:
  struct CBalloon {
    QString Title, Body;
    QSystemTrayIcon::MessageIcon Icon;
    EKind Kind;
    CDateTime PauseBegan;
  };
  void Put(const CBalloon& balloon);

  FShow ShowAtIcon;
  bool Placed = false;
  std::optional<CBalloon> Waiting;
  EKind Shown = EKind::Nothing;
  QString ShownTitle;
  CDateTime ShownPauseBegan;
  int PutUp = 0;
};
