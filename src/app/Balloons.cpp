#include "app/Balloons.h"

#include <utility>

CBalloons::CBalloons(FShow show) : ShowAtIcon(std::move(show)) {}

void CBalloons::Show(const QString& title, const QString& body, QSystemTrayIcon::MessageIcon icon,
                     EKind kind, const CDateTime& pauseBegan) {
  const CBalloon balloon{title, body, icon, kind, pauseBegan};
  if (!Placed) {
    Waiting = balloon;
    return;
  }
  Put(balloon);
}

void CBalloons::IconPlaced() {
  Placed = true;
  if (Waiting) Put(*std::exchange(Waiting, std::nullopt));
}

std::optional<CDateTime> CBalloons::Clicked() {
  if (std::exchange(Shown, EKind::Nothing) != EKind::ReturnFromIdle) return std::nullopt;
  return ShownPauseBegan;
}

void CBalloons::Put(const CBalloon& balloon) {
  ++PutUp;
  Shown = balloon.Kind;
  ShownTitle = balloon.Title;
  ShownPauseBegan = balloon.PauseBegan;
  if (ShowAtIcon) ShowAtIcon(balloon.Title, balloon.Body, balloon.Icon);
}
