#pragma once
// For tests: once the page has loaded and left its "loading" state (the html element's
// data-state: "ready" when the data file was read, "problem" otherwise), prints one line
//   page <state> <document title>
// on standard output; "page failed" when the page itself did not load, "page timeout" when
// the state stays "loading".
class QWebEngineView;

void ReportPageState(QWebEngineView* view);
