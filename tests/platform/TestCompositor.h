#pragma once
// A Wayland compositor for the tests, on a thread of its own (libwayland-server): it offers a
// seat, the idle notifier of ext-idle-notify-v1 and KDE's older org_kde_kwin_idle, each of
// which may be left out, and sends `idled` and `resumed` (org_kde_kwin_idle: `idle` and
// `resumed`) to the clients' notification objects of both when the test says so.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct wl_display;
struct wl_resource;

class CTestCompositor {
 public:
  struct COffers {
    bool Seat = true;
    bool IdleNotifier = true;  // ext_idle_notifier_v1
    bool KdeIdle = false;      // org_kde_kwin_idle
  };
  enum class EProtocol { ExtIdleNotify, KdeIdle };

  // Listens on the socket of this name in $XDG_RUNTIME_DIR.
  CTestCompositor(const std::string& socketName, COffers offers);
  ~CTestCompositor();
  CTestCompositor(const CTestCompositor&) = delete;
  CTestCompositor& operator=(const CTestCompositor&) = delete;

  // False when the socket could not be made.
  bool Listening() const { return Display != nullptr; }

  // The timeout of the first idle notification a client asked for; nothing when none came
  // within the time.
  std::optional<uint32_t> WaitForNotification(int timeoutMs);
  // The protocol of each idle notification the clients asked for, in their order.
  std::vector<EProtocol> Requests();

  // Sends the event to every notification object; returns once it is on its way.
  void SendIdled();
  void SendResumed();

  // Stops answering anything for the given time (the thread sleeps), or until Thaw().
  void Freeze(int ms);
  void Thaw();

  // Ends: every client's connection is closed. The destructor does it too.
  void Stop();

 private:
  void Run();
  void Do(char command);
  void Handle(char command);

  static int OnCommand(int fd, uint32_t mask, void* data);
  static void BindSeat(struct wl_client* client, void* data, uint32_t version, uint32_t id);
  static void BindIdleNotifier(struct wl_client* client, void* data, uint32_t version, uint32_t id);
  static void GetIdleNotification(struct wl_client* client, wl_resource* notifier, uint32_t id,
                                  uint32_t timeout, wl_resource* seat);
  static void BindKdeIdle(struct wl_client* client, void* data, uint32_t version, uint32_t id);
  static void GetKdeIdleTimeout(struct wl_client* client, wl_resource* idle, uint32_t id,
                                wl_resource* seat, uint32_t timeout);
  static void Ignore(struct wl_client* client, wl_resource* resource);
  void Asked(EProtocol protocol, uint32_t timeout);
  static void DestroyResource(struct wl_client* client, wl_resource* resource);
  static void ForgetNotification(wl_resource* notification);

  wl_display* Display = nullptr;
  int CommandPipe[2] = {-1, -1};
  std::thread Thread;
  bool Quit = false;  // the compositor's thread only

  std::mutex Lock;
  std::condition_variable Changed;
  std::vector<wl_resource*> Notifications;  // the compositor's thread only
  std::vector<wl_resource*> KdeTimeouts;    // the compositor's thread only
  std::optional<uint32_t> FirstTimeout;     // under Lock
  std::vector<EProtocol> Asks;              // under Lock
  unsigned Done = 0;                        // commands handled, under Lock
  bool Frozen = false;                      // under Lock
  int FreezeMs = 0;                         // under Lock
};
