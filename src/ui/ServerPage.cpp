/*
 * Builds the server page's controls under fixed object names, lays them out in a grid, and turns
 * button presses and user picks into signals for the controllers, while handling a few purely
 * local reactions itself. The log-on box enables or greys the account fields and Apply. Changing
 * the security choice moves the port between the plain and TLS defaults when the port still holds
 * the other default. A notice shows whenever a ticked account would go out without TLS. The
 * controllers fill and read the page through its setters and getters; m_previousSecurity is the
 * one piece of state the page keeps between calls.
 */
#include "ServerPage.h"

#include "ControlState.h"
#include "PageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

// m_loginFrame is declared, and so built, before the account widgets and Apply that use it as
// their parent; they are laid out by the frame's own grid below.
ServerPage::ServerPage(QWidget *parent)
    : QWidget(parent)
    , m_servers(namedWidget<QComboBox>(u"cboserver"_s, this))
    , m_port(namedWidget<QLineEdit>(u"txtport"_s, this))
    , m_security(namedWidget<QComboBox>(u"cbosecurity"_s, this))
    , m_loginFrame(namedWidget<QGroupBox>(u"fralogin"_s, this))
    , m_userLabel(namedLabel(u"lbluser"_s, tr("Acco&unt Name:"), m_loginFrame))
    , m_user(namedWidget<QLineEdit>(u"txtuser"_s, m_loginFrame))
    , m_passwordLabel(namedLabel(u"lblpass"_s, tr("Pass&word:"), m_loginFrame))
    , m_password(namedWidget<QLineEdit>(u"txtpass"_s, m_loginFrame))
    , m_login(namedWidget<QCheckBox>(u"chklogin"_s, m_loginFrame))
    , m_apply(namedButton(u"cmdsave"_s, tr("Appl&y"), m_loginFrame))
    , m_unencrypted(namedLabel(u"lblunencrypted"_s, tr("Your password will be sent unencrypted"), m_loginFrame))
    , m_connect(namedButton(u"cmdconnect"_s, tr("&Connect"), this))
    , m_disconnect(namedButton(u"cmddisconnect"_s, tr("D&isconnect"), this))
    , m_add(namedButton(u"cmdserveradd"_s, tr("&Add Server"), this))
    , m_delete(namedButton(u"cmdServerDelete"_s, tr("Delete Ser&ver"), this))
{
    auto *grid = new QGridLayout(this);
    auto *lblserver = namedLabel(u"lblserver"_s, tr("Choose a &Server from the list"), this);
    m_servers->setEditable(false);
    m_servers->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_servers->setMinimumContentsLength(20);
    labelField(lblserver, m_servers);

    auto *lblport = namedLabel(u"lblport"_s, tr("Por&t"), this);
    // The field starts at the plain default, which matches index 0 of the security box and
    // m_previousSecurity's starting None.
    m_port->setText(QString::number(defaultPort(Security::None)));
    // Narrow, but never too narrow for the largest port in the field's font.
    constexpr int kClassicPortWidth = 60;
    constexpr int kFieldPadding = 16;
    // For example, if "65535" measures 50 pixels the width is max(60, 66) = 66; in a font where it
    // measures 40, the width stays 60.
    m_port->setFixedWidth(
        std::max(kClassicPortWidth, m_port->fontMetrics().horizontalAdvance(u"65535"_s) + kFieldPadding));
    labelField(lblport, m_port);

    // The items are added before the currentIndexChanged connections below exist, so making index
    // 0 current does not run onSecurityChanged, and the port keeps the value set above.
    auto *lblsecurity = namedLabel(u"lblsecurity"_s, tr("S&ecurity"), this);
    // In the order of the Security values: the index is the choice.
    m_security->addItems({tr("None"), u"TLS"_s, u"STARTTLS"_s});
    labelField(lblsecurity, m_security);

    grid->addWidget(lblserver, 0, 0);
    grid->addWidget(lblport, 0, 1);
    grid->addWidget(lblsecurity, 0, 2);
    grid->addWidget(m_servers, 1, 0);
    grid->addWidget(m_port, 1, 1);
    grid->addWidget(m_security, 1, 2);

    m_loginFrame->setTitle(tr("Server requires me to log in"));
    auto *fgrid = new QGridLayout(m_loginFrame);
    labelField(m_userLabel, m_user);
    m_password->setEchoMode(QLineEdit::Password);
    labelField(m_passwordLabel, m_password);
    m_login->setText(tr("This server requires me to &log on"));
    m_apply->setEnabled(false);
    fgrid->addWidget(m_userLabel, 0, 0);
    fgrid->addWidget(m_passwordLabel, 0, 1);
    fgrid->addWidget(m_user, 1, 0);
    fgrid->addWidget(m_password, 1, 1);
    fgrid->addWidget(m_login, 2, 0);
    fgrid->addWidget(m_apply, 2, 1, Qt::AlignRight);
    m_unencrypted->hide();
    fgrid->addWidget(m_unencrypted, 3, 0, 1, 2);
    grid->addWidget(m_loginFrame, 2, 0, 1, 3);
    // Row 3 is empty and takes the spare height, so the rows above keep their natural size at the
    // top.
    grid->setRowStretch(3, 1);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_connect, m_disconnect, m_add, m_delete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // The button column spans all four grid rows on the right.
    grid->addLayout(buttons, 0, 3, 4, 1);

    // The page never connects by itself: it either hands the settings on or says why none could be
    // made.
    connect(m_connect, &QPushButton::clicked, this, [this] {
        const Result<ConnectionSettings> settings = connectionSettings();
        if (settings)
            emit connectRequested(*settings);
        else
            emit connectRefused(settings.problem().message);
    });
    connect(m_disconnect, &QPushButton::clicked, this, &ServerPage::disconnectRequested);
    connect(m_add, &QPushButton::clicked, this, &ServerPage::addServerRequested);
    connect(m_delete, &QPushButton::clicked, this, &ServerPage::deleteServerRequested);
    connect(m_apply, &QPushButton::clicked, this, &ServerPage::applyRequested);
    // activated fires only on a user pick, not on chooseIndex() or setServerNames(), so changes
    // made by the controller do not come back through serverPicked.
    connect(m_servers, &QComboBox::activated, this, &ServerPage::serverPicked);
    connect(m_login, &QCheckBox::toggled, this, &ServerPage::setLoginFieldsEnabled);
    // currentIndexChanged fires for user picks and setSecurity() alike, so the port adjustment and
    // the notice follow every change.
    connect(m_security, &QComboBox::currentIndexChanged, this, &ServerPage::onSecurityChanged);
    connect(m_login, &QCheckBox::toggled, this, &ServerPage::showWhetherUnencrypted);
    connect(m_user, &QLineEdit::textChanged, this, &ServerPage::showWhetherUnencrypted);
    connect(m_security, &QComboBox::currentIndexChanged, this, &ServerPage::showWhetherUnencrypted);
    // Unlike the port adjustment, securityPicked fires only for user picks, so a security set by
    // the controller is not reported as if the user chose it.
    connect(m_security, &QComboBox::activated, this, [this] { emit securityPicked(security()); });
}

