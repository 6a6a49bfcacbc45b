#pragma once
// Message boxes whose text shows as plain text: file names, the system's words and quoted
// file text appear as they are, never taken for markup. The program and the statistics
// viewer say everything that needs no more than an answer through these.
#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

// A box with the icon, title, text (plain) and buttons, not shown yet, for a caller that
// adds buttons of its own or shows it without waiting.
std::unique_ptr<QMessageBox> MakePlainMessage(
    QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok, QWidget* parent = nullptr);

// Shows the text in a box with one OK button and waits until it is closed.
void ShowPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                      QWidget* parent = nullptr);

// Shows the text in a box with one OK button without waiting (the program goes on
// meanwhile); the box deletes itself once closed.
void OpenPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text);
