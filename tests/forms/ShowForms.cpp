// Shows the main window with sample tasks and the task editor or the options window open
// above its rows, for looking at them on a real X display:
//   show_forms editor|add|options|notice|history|reminders [TASKS [corner]]
// "editor" edits the second row's task, "add" starts a new task, "options" shows the
// options window with data moved to the user's folder, "notice" after a refused hot key
// with a long program folder that cannot be written, "history" the intervals of the first
// task (measured three times, the last one running), "reminders" their settings. The main
// window stands at (300, 420), or with "corner" where the program puts it (beside the panel).
// Prints "shown" once the windows are on the screen, then a line "button CAPTION X Y" with the
// centre of each text button of the open window in the screen's pixels, and stays until it
// is ended.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TestWindow.h"
#include "forms/FormHistory.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "l10n/Translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallTranslations(QLocale::system());  // in the desktop's language, as the program shows them
  const char* scene = argc > 1 ? argv[1] : "editor";
  const int tasks = argc > 2 ? std::atoi(argv[2]) : 3;

  TestWindow test;
  static const char* names[] = {"Write the quarterly report", "Code review", "Answer mail",
                                "Plan the garden beds",       "Tax return",  "Read"};
  static const char* categories[] = {"Work", "Work", "", "Home", "Paperwork", ""};
  for (int i = 0; i < tasks; ++i)
    test.Add(names[i % 6], categories[i % 6], 3600u * i, uint8_t(255 - 64 * (i % 4)));
  if (tasks > 1) test.Model.Tasks[1]->Description = "Pull request 214: the loader\r\nand its tests";
  test.Window.InitSecondaryWindows();
  if (argc > 3 && std::strcmp(argv[3], "corner") == 0)
    test.Window.PlaceBesideTaskbar(QPoint());
  else
    test.Window.move(300, 420);
  test.Window.show();

  if (std::strcmp(scene, "add") == 0) {
    test.Window.OpenEditorForNewTask();
    test.Window.frmNewTask->edtName->setText(QStringLiteral("Prepare the slides"));
  } else if (std::strcmp(scene, "options") == 0 || std::strcmp(scene, "notice") == 0) {
    test.Window.OpenOptions();
    // Data moved out of a read-only program folder, idle time from GNOME; the notice shows a
    // long folder and no idle source.
    if (std::strcmp(scene, "notice") == 0) {
      test.Window.frmOptions->ShowHotKeyNotice('K');
      test.Window.frmOptions->ShowDataFolder(
          QStringLiteral("/srv/shared/applications/time-tracking/horalog-1.0.0-x86_64"), QString(),
          true);
      test.Window.frmOptions->ShowIdleSource(QStringLiteral("none"));
    } else {
      test.Window.frmOptions->ShowDataFolder(
          QDir::homePath() + QStringLiteral("/.local/share/Horalog"),
          QStringLiteral("/opt/horalog"), false);
      test.Window.frmOptions->ShowIdleSource(QStringLiteral("GNOME (Mutter idle monitor)"));
    }
  } else if (std::strcmp(scene, "history") == 0) {
    for (int i = 0; i < 3; ++i) {
      test.Model.StartMeasuring();
      test.Tick(1500);
      if (i < 2) test.Model.StopMeasuring();
      test.Tick(300);
    }
    test.Window.OpenHistory(test.Model.GetActiveTask());
    test.Window.frmHistory->SelectIndex(0);
  } else if (std::strcmp(scene, "reminders") == 0) {
    test.Window.OpenReminders();
  } else {
    test.Window.OpenEditorForRow(tasks > 1 ? 1 : 0);
  }
  QTimer::singleShot(700, [] {
    std::printf("shown\n");
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible() || !window->inherits("SkinnedFrame")) continue;
      const qreal ratio = window->devicePixelRatioF();
      for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (!button->isVisible()) continue;
        const QPoint centre = button->mapToGlobal(button->rect().center()) * ratio;
        std::printf("button %s %d %d\n", qPrintable(button->text().remove(QChar(' '))), centre.x(),
                    centre.y());
      }
    }
    std::fflush(stdout);
  });
  return app.exec();
}
