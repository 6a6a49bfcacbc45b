// The program's entry point: one running copy per user; the program object does the rest.
#include <QApplication>

#include "SingleInstance.h"
#include "TrayProgram.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A second start asks the running copy to show its window and ends at once: no window,
  // no autostart entry, no data file. A copy that is still starting is left alone.
  CSingleInstance instance;
  if (!instance.TryBecomePrimary()) return 0;

  CTrayProgram program(SystemServices());
  return program.Run(instance);
}
