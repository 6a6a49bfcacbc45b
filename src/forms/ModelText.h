#pragma once
// The model keeps its texts as UTF-8 strings and line breaks as CR LF; the controls hold
// QString with LF. These convert at the controls, both ways.
#include <QString>
#include <string>

QString FromModelText(const std::string& text);
std::string ToModelText(const QString& text);

// A multi-line text: CR LF (or a lone CR) in the model, LF in the control.
QString FromModelLines(const std::string& text);
std::string ToModelLines(const QString& text);
