#pragma once

#include <QString>

namespace Quorvane {

class SettingsStore;

/**
 * @short What the user had chosen and typed when the program last ended: the server, the port,
 * the subject, the message body, and the signature and header fields of the Message page (as text:
 * the expiry in ISO 8601 UTC, the further headers one "Name: value" a line, "1" for no archive).
 *
 * Kept in the settings store's "Last-Session" section, so a new start shows them again. The body
 * is stored as any other text value of the store: line breaks and characters beyond ASCII read
 * back exactly.
 */
struct RememberedInputs
{
    QString server;
    QString port;
    QString subject;
    QString body;
    QString signature{};
    QString organization{};
    QString replyTo{};
    QString expires{};
    QString headers{};
    QString noArchive{};

    bool operator==(const RememberedInputs &) const = default;

    /** The inputs stored in @p store (empty texts when none are). */
    static RememberedInputs read(const SettingsStore &store);
    /** Stores the inputs in @p store; an entry that already holds its value is not written again. */
    void write(SettingsStore &store) const;
};

} // namespace Quorvane
