#include "ServerPageController.h"

#include "NamedControl.h"

#include "app/ProductInfo.h"

#include "AddServerDialog.h"
#include "servers/LogonStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

const QString tls = u"TLS"_s;
const QString plainPort = u"119"_s;
const QString tlsPort = u"563"_s;

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

} // namespace

ServerPageController::ServerPageController(QWidget *window, LogonStore &logons, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_logons(logons)
    , m_servers(namedControl<QComboBox>(window, u"cboserver"_s))
    , m_security(namedControl<QComboBox>(window, u"cbosecurity"_s))
    , m_port(namedControl<QLineEdit>(window, u"txtport"_s))
    , m_user(namedControl<QLineEdit>(window, u"txtuser"_s))
    , m_password(namedControl<QLineEdit>(window, u"txtpass"_s))
    , m_login(namedControl<QCheckBox>(window, u"chklogin"_s))
    , m_userLabel(namedControl<QLabel>(window, u"lbluser"_s))
    , m_passwordLabel(namedControl<QLabel>(window, u"lblpass"_s))
    , m_apply(namedControl<QPushButton>(window, u"cmdsave"_s))
    , m_add(namedControl<QPushButton>(window, u"cmdserveradd"_s))
    , m_delete(namedControl<QPushButton>(window, u"cmdServerDelete"_s))
    , m_previousSecurity(m_security->currentText())
{
    connect(m_servers, &QComboBox::activated, this, &ServerPageController::chooseServer);
    connect(m_login, &QCheckBox::toggled, this, [this](bool ticked) { setLoginFieldsEnabled(ticked); });
    connect(m_apply, &QPushButton::clicked, this, &ServerPageController::apply);
    connect(m_add, &QPushButton::clicked, this, &ServerPageController::addServer);
    connect(m_delete, &QPushButton::clicked, this, &ServerPageController::deleteServer);
    connect(m_security, &QComboBox::currentIndexChanged, this, &ServerPageController::securityChanged);
    connect(m_security, &QComboBox::activated, this, &ServerPageController::securityChosen);
}

QStringList ServerPageController::serverNames() const
{
    QStringList names;
    names.reserve(m_servers->count());
    for (int i = 0; i < m_servers->count(); ++i)
        names.append(m_servers->itemText(i));
    return names;
}

void ServerPageController::setServerNames(const QStringList &names)
{
    m_servers->clear();
    m_servers->addItems(names);
    m_servers->setCurrentIndex(-1);
}

void ServerPageController::addServerToList(const QString &name)
{
    const int chosen = m_servers->currentIndex();
    m_servers->addItem(name);
    m_servers->setCurrentIndex(chosen); // a combo box chooses the first entry it gets: undo that
}

QString ServerPageController::chosenServer() const
{
    return m_servers->currentIndex() < 0 ? QString() : m_servers->currentText();
}

void ServerPageController::chooseServer(int index)
{
    m_servers->setCurrentIndex(index);
    const QString server = chosenServer();
    const StoredPassword stored = m_logons.password(server);
    m_user->setText(m_logons.user(server));
    m_password->setText(stored.password);
    const int security = m_security->findText(m_logons.security(server));
    m_security->setCurrentIndex(security >= 0 ? security : m_security->findText(u"None"_s));
    emit serverChosen(server);
    if (stored.unreadable)
        inform(u"The stored password for %1 could not be read."_s.arg(server));
}

void ServerPageController::enableLoginFields()
{
    setLoginFieldsEnabled(true);
}

void ServerPageController::disableLoginFields()
{
    setLoginFieldsEnabled(false);
}

void ServerPageController::setLoginFieldsEnabled(bool enabled)
{
    m_apply->setEnabled(enabled);
    const QColor background = enabled ? QColor(Qt::white) : m_window->palette().color(QPalette::Button);
    for (QLineEdit *field : {m_user, m_password}) {
        field->setEnabled(enabled);
        setBackground(field, background);
    }
    m_passwordLabel->setEnabled(enabled);
    m_userLabel->setEnabled(enabled);
}

void ServerPageController::apply()
{
    if (m_user->text().isEmpty() || m_password->text().isEmpty()) {
        QMessageBox *box = inform(u"Missing Details"_s);
        connect(box, &QMessageBox::finished, m_user, [user = m_user] { user->setFocus(); });
        return;
    }
    const QString server = chosenServer();
    if (server.isEmpty()) {
        inform(u"Select a server from the list first."_s);
        return;
    }
    if (!m_logons.storePassword(server, m_password->text())) {
        inform(
            u"The logon details for %1 were not stored: there is no password key to protect the password with."_s.arg(
                server));
        return;
    }
    m_logons.storeUser(server, m_user->text());
}

void ServerPageController::addServer()
{
    auto *dialog = new AddServerDialog(m_logons, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &AddServerDialog::serverAdded, this, &ServerPageController::addServerToList);
    connect(dialog, &AddServerDialog::passwordNotStored, this, [this](const QString &server) {
        inform(u"The password for %1 was not stored: there is no password key to protect it with."_s.arg(server));
    });
    dialog->show();
}

void ServerPageController::deleteServer()
{
    const int index = m_servers->currentIndex();
    if (index < 0) {
        inform(u"Select a server from the list to delete"_s);
        return;
    }
    QMessageBox *box = ask(u"Delete "_s + m_servers->itemText(index) + u" ?"_s, QMessageBox::Yes | QMessageBox::No);
    connect(box, &QMessageBox::finished, this, [this, index](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        m_servers->removeItem(index);
        m_servers->setCurrentIndex(-1);
    });
}

void ServerPageController::securityChanged()
{
    // TLS from the start has its own port; the plain and STARTTLS conversations use the usual one.
    const QString now = m_security->currentText();
    if (now == tls && m_previousSecurity != tls && m_port->text() == plainPort)
        m_port->setText(tlsPort);
    else if (m_previousSecurity == tls && now != tls && m_port->text() == tlsPort)
        m_port->setText(plainPort);
    m_previousSecurity = now;
}

void ServerPageController::securityChosen()
{
    const QString server = chosenServer();
    if (!server.isEmpty())
        m_logons.storeSecurity(server, m_security->currentText());
}

QMessageBox *ServerPageController::ask(const QString &text, QMessageBox::StandardButtons buttons)
{
    auto *box = new QMessageBox(QMessageBox::Information, Product::applicationTitle(), text, buttons, m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return box;
}

QMessageBox *ServerPageController::inform(const QString &text)
{
    return ask(text, QMessageBox::Ok);
}

} // namespace Quorvane
