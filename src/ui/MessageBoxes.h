#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace Quorvane {

/**
 * Opens a message box without blocking and returns it: modal for the whole application, deleted
 * when closed, its text always shown as plain text (a server's line or a file's name is data, never
 * markup). The caller returns at once; nothing is re-entered while the box is open, unlike a nested
 * exec(). @p title empty means the application title.
 */
QMessageBox *openMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                         QMessageBox::StandardButtons buttons = QMessageBox::Ok);

/** openMessage(), and @p then runs with the button pressed once the box is closed. */
void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                 std::function<void(QMessageBox::StandardButton)> then = {});

/** An information box with an OK button, titled with the application title. */
void showInformation(QWidget *parent, const QString &text, std::function<void()> then = {});

} // namespace Quorvane
