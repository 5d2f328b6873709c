/*
 * Turns the description of a failed connection into a short box title and, where possible, one or
 * two sentences of advice. A StartTls failure always gets its own advice. A Network failure is
 * matched case-insensitively, first against English symptom fragments and then against Qt's socket
 * messages as translated at run time; the first match in table order wins. Titles come from a
 * separate chain over similar fragments, falling back to a generic title.
 */
#include "ConnectionAdvice.h"

#include <QCoreApplication>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// QT_TRANSLATE_NOOP lets translation tools extract the string while the table keeps the English
// source; it is translated only when advice is returned.
const char *const CheckNameAndPort =
    QT_TRANSLATE_NOOP("ConnectionAdvice", "Check the server name and the port on the News Server page.");

struct Advice
{
    QStringView symptom; // a piece of the system's description, compared without regard to case
    const char *advice;  // translated when it is shown
};

const char *const NoTlsHere = QT_TRANSLATE_NOOP(
    "ConnectionAdvice", "This server does not speak TLS on this port. Try STARTTLS on this port, or TLS on port 563.");
const char *const NoAnswer = QT_TRANSLATE_NOOP("ConnectionAdvice", "The server did not answer in time. Check the "
                                                                   "server name and the port, and that this computer "
                                                                   "is online.");

// Order matters, because the loop returns on the first fragment found. A description containing
// both "connection refused" and "timed out" gets the name-and-port advice.
const std::array networkAdvice{
    Advice{u"connection refused", CheckNameAndPort},
    Advice{u"host not found", CheckNameAndPort},
    Advice{u"wrong version number", NoTlsHere},
    Advice{u"packet length too long", NoTlsHere},
    Advice{u"timed out", NoAnswer},
    Advice{u"did not answer within", NoAnswer},
};

/** A message of Qt's sockets, which Qt shows in the user's language, and the advice for it. */
struct QtMessageAdvice
{
    const char *context;
    const char *message;
    const char *advice;
};

// Looked up through Qt's own translation at run time (not extracted into the program's).
const std::array qtMessageAdvice{
    QtMessageAdvice{"QAbstractSocket", "Connection refused", CheckNameAndPort},
    QtMessageAdvice{"QNativeSocketEngine", "Connection refused", CheckNameAndPort},
    QtMessageAdvice{"QAbstractSocket", "Host not found", CheckNameAndPort},
    QtMessageAdvice{"QHostInfoAgent", "Host not found", CheckNameAndPort},
    QtMessageAdvice{"QAbstractSocket", "Connection timed out", NoAnswer},
    QtMessageAdvice{"QNativeSocketEngine", "Connection timed out", NoAnswer},
    QtMessageAdvice{"QAbstractSocket", "Socket operation timed out", NoAnswer},
    QtMessageAdvice{"QNativeSocketEngine", "Network operation timed out", NoAnswer},
};

} // namespace

QString connectionAdvice(ConnectionFailure failure, const QString &description)
{
    if (failure == ConnectionFailure::StartTls)
        return QCoreApplication::translate("ConnectionAdvice", "This server does not offer STARTTLS. Choose None as "
                                                               "the security, or TLS with port 563 if the server "
                                                               "offers that.");
    for (const Advice &a : networkAdvice) {
        if (description.contains(a.symptom, Qt::CaseInsensitive))
            return QCoreApplication::translate("ConnectionAdvice", a.advice);
    }
    // Under a translation of Qt the socket's description is no longer English.
    for (const QtMessageAdvice &a : qtMessageAdvice) {
        // Each message is translated in Qt's own context, so under a German Qt the German wording
        // is what gets searched for. Without a Qt translation this returns the English text and
        // repeats the first loop's checks.
        const QString shown = QCoreApplication::translate(a.context, a.message);
        if (description.contains(shown, Qt::CaseInsensitive))
            return QCoreApplication::translate("ConnectionAdvice", a.advice);
    }
    return {};
}

QString connectionFailureTitle(const QString &description)
{
    const auto has = [&description](QStringView symptom) { return description.contains(symptom, Qt::CaseInsensitive); };
    // title stays an untranslated source string until the end, so a single translate call covers
    // whichever branch was taken. A text that mentions only "handshake" gets "Secure connection
    // failed".
    const char *title = QT_TRANSLATE_NOOP("Quorvane::ConnectionAdvice", "Connection failed");
    if (has(u"connection refused"))
        title = QT_TRANSLATE_NOOP("Quorvane::ConnectionAdvice", "Connection refused");
    else if (has(u"host not found"))
        title = QT_TRANSLATE_NOOP("Quorvane::ConnectionAdvice", "Server not found");
    else if (has(u"timed out") || has(u"did not answer within"))
        title = QT_TRANSLATE_NOOP("Quorvane::ConnectionAdvice", "No answer from the server");
    else if (has(u"ssl") || has(u"tls") || has(u"certificate") || has(u"handshake") || has(u"wrong version number") ||
             has(u"packet length too long"))
        title = QT_TRANSLATE_NOOP("Quorvane::ConnectionAdvice", "Secure connection failed");
    return QCoreApplication::translate("Quorvane::ConnectionAdvice", title);
}

QString withConnectionAdvice(const QString &text, ConnectionFailure failure, const QString &description)
{
    const QString advice = connectionAdvice(failure, description);
    // The advice follows after a blank line; when no advice applies, the text is returned
    // unchanged.
    return advice.isEmpty() ? text : text + u"\n\n"_s + advice;
}

} // namespace Quorvane
