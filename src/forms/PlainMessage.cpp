/*
 * Makes QMessageBoxes whose text shows as plain text, and either runs one until it closes or shows
 * one without waiting. OpenPlainMessage takes the box out of its unique_ptr and leaves its
 * deletion to Qt::WA_DeleteOnClose, so the box lives past the call until the user closes it.
 */
#include "forms/PlainMessage.h"

std::unique_ptr<QMessageBox> MakePlainMessage(QMessageBox::Icon icon, const QString& title,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(icon, title, text, buttons, parent);
  box->setTextFormat(Qt::PlainText);
  return box;
}

void ShowPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                      QWidget* parent) {
  MakePlainMessage(icon, title, text, QMessageBox::Ok, parent)->exec();
}

void OpenPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox* box = MakePlainMessage(icon, title, text).release();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}
