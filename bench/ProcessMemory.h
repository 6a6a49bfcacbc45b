#pragma once
// The process's resident memory as Linux reports it in /proc/self/status, for the
// benchmarks' counters: now (VmRSS) and at its highest so far (VmHWM).
#include <cstdio>
#include <cstring>

// The field's value in MB, or -1 where /proc cannot tell.
inline double StatusMegabytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  double megabytes = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status)) {
    long kilobytes = 0;
    if (std::strncmp(line, field, length) == 0 && line[length] == ':' &&
        std::sscanf(line + length + 1, "%ld", &kilobytes) == 1) {
      megabytes = static_cast<double>(kilobytes) / 1024.0;
      break;
    }
  }
  std::fclose(status);
  return megabytes;
}

inline double ResidentMegabytes() { return StatusMegabytes("VmRSS"); }
inline double PeakResidentMegabytes() { return StatusMegabytes("VmHWM"); }
