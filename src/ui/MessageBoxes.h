#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace Quorvane {

/**
 * Shows a message box without blocking: it is modal for the whole application, but the caller
 * returns at once and @p then runs with the button pressed once the box is closed. Nothing is
 * re-entered while the box is open, unlike a nested exec(). @p title empty means the application title.
 */
void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                 std::function<void(QMessageBox::StandardButton)> then = {});

/** An information box with an OK button, titled with the application title. */
void showInformation(QWidget *parent, const QString &text, std::function<void()> then = {});

} // namespace Quorvane
