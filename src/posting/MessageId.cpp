/*
 * Makes Message-IDs of the form "<time.hex@domain>" and checks the pieces they are built from. The
 * right part comes from rightPart(), which tries the sender's domain, the domain the user set and
 * the machine name in turn, and takes the first that isDomainName() accepts and isReservedDomain()
 * does not. isWellFormed() checks a whole id, and isRefusedForId() reads a server's failure reply
 * to tell a refused id from other failures.
 */
#include "posting/MessageId.h"

#include <QCoreApplication>

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace Quorvane {

namespace {

constexpr qsizetype MaxIdLength = 250; // RFC 5536, section 3.1.3
// Four quint32 values fill these 16 bytes; toHex() turns them into 32 hex digits.
constexpr qsizetype RandomBytes = 16;

bool isAtext(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // The other characters besides letters and digits that a dot-atom may hold; a blank, '@', '<',
    // '>', CR or LF is never among them.
    return QByteArrayView("!#$%&'*+-/=?^_`{|}~").contains(c);
}

// A dot-atom: never empty, no dot at either end, no two dots in a row, and every other byte passes
// isAtext(); "a.b" passes, "a..b" and ".a" fail.
bool isDotAtom(QByteArrayView text)
{
    if (text.isEmpty() || text.front() == '.' || text.back() == '.')
        return false;
    char previous = 0;
    for (const char c : text) {
        if (c == '.' ? previous == '.' : !isAtext(c))
            return false;
        previous = c;
    }
    return true;
}

// A host label: 1 to 63 bytes of letters, digits and hyphens, with no hyphen at either end.
bool isLabel(QByteArrayView label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    for (const char c : label) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

} // namespace

QByteArray MessageId::create(QByteArrayView rightPart)
{
    std::array<quint32, RandomBytes / 4> random;
    // The system generator is the cryptographic source; the time-and-bytes overload then does the
    // formatting.
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    return create(rightPart, QDateTime::currentMSecsSinceEpoch(),
                  QByteArrayView(reinterpret_cast<const char *>(random.data()), RandomBytes));
}

QByteArray MessageId::create(QByteArrayView rightPart, qint64 msecsSinceEpoch, QByteArrayView random)
{
    Q_ASSERT(random.size() == RandomBytes);
    // With msecsSinceEpoch 36 the time part is "10", because base 36 is used.
    return '<' + QByteArray::number(msecsSinceEpoch, 36) + '.' + random.toByteArray().toHex() + '@' +
           rightPart.toByteArray() + '>';
}

QByteArray MessageId::rightPart(const QString &senderAddress, const QString &chosenDomain, const QString &machineName)
{
    const qsizetype at = senderAddress.lastIndexOf(u'@');
    const QString senderDomain = at < 0 ? QString() : senderAddress.mid(at + 1);
    for (const QString *candidate : {&senderDomain, &chosenDomain, &machineName}) {
        // Each candidate is trimmed and lower-cased first, so " Host.NET " is tried as "host.net".
        const QByteArray domain = candidate->trimmed().toUtf8().toLower();
        if (isUsableDomain(domain))
            return domain;
    }
    return invalidDomain();
}

bool MessageId::isReservedDomain(QByteArrayView domain)
{
    // Top-level names and whole domains that never lead to anyone's own host on the Internet.
    static constexpr std::array<QByteArrayView, 10> Reserved{"invalid",     "test",        "example",   "localhost",
                                                             "local",       "localdomain", "home.arpa", "example.com",
                                                             "example.net", "example.org"};
    const QByteArray name = domain.toByteArray().toLower();
    return std::any_of(Reserved.begin(), Reserved.end(), [&name](QByteArrayView reserved) {
        // The byte before the matched suffix must be a dot, so "foo.test" is reserved but
        // "contest" is not. When the name equals the entry, the first test matches and the index
        // is never read.
        return name == reserved || (name.endsWith(reserved) && name.at(name.size() - reserved.size() - 1) == '.');
    });
}

bool MessageId::isUsableDomain(QByteArrayView domain)
{
    return isDomainName(domain) && !isReservedDomain(domain);
}

QString MessageId::domainProblem(const QString &domain)
{
    const QByteArray name = domain.trimmed().toUtf8();
    // An empty field means no domain was set, so it is not a problem.
    if (name.isEmpty() || isUsableDomain(name))
        return {};
    if (!isDomainName(name))
        return QCoreApplication::translate(
            "MessageId", "This is not a domain name: it needs at least one dot, and letters, digits and "
                         "hyphens only.");
    return QCoreApplication::translate("MessageId",
                                       "This name is reserved for examples, tests or local use; servers that check "
                                       "Message-IDs refuse it.");
}

bool MessageId::isRefusedForId(int code, QByteArrayView replyLine, QByteArrayView id)
{
    // Codes below 400 are not failures, so they are never a refusal for the id.
    if (code < 400)
        return false;
    const QByteArray line = replyLine.toByteArray().toLower();
    // A reply about a duplicate means the article is already on the server; it does not refuse the
    // id.
    if (line.contains("duplicat") || line.contains("already"))
        return false;
    // The id without its angle brackets, so that a reply naming only "left@right" still matches.
    const QByteArray inner = id.size() > 2 ? id.sliced(1, id.size() - 2).toByteArray().toLower() : QByteArray();
    return line.contains("message-id") || line.contains("message id") || line.contains("msgid") ||
           line.contains("message_id") || (!inner.isEmpty() && line.contains(inner));
}

bool MessageId::isDomainName(QByteArrayView domain)
{
    if (domain.size() > 253)
        return false;
    int labels = 0;
    qsizetype start = 0;
    // The loop runs while start <= size so the part after the last dot is checked too; a trailing
    // dot or an empty name leaves an empty last label, which fails isLabel().
    while (start <= domain.size()) {
        qsizetype end = domain.indexOf('.', start);
        if (end < 0)
            end = domain.size();
        if (!isLabel(domain.sliced(start, end - start)))
            return false;
        ++labels;
        start = end + 1;
    }
    // The last label of a name is never all digits: "10.0.0.1" is an address, not a name.
    const QByteArrayView last = domain.sliced(domain.lastIndexOf('.') + 1);
    const bool numeric = std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
    return labels >= 2 && !numeric;
}

bool MessageId::isWellFormed(QByteArrayView id)
{
    // Five bytes is the shortest possible id, "<a@b>". The 250-byte cap covers the brackets too.
    if (id.size() < 5 || id.size() > MaxIdLength || id.front() != '<' || id.back() != '>')
        return false;
    const QByteArrayView inner = id.sliced(1, id.size() - 2);
    const qsizetype at = inner.indexOf('@');
    // Exactly one '@' is allowed in the inner text.
    if (at < 0 || inner.lastIndexOf('@') != at)
        return false;
    return isDotAtom(inner.first(at)) && isDotAtom(inner.sliced(at + 1));
}

} // namespace Quorvane
