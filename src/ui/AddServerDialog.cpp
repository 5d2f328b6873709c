/*
 * Builds the add-server form and, on OK, writes the entered details to the LogonStore under the
 * typed server name, then emits serverAdded() and closes. security() casts the combo's index
 * straight to Security, so the items must stay in enum order. When the security changes, the port
 * field moves along only while it still holds the previous security's usual port, which
 * m_previousSecurity tracks. A value is stored only when it differs from its default or is
 * non-empty.
 */
#include "AddServerDialog.h"

#include "servers/LogonStore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

QLineEdit *lineEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

AddServerDialog::AddServerDialog(LogonStore &logons, QWidget *parent)
    : QDialog(parent)
    , m_logons(logons)
    , m_server(lineEdit(u"txtserver"_s, this))
    , m_port(lineEdit(u"txtport"_s, this))
    , m_security(new QComboBox(this))
    , m_user(lineEdit(u"txtuser"_s, this))
    , m_password(lineEdit(u"txtpass"_s, this))
    , m_ok(button(u"cmdOK"_s, tr("OK"), this))
    , m_cancel(button(u"cmdcancel"_s, tr("Cancel"), this))
{
    setObjectName(u"frmaddserver"_s);
    setWindowTitle(tr("Add New Server."));
    m_password->setEchoMode(QLineEdit::Password);
    m_ok->setDefault(true);
    // Typed input is limited to 1..65535, but an empty field is still accepted; port() then falls
    // back to the usual port.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_port->setText(QString::number(defaultPort(Security::None)));
    m_security->setObjectName(u"cbosecurity"_s);
    // In the order of Security, as security() reads the index; the protocol names stay as they are.
    m_security->addItems({tr("None"), securityText(Security::Tls), securityText(Security::StartTls)});
    connect(m_security, &QComboBox::currentIndexChanged, this, [this] {
        // A port the user typed stays; the usual port of the security before follows the new one.
        if (m_port->text() == QString::number(defaultPort(m_previousSecurity)))
            m_port->setText(QString::number(defaultPort(security())));
        m_previousSecurity = security();
    });

    auto *fields = new QFormLayout;
    fields->addRow(tr("Server Name:"), m_server);
    fields->addRow(tr("&Port:"), m_port);
    fields->addRow(tr("S&ecurity:"), m_security);
    fields->addRow(tr("User Name: ( If Required )"), m_user);
    fields->addRow(tr("Password: ( If Required )"), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    setTabOrder(m_server, m_port);
    setTabOrder(m_port, m_security);
    setTabOrder(m_security, m_user);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);
    m_server->setFocus();

    connect(m_ok, &QPushButton::clicked, this, &AddServerDialog::accepted);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString AddServerDialog::port() const
{
    return m_port->text().isEmpty() ? QString::number(defaultPort(security())) : m_port->text();
}

Security AddServerDialog::security() const
{
    // currentIndex() is -1 when nothing is selected; clamping it to 0 maps that case to the first
    // item.
    return static_cast<Security>(std::max(0, m_security->currentIndex()));
}

void AddServerDialog::accepted()
{
    const QString server = m_server->text();
    // An empty name is no settings section: the entry is still appended, but nothing is stored.
    if (!server.isEmpty()) {
        m_logons.storeServerName(server);
        if (security() != Security::None)
            m_logons.storeSecurity(server, security());
        // A port other than the security's usual one is kept with the server (the command line uses it too).
        if (const quint16 typed = port().toUShort(); typed != 0 && typed != defaultPort(security()))
            m_logons.storePort(server, typed);
        if (!m_user->text().isEmpty())
            m_logons.storeUser(server, m_user->text());
        // A false from storePassword() only emits passwordNotStored(); the dialog still announces
        // the server and closes.
        if (!m_password->text().isEmpty() && !m_logons.storePassword(server, m_password->text()))
            emit passwordNotStored(server);
    }
    emit serverAdded(server);
    accept();
}

} // namespace Quorvane
