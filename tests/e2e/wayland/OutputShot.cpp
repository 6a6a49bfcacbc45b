// wayland-output-shot FILE: a picture of the Wayland compositor's first output, as the
// output shows it, written to FILE as a binary PPM. It asks for a copy through wlroots'
// screen copy protocol (Sway and other wlroots compositors); XWayland's root window does not
// show what the compositor draws. Exits 0 with the file written, 1 when the compositor
// cannot be reached, lacks the protocol, refuses the copy or the file cannot be written.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace {

// Holds what the registry and frame listeners report, shared with them through their data pointer.
// main reads it after each dispatch loop, and Offered, Ready and Failed tell which frame events
// have come.
struct CShot {
  wl_shm* Shm = nullptr;
  wl_output* Output = nullptr;
  zwlr_screencopy_manager_v1* Manager = nullptr;
  // The buffer the compositor asks for, set by Buffer; the copy needs a buffer of exactly this
  // format, size and stride.
  uint32_t Format = 0, Width = 0, Height = 0, Stride = 0;
  bool Offered = false, Ready = false, Failed = false, YInverted = false;
};

// Binds shared memory, the screen copy manager and the first output announced, each at version 1;
// any output announced later is passed over, since Output is already set.
void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* shot = static_cast<CShot*>(data);
  if (std::strcmp(interface, wl_shm_interface.name) == 0)
    shot->Shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  else if (std::strcmp(interface, wl_output_interface.name) == 0 && !shot->Output)
    shot->Output =
        static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
  else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0)
    shot->Manager = static_cast<zwlr_screencopy_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
}
void GlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemoved};

// The compositor's answer to the capture: the shape of the buffer main must create before it asks
// for the copy.
void Buffer(void* data, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width, uint32_t height,
            uint32_t stride) {
  auto* shot = static_cast<CShot*>(data);
  shot->Format = format;
  shot->Width = width;
  shot->Height = height;
  shot->Stride = stride;
  shot->Offered = true;
}
void Flags(void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
  // Bit 1 of the flags marks an image stored bottom row first; the PPM loop reads rows backwards
  // then.
  static_cast<CShot*>(data)->YInverted = flags & 1;
}
void Ready(void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
  static_cast<CShot*>(data)->Ready = true;
}
void Failed(void* data, zwlr_screencopy_frame_v1*) { static_cast<CShot*>(data)->Failed = true; }
const zwlr_screencopy_frame_v1_listener kFrame = {Buffer, Flags, Ready, Failed};

// Prints the reason to stderr and gives the exit code 1 that main returns.
int Fail(const char* why) {
  std::fprintf(stderr, "wayland-output-shot: %s\n", why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: wayland-output-shot FILE.ppm");
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return Fail("no Wayland compositor (WAYLAND_DISPLAY)");
  CShot shot;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, &shot);
  // One round trip makes the compositor announce all its globals, so the check below sees every
  // one it offers.
  wl_display_roundtrip(display);
  if (!shot.Shm || !shot.Output || !shot.Manager)
    return Fail("the compositor offers no output, shared memory or screen copy");

  zwlr_screencopy_frame_v1* frame =
      zwlr_screencopy_manager_v1_capture_output(shot.Manager, 0, shot.Output);
  zwlr_screencopy_frame_v1_add_listener(frame, &kFrame, &shot);
  // The buffer event must come before any memory is sized, since only it gives the stride and
  // height.
  while (!shot.Offered && !shot.Failed)
    if (wl_display_dispatch(display) < 0) return Fail("the compositor went away");
  if (shot.Failed) return Fail("the compositor refused the copy");
  // 32-bit pixels, blue in the lowest byte: ARGB8888 (0) and XRGB8888 (1).
  if (shot.Format != WL_SHM_FORMAT_ARGB8888 && shot.Format != WL_SHM_FORMAT_XRGB8888)
    return Fail("the compositor offers another pixel format");

  // For example, a 1920 by 1080 output with a stride of 7680 needs 8294400 bytes.
  const size_t size = size_t(shot.Stride) * shot.Height;
  const int fd = memfd_create("output-shot", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, off_t(size)) != 0) return Fail("no shared memory");
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return Fail("no shared memory");
  // The pool uses the same file as the mapping, so what the compositor copies into the buffer
  // appears at pixels.
  wl_shm_pool* pool = wl_shm_create_pool(shot.Shm, fd, int32_t(size));
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, int32_t(shot.Width), int32_t(shot.Height),
                                                int32_t(shot.Stride), shot.Format);
  zwlr_screencopy_frame_v1_copy(frame, buffer);
  while (!shot.Ready && !shot.Failed)
    if (wl_display_dispatch(display) < 0) return Fail("the compositor went away");
  if (shot.Failed) return Fail("the copy failed");

  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return Fail("cannot write the file");
  // Binary PPM header: width, height and a largest value of 255, then three bytes per pixel.
  std::fprintf(out, "P6\n%u %u\n255\n", shot.Width, shot.Height);
  for (uint32_t y = 0; y < shot.Height; ++y) {
    // With YInverted and a height of 1080, y = 0 reads stored row 1079, so the file starts at the
    // top.
    const uint32_t row = shot.YInverted ? shot.Height - 1 - y : y;
    // Rows start Stride bytes apart, which may be more than four times the width.
    const auto* line = static_cast<const uint8_t*>(pixels) + size_t(row) * shot.Stride;
    for (uint32_t x = 0; x < shot.Width; ++x) {
      // Each pixel lies in memory as blue, green, red and a fourth byte; it is written as red,
      // green, blue, and the fourth byte is dropped.
      const uint8_t rgb[3] = {line[4 * x + 2], line[4 * x + 1], line[4 * x]};
      std::fwrite(rgb, 1, 3, out);
    }
  }
  // fclose flushes buffered writes, so a write failure shows up here.
  if (std::fclose(out) != 0) return Fail("cannot write the file");
  wl_display_disconnect(display);
  return 0;
}
