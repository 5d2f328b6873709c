#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Quorvane {

class LogonStore;

/**
 * @short The behaviour of the "News Server" page: server list, logon fields, security and port.
 *
 * Works on the named children of @p window (cboserver, cbosecurity, txtport, txtuser, txtpass,
 * chklogin, lbluser, lblpass, cmdsave, cmdserveradd, cmdServerDelete); the server list is the
 * items of cboserver, in the order they were added. Choosing a server fills the logon fields and the
 * security choice from the LogonStore; Apply stores the password (protected) and the account name;
 * Add Server opens the add-server dialog; Delete Server removes the chosen entry after a question.
 * Stored details are never deleted. All questions and notices are modal message boxes titled
 * "Quorvane", opened without a nested event loop. Emits serverChosen() when the user picks a server.
 */
class ServerPageController : public QObject
{
    Q_OBJECT

public:
    ServerPageController(QWidget *window, LogonStore &logons, QObject *parent = nullptr);

    /** The list for "server.txt": every entry, in order. */
    QStringList serverNames() const;
    /** Replaces the list (start-up); no entry is chosen afterwards. */
    void setServerNames(const QStringList &names);
    /** Appends @p name as the last entry without choosing it. */
    void addServerToList(const QString &name);
    /** The chosen entry's name; empty when none is chosen. */
    QString chosenServer() const;

    /** What picking entry @p index of the list does (the list's own user choice comes here). */
    void chooseServer(int index);

    void enableLoginFields();
    void disableLoginFields();

signals:
    void serverChosen(const QString &name);

private:
    void apply();
    void addServer();
    void deleteServer();
    void securityChanged();
    void securityChosen();
    void setLoginFieldsEnabled(bool enabled);
    /** Opens an information box titled "Quorvane" with @p buttons; deleted when closed. */
    QMessageBox *ask(const QString &text, QMessageBox::StandardButtons buttons);
    QMessageBox *inform(const QString &text);

    QWidget *m_window;
    LogonStore &m_logons;
    QComboBox *m_servers;
    QComboBox *m_security;
    QLineEdit *m_port;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QCheckBox *m_login;
    QLabel *m_userLabel;
    QLabel *m_passwordLabel;
    QPushButton *m_apply;
    QPushButton *m_add;
    QPushButton *m_delete;
    QString m_previousSecurity;
};

} // namespace Quorvane
