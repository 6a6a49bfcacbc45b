#pragma once
// The commands `horalog start|stop|toggle|status|list`, run as a client of the running
// copy's service on the session bus (TrackerService.h), without windows or a display.
#include <QString>
#include <optional>

#include "app/rules/CommandRules.h"

// Runs a command (its Command not None) under a QCoreApplication that the caller made, and
// returns the exit status: 2 for a usage problem (said on stderr), 1 when the running copy
// refuses (the service's reason on stderr) or, for stop, status and list, when none answers
// on the session bus, else 0. start starts the program (programPath) when none runs and
// waits up to 15 seconds for its service before asking it; status --follow prints until
// the service's name leaves the bus and then returns 0. None for toggle when no copy
// answers on the bus: the caller goes on as `horalog --toggle`, which starts the program or
// reaches a copy through its single-instance socket.
std::optional<int> RunCommand(const CCommandLine& line, const QString& programPath);

// The commands' lines for --help, in the desktop's language.
QString CommandsHelpText();
