/*
 * Each load of the view gets its own elapsed timer and a chain of polls, and the view itself is
 * the only state they share. The chain starts on loadFinished and asks the page for its html
 * element's data-state through runJavaScript. Each answer either prints the line or schedules the
 * next poll 100 ms later from its own callback. The shared_ptr lets every poll of one load measure
 * the 60 seconds from the same start.
 */
#include "viewer/PageStateReport.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <memory>

namespace {

constexpr int PollMs = 100;
constexpr qint64 PatienceMs = 60000;

void Print(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  // Flushed at once, so that a test reading a pipe sees the line without waiting for the buffer to
  // fill.
  std::fflush(stdout);
}

void PollState(QWebEngineView* view, std::shared_ptr<QElapsedTimer> since) {
  view->page()->runJavaScript(QStringLiteral("document.documentElement.dataset.state || ''"),
                              [view, since](const QVariant& result) {
    const QString state = result.toString();
    // The script turns a missing attribute into '', so an empty answer is treated like "loading".
    if (state != QLatin1String("loading") && !state.isEmpty()) {
      Print(QStringLiteral("page %1 %2").arg(state, view->title()));
    } else if (since->elapsed() > PatienceMs) {
      Print(QStringLiteral("page timeout"));
    } else {
      // With the view as context, a pending poll is dropped if the view is destroyed first.
      QTimer::singleShot(PollMs, view, [view, since] { PollState(view, since); });
    }
  });
}

}  // namespace

void ReportPageState(QWebEngineView* view) {
  QObject::connect(view, &QWebEngineView::loadFinished, view, [view](bool ok) {
    if (!ok) {
      Print(QStringLiteral("page failed"));
      return;
    }
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    PollState(view, since);
  });
}
