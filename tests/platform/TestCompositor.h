#pragma once
// A Wayland compositor for the tests, on a thread of its own (libwayland-server): it offers a
// seat and the idle notifier of ext-idle-notify-v1, each of which may be left out, and sends
// `idled` and `resumed` to the clients' notification objects when the test says so.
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
    bool IdleNotifier = true;
  };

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
  static void DestroyResource(struct wl_client* client, wl_resource* resource);
  static void ForgetNotification(wl_resource* notification);

  wl_display* Display = nullptr;
  int CommandPipe[2] = {-1, -1};
  std::thread Thread;
  bool Quit = false;  // the compositor's thread only

  std::mutex Lock;
  std::condition_variable Changed;
  std::vector<wl_resource*> Notifications;  // the compositor's thread only
  std::optional<uint32_t> FirstTimeout;     // under Lock
  unsigned Done = 0;                        // commands handled, under Lock
  bool Frozen = false;                      // under Lock
  int FreezeMs = 0;                         // under Lock
};
