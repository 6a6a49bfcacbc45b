#pragma once
// The suspend notice on Linux: logind's PrepareForSleep signal on the system bus.
#include <QObject>

#include "platform/SuspendNotice.h"

class CLogindSuspendNotice final : public QObject, public ISuspendNotice {
  Q_OBJECT

 public:
  CLogindSuspendNotice();

 private slots:
  // logind sends true before sleeping and false after waking.
  void OnPrepareForSleep(bool beforeSleep);
};
