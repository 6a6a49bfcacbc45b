/*
 * Passes logind's PrepareForSleep signal from the system bus on to Suspending, but only when sleep
 * is about to begin.
 */
#include "platform/x11/LogindSuspendNotice.h"

#include <QDBusConnection>

CLogindSuspendNotice::CLogindSuspendNotice() {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return;  // no system bus: no notice, the program runs on
  bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
              QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
              this, SLOT(OnPrepareForSleep(bool)));
}

void CLogindSuspendNotice::OnPrepareForSleep(bool beforeSleep) {
  // A false signal (after waking) is ignored, and so is any signal while Suspending is unset.
  if (beforeSleep && Suspending) Suspending();
}

std::unique_ptr<ISuspendNotice> CreateSuspendNotice() {
  return std::make_unique<CLogindSuspendNotice>();
}
