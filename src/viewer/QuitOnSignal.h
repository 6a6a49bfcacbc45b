#pragma once
// SIGTERM, SIGINT and SIGHUP end the viewer through its event loop, so that the web engine
// shuts its helper processes down instead of being cut off.
class QObject;

// Needs the application object; the watcher is a child of parent.
void QuitOnTerminationSignals(QObject* parent);
