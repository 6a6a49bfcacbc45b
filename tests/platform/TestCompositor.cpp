/*
 * Runs a Wayland server on its own thread, driven by the test thread through a one-byte command
 * pipe. The constructor builds the display, socket and pipe, then starts Run, which dispatches the
 * event loop until a 'q' command sets Quit. Do writes a command byte and blocks on Changed until
 * Done passes its target, so SendIdled, SendResumed, Freeze and Stop each return only after Handle
 * has run on the compositor's thread. The bind and get callbacks keep clients' notification
 * objects in vectors only that thread touches. Asked publishes the first timeout and the protocol
 * order under Lock for WaitForNotification and Requests.
 */
#include "TestCompositor.h"

#include <unistd.h>
#include <wayland-server.h>

#include <algorithm>
#include <chrono>

#include "ext-idle-notify-v1-server-protocol.h"
#include "kde-idle-server-protocol.h"

CTestCompositor::CTestCompositor(const std::string& socketName, COffers offers) {
  wl_display* display = wl_display_create();
  // On any setup failure Display stays null, so Listening() is false, and with no thread started
  // Stop and Do return at once.
  if (!display) return;
  if (wl_display_add_socket(display, socketName.c_str()) != 0 || pipe(CommandPipe) != 0) {
    wl_display_destroy(display);
    return;
  }
  // Each global carries this as its data; the bind callbacks pass it on as the resources' user
  // data so the static callbacks can reach the instance.
  if (offers.Seat) wl_global_create(display, &wl_seat_interface, 1, this, BindSeat);
  if (offers.IdleNotifier)
    wl_global_create(display, &ext_idle_notifier_v1_interface, 1, this, BindIdleNotifier);
  if (offers.KdeIdle) wl_global_create(display, &org_kde_kwin_idle_interface, 1, this, BindKdeIdle);
  // The pipe's read end is watched by the same event loop, so commands run on the compositor's
  // thread between client requests.
  wl_event_loop_add_fd(wl_display_get_event_loop(display), CommandPipe[0], WL_EVENT_READABLE,
                       OnCommand, this);
  // Display is set only once everything is built, and the thread starts last because Run reads
  // Display.
  Display = display;
  Thread = std::thread([this] { Run(); });
}

CTestCompositor::~CTestCompositor() {
  // Stop joins the thread before the pipe is closed, so the loop never watches a closed
  // descriptor; ends still -1 are skipped.
  Stop();
  for (int fd : CommandPipe) {
    if (fd >= 0) close(fd);
  }
}

void CTestCompositor::Run() {
  while (!Quit) {
    // The dispatch blocks with no timeout, so the loop wakes only for client traffic or a command
    // byte; a 'q' byte is what lets Quit be seen. The flush sends events queued during the
    // dispatch.
    wl_event_loop_dispatch(wl_display_get_event_loop(Display), -1);
    wl_display_flush_clients(Display);
  }
  // Closes every client's socket: the clients read the end of their connection.
  wl_display_destroy_clients(Display);
  wl_display_destroy(Display);
}

std::optional<uint32_t> CTestCompositor::WaitForNotification(int timeoutMs) {
  std::unique_lock lock(Lock);
  // Returns whatever FirstTimeout holds when the wait ends: nullopt means no client asked within
  // timeoutMs, and a timeout already recorded returns at once.
  Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                   [this] { return FirstTimeout.has_value(); });
  return FirstTimeout;
}

std::vector<CTestCompositor::EProtocol> CTestCompositor::Requests() {
  std::lock_guard lock(Lock);
  return Asks;
}

void CTestCompositor::SendIdled() { Do('i'); }
void CTestCompositor::SendResumed() { Do('r'); }

// Frozen and FreezeMs are stored under Lock before the 'f' byte is sent, so Handle finds them; 'f'
// has no case in Handle and only reaches its waiting step.
void CTestCompositor::Freeze(int ms) {
  {
    std::lock_guard lock(Lock);
    Frozen = true;
    FreezeMs = ms;
  }
  Do('f');
}

void CTestCompositor::Thaw() {
  std::lock_guard lock(Lock);
  Frozen = false;
  Changed.notify_all();
}

void CTestCompositor::Stop() {
  // Thaw comes first so a frozen thread wakes and can read 'q'; otherwise Do('q') would wait out
  // the rest of FreezeMs. Display is cleared after the join so Listening() turns false.
  if (!Thread.joinable()) return;
  Thaw();
  Do('q');
  Thread.join();
  Display = nullptr;
}

// Hands a command to the compositor's thread and waits until it has been carried out.
void CTestCompositor::Do(char command) {
  if (!Thread.joinable()) return;
  std::unique_lock lock(Lock);
  // The target is taken while holding Lock, and Handle needs Lock to raise Done, so Done cannot
  // move before the wait. Example: Done is 3, target 4; Handle raises it to 4 and the notify wakes
  // this wait. A failed write returns without waiting.
  const unsigned target = Done + 1;
  if (write(CommandPipe[1], &command, 1) != 1) return;
  Changed.wait(lock, [&] { return Done >= target; });
}

int CTestCompositor::OnCommand(int fd, uint32_t, void* data) {
  char command = 0;
  // One byte is read per readable event; each byte is one command.
  if (read(fd, &command, 1) == 1) static_cast<CTestCompositor*>(data)->Handle(command);
  return 0;
}

