#include "app/ExitSave.h"

bool CExitSave::Run(const std::function<bool()>& save, const std::function<bool()>& terminated,
                    const std::function<QString()>& reason) const {
  while (!save()) {
    if (terminated() || !Ask) return true;
    const EAnswer answer = Ask(reason());
    // A signal that came while the question was up ends the program all the same.
    if (terminated()) return true;
    switch (answer) {
      case EAnswer::Retry:
        break;
      case EAnswer::KeepRunning:
        return false;
      case EAnswer::ExitAnyway:
        return true;
    }
  }
  return true;
}
