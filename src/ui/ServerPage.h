#pragma once

#include "app/Result.h"
#include "nntp/ConnectionSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorvane {

struct ControlStates;

/**
 * @short The "News Server" page: the server list, port, security, the logon box and the
 * connection buttons.
 *
 * Owns its controls (cboserver, txtport, cbosecurity, fralogin with lbluser, txtuser, lblpass,
 * txtpass, chklogin, cmdsave and lblunencrypted, and cmdconnect, cmddisconnect, cmdserveradd, cmdServerDelete) and
 * says what the user asks for through signals; the controllers decide what happens. The server
 * list shows the names it is given, in order; none is chosen until the user picks one.
 */
class ServerPage : public QWidget
{
    Q_OBJECT

public:
    explicit ServerPage(QWidget *parent = nullptr);

    /** What Connect would use: the chosen server, the port and security, the logon fields. */
    Result<ConnectionSettings> connectionSettings() const;

    QStringList serverNames() const;
    void setServerNames(const QStringList &names);
    /** Appends @p name as the last entry without choosing it. */
    void addServerName(const QString &name);
    /** Removes entry @p index; afterwards none is chosen. */
    void removeServer(int index);
    int chosenIndex() const;
    /** How many entries the server list holds. */
    int serverCount() const;
    /** The chosen entry's name; empty when none is chosen. */
    QString chosenServer() const;
    void chooseIndex(int index);

    Security security() const;
    void setSecurity(Security security);
    QString port() const;
    void setPort(const QString &port);

    QString user() const;
    QString password() const;
    void setLogon(const QString &user, const QString &password);
    void focusUser();

    /** Ticks or clears the log-on box; the fields and Apply follow it. */
    void setLoginTicked(bool ticked);
    bool loginTicked() const;
    /** The account would go out over a connection without TLS: the page says so below the box. */
    bool sendsAccountInClear() const;

    /** Enables or disables the buttons and fields that follow the connection. */
    void applyControlStates(const ControlStates &states);

signals:
    void connectRequested(const Quorvane::ConnectionSettings &settings);
    /** Connect was pressed but the page cannot name a connection: @p message says why. */
    void connectRefused(const QString &message);
    void disconnectRequested();
    void addServerRequested();
    void deleteServerRequested();
    void applyRequested();
    /** The user picked entry @p index of the server list. */
    void serverPicked(int index);
    /** The user picked a security choice. */
    void securityPicked(Quorvane::Security security);

private:
    void setLoginFieldsEnabled(bool enabled);
    void onSecurityChanged();
    void showWhetherUnencrypted();

    QComboBox *m_servers;
    QLineEdit *m_port;
    QComboBox *m_security;
    QGroupBox *m_loginFrame;
    QLabel *m_userLabel;
    QLineEdit *m_user;
    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    QCheckBox *m_login;
    QPushButton *m_apply;
    QLabel *m_unencrypted;
    QPushButton *m_connect;
    QPushButton *m_disconnect;
    QPushButton *m_add;
    QPushButton *m_delete;
    Security m_previousSecurity = Security::None;
};

} // namespace Quorvane
