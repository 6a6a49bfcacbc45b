#pragma once
// The save on the way out of the program, and what happens when it fails: after the tray
// menu's Exit the user is told why and chooses to try again, to go back to the running
// program, or to end it without saving; after a termination signal or the session's end no
// one may be there to answer, and the program ends unasked.
#include <QString>
#include <functional>

class CExitSave {
 public:
  enum class EAnswer { Retry, KeepRunning, ExitAnyway };
  // The question after a failed save, with the reason for the user; none: never asked (the
  // program ends).
  std::function<EAnswer(const QString& reason)> Ask;

  // Saves with `save` until it works or the user lets the program end. `terminated` tells
  // whether a termination signal or the session's end asked for the end, also while the
  // question is up; `reason` words the last failure. True: the program ends (saved, or not
  // by choice or for want of anyone to ask); false: the user goes back to the program.
  bool Run(const std::function<bool()>& save, const std::function<bool()>& terminated,
           const std::function<QString()>& reason) const;
};
