// Windows shows the tray icon's balloons as its own notifications: there is no service of
// another kind to send them to.
#include "platform/Notifications.h"

namespace {

class CNoNotifications final : public INotifications {
 public:
  bool ServiceRuns() override { return false; }
  void Notify(const CNotification&, std::function<void(uint32_t id)> sent) override {
    if (sent) sent(0);
  }
  void Close(uint32_t) override {}
  std::string Name() const override { return "none"; }
};

}  // namespace

std::unique_ptr<INotifications> CreateNotifications() {
  return std::make_unique<CNoNotifications>();
}
