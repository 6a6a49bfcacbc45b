// Shows the main window with a given number of tasks, for looking at it on a real X
// display: show_main_window TASKS [MEASURED_INDEX]. Prints "shown" and the window's X id
// when the window is on the screen, and stays until it is ended.
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "TestWindow.h"
#include "app/TrayProgram.h"
#include "l10n/Translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallTranslations(QLocale::system());  // in the desktop's language, as the program shows them
  const int tasks = argc > 1 ? std::atoi(argv[1]) : 3;
  const int measured = argc > 2 ? std::atoi(argv[2]) : -1;

  TestWindow test;
  static const char* names[] = {"Write the quarterly report",
                                "Code review",
                                "Answer mail",
                                "Plan the garden beds for the coming spring and summer seasons",
                                "Tax return",
                                "Read",
                                "Fix the bicycle",
                                "Piano practice"};
  static const char* categories[] = {"Work",      "Work", "",     "Home",
                                     "Paperwork", "",     "Home", "Leisure"};
  for (int i = 0; i < tasks; ++i) {
    const int k = i % 8;
    // Every other task has time from earlier runs; one never measured shows no times.
    test.Add(names[k], categories[k], (i % 2 == 0) ? 3600u * (i + 1) + 754u * i : 0u,
             static_cast<uint8_t>(10 + i));
  }
  if (measured >= 0 && measured < tasks) {
    test.Model.SetFirstVisible(static_cast<uint32_t>(measured));
    test.Show();
    // Select the measured task's row, start it and let 1 h 2 min 5 s pass.
    test.Model.SelectRow(static_cast<uint32_t>(measured) - test.Model.FirstVisible);
    test.Model.StartMeasuring();
    test.Tick(3725);
  }
  KeepWindowsOffTaskbar(test.Window);  // as the program does
  test.Window.move(100, 100);
  test.Window.show();
  QTimer::singleShot(500, [&test] {
    std::printf("shown %llu\n", static_cast<unsigned long long>(test.Window.winId()));
    std::fflush(stdout);
  });
  return app.exec();
}
