#include "AddServerDialog.h"

#include "servers/LogonStore.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    , m_user(lineEdit(u"txtuser"_s, this))
    , m_password(lineEdit(u"txtpass"_s, this))
    , m_ok(button(u"cmdOK"_s, tr("OK"), this))
    , m_cancel(button(u"cmdcancel"_s, tr("Cancel"), this))
{
    setObjectName(u"frmaddserver"_s);
    setWindowTitle(tr("Add New Server."));
    m_password->setEchoMode(QLineEdit::Password);
    m_ok->setDefault(true);

    auto *fields = new QFormLayout;
    fields->addRow(tr("Server Name:"), m_server);
    fields->addRow(tr("User Name: ( If Required )"), m_user);
    fields->addRow(tr("Password: ( If Required )"), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    setTabOrder(m_server, m_user);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);
    m_server->setFocus();

    connect(m_ok, &QPushButton::clicked, this, &AddServerDialog::accepted);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AddServerDialog::accepted()
{
    const QString server = m_server->text();
    // An empty name is no settings section: the entry is still appended, but nothing is stored.
    if (!server.isEmpty()) {
        m_logons.storeServerName(server);
        if (!m_user->text().isEmpty())
            m_logons.storeUser(server, m_user->text());
        if (!m_password->text().isEmpty() && !m_logons.storePassword(server, m_password->text()))
            emit passwordNotStored(server);
    }
    emit serverAdded(server);
    accept();
}

} // namespace Quorvane
