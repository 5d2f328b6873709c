#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace Quorvane {

class MessagePage;
class PasswordKeyGate;
class ServerList;
class ServerPage;
class ServerPageController;
class SettingsStore;

/**
 * @short What the user chose and typed (server, port, subject, body, signature and header
 * fields: RememberedInputs), kept across runs of the program.
 *
 * restore() puts back what the program had when it last ended: the subject and body at once, the
 * server (and its port) at once when it has no stored password, otherwise once the password key is
 * there. The inputs are stored a moment (StoreInputsDelayMs) after each change and by store(), so a
 * crash loses at most that moment.
 */
class InputMemory : public QObject
{
    Q_OBJECT

public:
    /** How long after the last change the server, port, subject and body are stored. */
    static constexpr int StoreInputsDelayMs = 2000;

    /** The pages and stores given are used, not owned. */
    struct Parts
    {
        SettingsStore &settings;
        const ServerList &servers;
        ServerPage &serverView;
        ServerPageController &serverPage;
        MessagePage &message;
        PasswordKeyGate &keyGate;
    };

    explicit InputMemory(Parts parts, QObject *parent = nullptr);

    void restore();
    void store();

private:
    Parts m_parts;
    /** The remembered server while it waits for the password key to be chosen again. */
    QString m_pendingServer;
    QTimer *m_storeSoon;
};

} // namespace Quorvane