Result<ConnectionSettings> ServerPage::connectionSettings() const
{
    // Index -1 means no entry is chosen; an entry with empty text is refused as well.
    if (m_servers->currentIndex() < 0 || m_servers->currentText().isEmpty())
        return Problem{tr("Choose a server from the list before connecting.")};
    // Any text parsePort does not accept ends here with the range message.
    const std::optional<quint16> port = parsePort(m_port->text());
    if (!port)
        return Problem{tr("The port must be a whole number from 1 to 65535.")};
    ConnectionSettings settings;
    settings.host = m_servers->currentText();
    settings.port = *port;
    settings.security = security();
    // The account goes out only while the log-on box is ticked: the box says whether it is used.
    if (m_login->isChecked()) {
        settings.user = m_user->text();
        settings.password = m_password->text();
    }
    return settings;
}

QStringList ServerPage::serverNames() const
{
    QStringList names;
    names.reserve(m_servers->count());
    for (int i = 0; i < m_servers->count(); ++i)
        names.append(m_servers->itemText(i));
    return names;
}

void ServerPage::setServerNames(const QStringList &names)
{
    m_servers->clear();
    m_servers->addItems(names);
    // After the entries are replaced none is chosen, so a server is picked only by the user or
    // through chooseIndex().
    m_servers->setCurrentIndex(-1);
}

void ServerPage::addServerName(const QString &name)
{
    const int chosen = m_servers->currentIndex();
    m_servers->addItem(name);
    m_servers->setCurrentIndex(chosen); // a combo box chooses the first entry it gets: undo that
}

