/*
 * Ties the server page to the ServerList and LogonStore: the page's requests arrive as signals,
 * and the handlers read or write the stores and fill the page back. Choosing a server, Apply and
 * Add Server go through withKey(), so when a key gate is set they run only once the password key
 * is ready; Delete and the security pick run at once. Every notice goes through ask() as a box
 * that does not block, and follow-up steps hang off its finished signal.
 */
#include "ServerPageController.h"

#include "AddServerDialog.h"
#include "MessageBoxes.h"
#include "PasswordKeyGate.h"
#include "ServerPage.h"
#include "app/ProductInfo.h"
#include "servers/LogonStore.h"
#include "servers/ServerList.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

ServerPageController::ServerPageController(ServerPage &page, LogonStore &logons, ServerList &servers, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_logons(logons)
    , m_servers(servers)
{
    // The page starts with the stored names and none chosen.
    m_page.setServerNames(m_servers.names());
    connect(&m_servers, &ServerList::saveFailed, this, &ServerPageController::inform);
    // Each of these reads or stores a password: it waits for the password key.
    connect(&m_page, &ServerPage::serverPicked, this,
            [this](int index) { withKey([this, index] { chooseServer(index); }); });
    connect(&m_page, &ServerPage::applyRequested, this, [this] { withKey([this] { apply(); }); });
    connect(&m_page, &ServerPage::addServerRequested, this, [this] { withKey([this] { addServer(); }); });
    connect(&m_page, &ServerPage::deleteServerRequested, this, &ServerPageController::deleteServer);
    connect(&m_page, &ServerPage::securityPicked, this, &ServerPageController::securityChosen);
}

QStringList ServerPageController::serverNames() const
{
    return m_servers.names();
}

void ServerPageController::setServerNames(const QStringList &names)
{
    m_servers.setNames(names);
    m_page.setServerNames(names);
}

void ServerPageController::addServerToList(const QString &name)
{
    // The page entry is added regardless of whether the list's write succeeds.
    m_page.addServerName(name);
    (void)m_servers.add(name); // a failed write is said through saveFailed()
}

QString ServerPageController::chosenServer() const
{
    return m_page.chosenServer();
}

void ServerPageController::chooseServer(int index)
{
    m_page.chooseIndex(index);
    const QString server = chosenServer();
    const Result<QString> stored = m_logons.password(server);
    const QString user = m_logons.user(server);
    // A password that cannot be read leaves the field empty; the reason is shown only after
    // serverChosen has been emitted.
    m_page.setLogon(user, stored.value_or(QString()));
    // A stored account is used on connecting: the log-on box shows it, and the fields follow.
    m_page.setLoginTicked(!user.isEmpty());
    // setSecurity() can move the port between defaults through the page's own handler, so a stored
    // port is set after it and wins.
    m_page.setSecurity(m_logons.securityChoice(server));
    // A server stored with a port of its own (Add Server, "quorvane servers add --port") is reached there.
    if (const std::optional<quint16> port = m_logons.storedPort(server))
        m_page.setPort(QString::number(*port));
    emit serverChosen(server);
    if (!stored)
        inform(stored.errorString());
}

void ServerPageController::enableLoginFields()
{
    m_page.setLoginTicked(true);
}

void ServerPageController::disableLoginFields()
{
    m_page.setLoginTicked(false);
}

void ServerPageController::apply()
{
    // Both fields are needed; once the user closes the box, focus goes back to the account field.
    if (m_page.user().isEmpty() || m_page.password().isEmpty()) {
        QMessageBox *box = inform(tr("Missing Details"));
        connect(box, &QMessageBox::finished, &m_page, [page = &m_page] { page->focusUser(); });
        return;
    }
    const QString server = chosenServer();
    if (server.isEmpty()) {
        inform(tr("Select a server from the list first."));
        return;
    }
    // The account name is stored only after the password was stored, so a refused password stores
    // no account name either.
    if (!m_logons.storePassword(server, m_page.password())) {
        inform(tr("The logon details for %1 were not stored: there is no password key to protect the password with.")
                   .arg(server));
        return;
    }
    m_logons.storeUser(server, m_page.user());
}

void ServerPageController::addServer()
{
    auto *dialog = new AddServerDialog(m_logons, m_page.window());
    // The dialog deletes itself on close and is shown without blocking; its signals do the rest.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &AddServerDialog::serverAdded, this, [this, dialog](const QString &name) {
        addServerToList(name);
        // The new server is the one the user means to use next: chosen, with the port typed for it.
        if (name.isEmpty())
            return;
        // The new entry was appended last, so count - 1 is its index; the dialog's port is set
        // after chooseServer(), replacing any port that chooseServer() filled in.
        chooseServer(m_page.serverCount() - 1);
        m_page.setPort(dialog->port());
    });
    connect(dialog, &AddServerDialog::passwordNotStored, this, [this](const QString &server) {
        inform(tr("The password for %1 was not stored: there is no password key to protect it with.").arg(server));
    });
    dialog->show();
}

void ServerPageController::deleteServer()
{
    // The index is taken now and captured, because the answer arrives later.
    const int index = m_page.chosenIndex();
    if (index < 0) {
        inform(tr("Select a server from the list to delete"));
        return;
    }
    QMessageBox *box = ask(tr("Delete %1 ?").arg(m_page.chosenServer()), QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes leaves the list and stored details unchanged.
    connect(box, &QMessageBox::finished, this, [this, index](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        // The name is read before removal, while the index still points at it.
        const QString server = m_servers.name(index);
        m_page.removeServer(index);
        (void)m_servers.removeAt(index); // a failed write is said through saveFailed()
        // The account and password go with the server, unless the same name is still listed.
        if (!m_servers.names().contains(server, Qt::CaseInsensitive))
            m_logons.forget(server);
    });
}

void ServerPageController::securityChosen()
{
    const QString server = chosenServer();
    // With no server chosen nothing is stored.
    if (!server.isEmpty())
        m_logons.storeSecurity(server, m_page.security());
}

QMessageBox *ServerPageController::ask(const QString &text, QMessageBox::StandardButtons buttons)
{
    return openMessage(m_page.window(), QMessageBox::Information, Product::applicationTitle(), text, buttons);
}

void ServerPageController::withKey(std::function<void()> action)
{
    // Without a gate the action runs at once, inside the caller.
    if (m_gate)
        m_gate->whenReady(this, std::move(action));
    else
        action();
}

QMessageBox *ServerPageController::inform(const QString &text)
{
    return ask(text, QMessageBox::Ok);
}

} // namespace Quorvane