void CTestCompositor::Handle(char command) {
  switch (command) {
    case 'i':
      for (wl_resource* notification : Notifications)
        ext_idle_notification_v1_send_idled(notification);
      for (wl_resource* timeout : KdeTimeouts) org_kde_kwin_idle_timeout_send_idle(timeout);
      break;
    case 'r':
      for (wl_resource* notification : Notifications)
        ext_idle_notification_v1_send_resumed(notification);
      for (wl_resource* timeout : KdeTimeouts) org_kde_kwin_idle_timeout_send_resumed(timeout);
      break;
    case 'q':
      Quit = true;
      break;
  }
  // Flushing before raising Done puts the events on the clients' sockets before the caller's Do
  // returns.
  wl_display_flush_clients(Display);
  std::unique_lock lock(Lock);
  ++Done;
  Changed.notify_all();
  // Done is raised and announced before this wait, so Freeze returns while the thread sleeps;
  // wait_for releases Lock, letting Thaw take it and wake the thread early. Frozen is cleared in
  // case the time ran out.
  if (command == 'f') {
    Changed.wait_for(lock, std::chrono::milliseconds(FreezeMs), [this] { return !Frozen; });
    Frozen = false;
  }
}

void CTestCompositor::BindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
  // The seat's requests (pointer, keyboard, touch) are never made by the program.
  wl_resource* seat = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
  if (!seat) wl_client_post_no_memory(client);
}

void CTestCompositor::BindIdleNotifier(wl_client* client, void* data, uint32_t version,
                                       uint32_t id) {
  // The table's order follows the interface: destroy, then get_idle_notification. The notifier has
  // no destructor callback and is not tracked.
  static const struct ext_idle_notifier_v1_interface requests = {DestroyResource,
                                                                 GetIdleNotification};
  wl_resource* notifier =
      wl_resource_create(client, &ext_idle_notifier_v1_interface, static_cast<int>(version), id);
  if (!notifier) {
    wl_client_post_no_memory(client);
    return;
  }
  wl_resource_set_implementation(notifier, &requests, data, nullptr);
}

void CTestCompositor::GetIdleNotification(wl_client* client, wl_resource* notifier, uint32_t id,
                                          uint32_t timeout, wl_resource*) {
  static const struct ext_idle_notification_v1_interface requests = {DestroyResource};
  auto* self = static_cast<CTestCompositor*>(wl_resource_get_user_data(notifier));
  wl_resource* notification = wl_resource_create(client, &ext_idle_notification_v1_interface,
                                                 wl_resource_get_version(notifier), id);
  if (!notification) {
    wl_client_post_no_memory(client);
    return;
  }
  // ForgetNotification runs when the resource is destroyed, by request or by the client's
  // disconnect, so Handle never sends to a freed resource. The version follows the notifier's.
  wl_resource_set_implementation(notification, &requests, self, ForgetNotification);
  self->Notifications.push_back(notification);
  self->Asked(EProtocol::ExtIdleNotify, timeout);
}

void CTestCompositor::BindKdeIdle(wl_client* client, void* data, uint32_t version, uint32_t id) {
  static const struct org_kde_kwin_idle_interface requests = {GetKdeIdleTimeout};
  wl_resource* idle =
      wl_resource_create(client, &org_kde_kwin_idle_interface, static_cast<int>(version), id);
  if (!idle) {
    wl_client_post_no_memory(client);
    return;
  }
  wl_resource_set_implementation(idle, &requests, data, nullptr);
}

void CTestCompositor::GetKdeIdleTimeout(wl_client* client, wl_resource* idle, uint32_t id,
                                        wl_resource*, uint32_t timeout) {
  // The program never plays input with simulate_user_activity.
  static const struct org_kde_kwin_idle_timeout_interface requests = {DestroyResource, Ignore};
  auto* self = static_cast<CTestCompositor*>(wl_resource_get_user_data(idle));
  wl_resource* notification = wl_resource_create(client, &org_kde_kwin_idle_timeout_interface,
                                                 wl_resource_get_version(idle), id);
  if (!notification) {
    wl_client_post_no_memory(client);
    return;
  }
  wl_resource_set_implementation(notification, &requests, self, ForgetNotification);
  self->KdeTimeouts.push_back(notification);
  self->Asked(EProtocol::KdeIdle, timeout);
}

void CTestCompositor::Ignore(wl_client*, wl_resource*) {}

void CTestCompositor::Asked(EProtocol protocol, uint32_t timeout) {
  std::lock_guard lock(Lock);
  // Only the first timeout is kept; every request is still appended to Asks. Runs on the
  // compositor's thread and wakes WaitForNotification.
  if (!FirstTimeout) FirstTimeout = timeout;
  Asks.push_back(protocol);
  Changed.notify_all();
}

void CTestCompositor::DestroyResource(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}

void CTestCompositor::ForgetNotification(wl_resource* notification) {
  auto* self = static_cast<CTestCompositor*>(wl_resource_get_user_data(notification));
  // The same destructor serves both protocols, so the resource is erased from both vectors;
  // erasing a pointer not present changes nothing.
  std::erase(self->Notifications, notification);
  std::erase(self->KdeTimeouts, notification);
}
