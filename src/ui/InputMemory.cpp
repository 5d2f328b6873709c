/*
 * Keeps the user's inputs through RememberedInputs. Edits on the message and server pages restart
 * one single-shot timer whose timeout calls store(), and restore() puts back the message, the
 * headers, the server and the port. Headers are converted to and from the stored strings, with
 * expiry as UTC ISO text and no-archive as "1" or empty. A server with a stored password is chosen
 * only once the password key gate is ready. Until then m_pendingServer holds its name, so a
 * store() in between writes the remembered server and port rather than the page's current choice.
 */
#include "InputMemory.h"

#include "MessagePage.h"
#include "PasswordKeyGate.h"
#include "ServerPage.h"
#include "ServerPageController.h"
#include "app/RememberedInputs.h"
#include "app/SettingsStore.h"
#include "posting/HeaderFields.h"
#include "servers/ServerList.h"

#include <QTimer>

namespace Quorvane {

namespace {

ArticleHeaders headersOf(const RememberedInputs &inputs)
{
    ArticleHeaders headers;
    headers.signature = inputs.signature;
    headers.organization = inputs.organization;
    headers.replyTo = inputs.replyTo;
    // An empty or malformed string gives an invalid date, which means no expiry.
    headers.expires = QDateTime::fromString(inputs.expires, Qt::ISODateWithMs);
    // Lines that cannot be used (the store edited by hand) bring none back rather than a wrong one.
    headers.extra = HeaderFields::parseLines(inputs.headers).value_or(QList<HeaderField>());
    headers.noArchive = inputs.noArchive == u"1";
    return headers;
}

void putHeaders(RememberedInputs &inputs, const ArticleHeaders &headers)
{
    inputs.signature = headers.signature;
    inputs.organization = headers.organization;
    inputs.replyTo = headers.replyTo;
    // Stored in UTC so the same moment comes back after a change of time zone; no expiry is stored
    // as an empty string.
    inputs.expires = headers.expires.isValid() ? headers.expires.toUTC().toString(Qt::ISODateWithMs) : QString();
    inputs.headers = HeaderFields::lines(headers.extra);
    inputs.noArchive = headers.noArchive ? QStringLiteral("1") : QString();
}

} // namespace

InputMemory::InputMemory(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
    , m_storeSoon(new QTimer(this))
{
    m_storeSoon->setSingleShot(true);
    m_storeSoon->setInterval(StoreInputsDelayMs);
    connect(m_storeSoon, &QTimer::timeout, this, &InputMemory::store);
    // Every change restarts the timer, so a burst of edits leads to a single store two seconds
    // after the last one.
    const auto storeSoon = [this] { m_storeSoon->start(); };
    connect(&m_parts.message, &MessagePage::messageEdited, this, storeSoon);
    connect(&m_parts.serverView, &ServerPage::serverPicked, this, storeSoon);
    connect(&m_parts.serverView, &ServerPage::connectRequested, this, storeSoon);
}

void InputMemory::restore()
{
    const RememberedInputs inputs = RememberedInputs::read(m_parts.settings);
    // Only when something was stored, so an empty memory leaves the page's own starting text.
    if (!inputs.subject.isEmpty() || !inputs.body.isEmpty())
        m_parts.message.setMessage(inputs.subject, inputs.body);
    m_parts.message.setHeaders(headersOf(inputs));
    const int server = m_parts.servers.names().indexOf(inputs.server);
    // A remembered server that is no longer in the list is not chosen, and nothing is left
    // pending.
    if (server < 0)
        return;
    m_pendingServer = inputs.server;
    const auto choose = [this, server, port = inputs.port] {
        m_pendingServer.clear();
        m_parts.serverPage.chooseServer(server);
        if (!port.isEmpty())
            m_parts.serverView.setPort(port);
    };
    // A server with a stored password is chosen once the password key is there; one without is
    // chosen at once, so a user who never stored a password never waits for the keyring.
    if (m_parts.settings.get(settingAddress(Setting::ServerPassword, inputs.server)).isEmpty()) {
        choose();
        return;
    }
    // The wait for the key starts from the event loop, after restore() has returned.
    QTimer::singleShot(0, this, [this, choose] { m_parts.keyGate.whenReady(this, choose); });
}

void InputMemory::store()
{
    RememberedInputs inputs{m_parts.serverView.chosenServer(), m_parts.serverView.port(), m_parts.message.subject(),
                            m_parts.message.body()};
    if (!m_pendingServer.isEmpty()) {
        inputs.server = m_pendingServer;
        inputs.port = RememberedInputs::read(m_parts.settings).port;
    }
    putHeaders(inputs, m_parts.message.headers());
    inputs.write(m_parts.settings);
}

} // namespace Quorvane
