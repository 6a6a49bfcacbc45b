/* A fault for the tests, preloaded (LD_PRELOAD) into a test program: fsync on the folder
 * that HORALOG_FSYNC_FAULT names fails with EIO while that variable is set, as on a disk
 * that cannot write the folder's new entries. Every other fsync is the system's own. The
 * variable is read at each call, so a test turns the fault on and off with setenv and
 * unsetenv. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

int fsync(int fd) {
  static int (*system_fsync)(int);
  if (!system_fsync) system_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  const char* folder = getenv("HORALOG_FSYNC_FAULT");
  struct stat own, named;
  if (folder && *folder && fstat(fd, &own) == 0 && S_ISDIR(own.st_mode) &&
      stat(folder, &named) == 0 && own.st_dev == named.st_dev && own.st_ino == named.st_ino) {
    errno = EIO;
    return -1;
  }
  return system_fsync(fd);
}