void ServerPage::removeServer(int index)
{
    m_servers->removeItem(index);
    // Entries after the removed one shift down by one, so the choice is dropped rather than left
    // on a different server.
    m_servers->setCurrentIndex(-1);
}

int ServerPage::serverCount() const
{
    return m_servers->count();
}

int ServerPage::chosenIndex() const
{
    return m_servers->currentIndex();
}

QString ServerPage::chosenServer() const
{
    // With no entry chosen the result is empty, whatever currentText() would return.
    return m_servers->currentIndex() < 0 ? QString() : m_servers->currentText();
}

void ServerPage::chooseIndex(int index)
{
    m_servers->setCurrentIndex(index);
}

Security ServerPage::security() const
{
    // A box with no current entry (-1) reads as index 0, None, instead of casting -1 to Security.
    return static_cast<Security>(std::max(0, m_security->currentIndex()));
}

void ServerPage::setSecurity(Security security)
{
    // Relies on the item order set in the constructor: the enum value is the box index.
    m_security->setCurrentIndex(static_cast<int>(security));
}

QString ServerPage::port() const
{
    return m_port->text();
}

void ServerPage::setPort(const QString &port)
{
    m_port->setText(port);
}

QString ServerPage::user() const
{
    return m_user->text();
}

QString ServerPage::password() const
{
    return m_password->text();
}

void ServerPage::setLogon(const QString &user, const QString &password)
{
    m_user->setText(user);
    m_password->setText(password);
}

void ServerPage::focusUser()
{
    m_user->setFocus();
}

void ServerPage::setLoginTicked(bool ticked)
{
    m_login->setChecked(ticked);
    // toggled fires only when the state changes, so the fields are set here directly; otherwise
    // unticking an already unticked box would leave them enabled, as they are after construction.
    setLoginFieldsEnabled(ticked);
}

bool ServerPage::loginTicked() const
{
    return m_login->isChecked();
}

void ServerPage::setLoginFieldsEnabled(bool enabled)
{
    // Apply follows the box too, so an account can only be stored while the box is ticked.
    m_apply->setEnabled(enabled);
    for (QLineEdit *field : {m_user, m_password}) {
        field->setEnabled(enabled);
        // Ticked: the scheme's own field colours; not ticked: the button face, as the frame's.
        QPalette p;
        if (!enabled)
            p.setColor(QPalette::Base, palette().color(QPalette::Button));
        // A default-constructed QPalette is the application's palette, so setting it while enabled
        // undoes an earlier grey base.
        field->setPalette(p);
    }
    m_userLabel->setEnabled(enabled);
    m_passwordLabel->setEnabled(enabled);
}

bool ServerPage::sendsAccountInClear() const
{
    // Example: ticked, user "news", STARTTLS gives false; the same with None gives true; an empty
    // account name never shows the notice.
    return m_login->isChecked() && !m_user->text().isEmpty() && security() == Security::None;
}

void ServerPage::showWhetherUnencrypted()
{
    m_unencrypted->setVisible(sendsAccountInClear());
}

void ServerPage::onSecurityChanged()
{
    // TLS from the start has its own port; the plain and STARTTLS conversations use the usual one.
    const Security now = security();
    const QString plainPort = QString::number(defaultPort(Security::None));
    const QString tlsPort = QString::number(defaultPort(Security::Tls));
    // Only a port still equal to the other mode's default is moved, so a port typed by hand is
    // kept. None and STARTTLS share the plain default, so switching between them leaves the port
    // alone.
    if (now == Security::Tls && m_previousSecurity != Security::Tls && m_port->text() == plainPort)
        m_port->setText(tlsPort);
    else if (m_previousSecurity == Security::Tls && now != Security::Tls && m_port->text() == tlsPort)
        m_port->setText(plainPort);
    // Remembered so the next change knows which default the port may still hold.
    m_previousSecurity = now;
}

void ServerPage::applyControlStates(const ControlStates &states)
{
    m_connect->setEnabled(states.connect);
    m_disconnect->setEnabled(states.disconnect);
    // One flag enables the server box, port and security together.
    for (QWidget *w : std::initializer_list<QWidget *>{m_servers, m_port, m_security})
        w->setEnabled(states.serverChoice);
    m_add->setEnabled(states.addServer);
    m_delete->setEnabled(states.deleteServer);
}

} // namespace Quorvane
