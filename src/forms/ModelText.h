#pragma once
// The model keeps its texts as UTF-8 strings and line breaks as CR LF; the controls hold
// QString with LF. These convert at the controls, both ways.
#include <QString>
#include <string>

QString FromModelText(const std::string& text);
std::string ToModelText(const QString& text);

// A task's category as the windows show it: the model's name for no category
// (CTaskList::GetUnassignedName) in the user's language, any other name as it is.
QString CategoryShown(const std::string& name);
// Back to the model: the shown name for no category, in any case, gives the model's name
// for it (which the model takes as no category); any other text as it is.
std::string CategoryFromShown(const QString& shown);

// A multi-line text: CR LF (or a lone CR) in the model, LF in the control.
QString FromModelLines(const std::string& text);
std::string ToModelLines(const QString& text);

// The text for a place that guesses between plain and rich text and offers no choice (the
// tray icon's tooltip and balloons): a zero-width space after every '<' and '&' keeps any
// tag or entity in a user's text from being taken as markup, so the characters show as
// typed and nothing is loaded or linked. Message boxes and labels take Qt::PlainText instead.
QString ShownAsTyped(const QString& text);
