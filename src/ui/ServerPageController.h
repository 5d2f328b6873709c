#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace Quorvane {

class LogonStore;
class PasswordKeyGate;
class ServerList;
class ServerPage;

/**
 * @short The behaviour of the "News Server" page: server list, logon fields, security and port.
 *
 * The page's server box shows the ServerList, in its order; an added or deleted server is written
 * to the list's file at once, and a failed write is said in a message naming the file. Choosing
 * a server fills the logon fields and the security choice from the LogonStore and ticks the log-on
 * box when an account is stored for it (unticks it otherwise); Apply stores the
 * password (protected) and the account name; Add Server opens the add-server dialog; Delete Server
 * removes the chosen entry after a question. Stored details are never deleted. All questions and
 * notices are modal message boxes titled "Quorvane", opened without a nested event loop. Emits
 * serverChosen() when the user picks a server.
 */
class ServerPageController : public QObject
{
    Q_OBJECT

public:
    ServerPageController(ServerPage &page, LogonStore &logons, ServerList &servers, QObject *parent = nullptr);

    /** The list for "server.txt": every entry, in order. */
    QStringList serverNames() const;
    /** Replaces the list without writing it; no entry is chosen afterwards. */
    void setServerNames(const QStringList &names);
    /** Appends @p name as the last entry without choosing it. */
    void addServerToList(const QString &name);
    /** The chosen entry's name; empty when none is chosen. */
    QString chosenServer() const;

    /** What picking entry @p index of the list does (the list's own user choice comes here). */
    void chooseServer(int index);

    /** Choosing a server, Apply and Add Server wait for the password key at @p gate (none: never). */
    void setKeyGate(PasswordKeyGate *gate) { m_gate = gate; }

    void enableLoginFields();
    void disableLoginFields();

signals:
    void serverChosen(const QString &name);

private:
    void apply();
    void addServer();
    void deleteServer();
    void securityChosen();
    /** Opens an information box titled "Quorvane" with @p buttons; deleted when closed. */
    QMessageBox *ask(const QString &text, QMessageBox::StandardButtons buttons);
    QMessageBox *inform(const QString &text);
    /** Runs @p action now, or once the password key is there. */
    void withKey(std::function<void()> action);

    ServerPage &m_page;
    LogonStore &m_logons;
    ServerList &m_servers;
    PasswordKeyGate *m_gate = nullptr;
};

} // namespace Quorvane
