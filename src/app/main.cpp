// The program's entry point: one running copy per user; the program object does the rest.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "SingleInstance.h"
#include "TrayProgram.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A second start asks the running copy to show its window and ends at once: no window,
  // no autostart entry, no data file. A copy that is still starting is left alone.
  CSingleInstance instance;
  const CInstanceCheck check = instance.TryBecomePrimary();
  if (check.Outcome == CInstanceCheck::AnotherRuns) return 0;
  if (check.Outcome == CInstanceCheck::CannotCheck) {
    // Running on could make two copies that write the same data file; ending without a
    // word would look like a program that does not start.
    const QString text = QStringLiteral("Horalog cannot start: %1.").arg(check.Problem);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Horalog"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return 1;
  }

  CTrayProgram program(SystemServices());
  return program.Run(instance);
}
