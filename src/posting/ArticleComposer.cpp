#include "posting/ArticleComposer.h"

#include "posting/HeaderFields.h"
#include "posting/HeaderText.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// "Newsgroups: " and one group name must fit on one line.
constexpr qsizetype MaxGroupNameBytes = HeaderText::MaxLineBytes - 12;
// A quoted-printable line holds at most 76 characters, the "=" of a soft line break included.
constexpr qsizetype MaxQuotedPrintableChars = 76;

/** Why @p group cannot stand in a Newsgroups header, as the end of a sentence; empty if it can. */
QString groupNameFault(const QString &group)
{
    if (group.isEmpty())
        return u"the group name is empty."_s;
    for (const QChar c : group) {
        if (c.isSpace() || c == u',' || c.category() == QChar::Other_Control)
            return u"a group name cannot hold blanks, commas or control characters."_s;
    }
    if (group.toUtf8().size() > MaxGroupNameBytes)
        return u"the group name is too long for a header line."_s;
    return {};
}

/**
 * A header field listing @p groups separated by commas, without blanks. A list too long for one
 * line continues on the next line after a comma (folding white space is allowed there).
 */
QByteArray groupListField(QByteArrayView name, const QStringList &groups)
{
    QByteArray field = name.toByteArray() + ":";
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QByteArray group = groups.at(i).toUtf8();
        const QByteArray separator = i == 0 ? QByteArray(" ") : QByteArray(",");
        const qsizetype comma = i + 1 < groups.size() ? 1 : 0;
        if (i > 0 && field.size() - lineStart + 1 + group.size() + comma > HeaderText::MaxLineBytes) {
            field += ",\r\n ";
            lineStart = field.size() - 1;
        } else {
            field += separator;
        }
        field += group;
    }
    field += "\r\n";
    return field;
}

/**
 * An address field (From, Reply-To): a quoted display name and the address in angle brackets, or
 * encoded words where quoting cannot do; the address alone when there is no display name.
 * @p what names the address in the problem text.
 */
Result<QByteArray> addressField(QByteArrayView fieldName, const QString &name, const QString &address,
                                const QString &what)
{
    const QByteArray angleAddress = "<" + address.toUtf8() + ">";
    // The address cannot be folded: it must fit on a continuation line of its own.
    if (angleAddress.size() + 1 > HeaderText::MaxLineBytes)
        return Problem{u"Not posted: the %1 is too long for a header line."_s.arg(what)};
    const QByteArray head = fieldName.toByteArray() + ": ";
    if (name.isEmpty())
        return QByteArray(head + address.toUtf8() + "\r\n");
    if (HeaderText::isAscii(name)) {
        const QByteArray value = HeaderText::quotedString(name.toUtf8()) + " " + angleAddress;
        if (auto field = HeaderText::foldedField(fieldName, value))
            return *field;
    }
    // Beyond ASCII, or a run of text too long for one line: the display name goes as encoded
    // words, which may not stand inside a quoted string, so it goes bare.
    QByteArray field = head + HeaderText::encodedWords(name);
    HeaderText::appendFolded(field, angleAddress);
    field += "\r\n";
    return field;
}

/** A field of free text (Subject, Organization, a further field): folded, or encoded words. */
QByteArray unstructuredField(QByteArrayView fieldName, const QString &text)
{
    if (HeaderText::isAscii(text)) {
        if (auto field = HeaderText::foldedField(fieldName, text.toUtf8()))
            return *field;
    }
    return fieldName.toByteArray() + ": " + HeaderText::encodedWords(text) + "\r\n";
}

QByteArray subjectField(const QString &subject)
{
    return unstructuredField("Subject", subject);
}

/** A Reply-To text split into display name and address: "Name <address>", or an address alone. */
std::pair<QString, QString> replyToParts(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype open = trimmed.lastIndexOf(u'<');
    if (open < 0 || !trimmed.endsWith(u'>'))
        return {QString(), trimmed};
    QString name = trimmed.left(open).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return {name, trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed()};
}

/**
 * The fields of the poster's ArticleHeaders, in this order: Organization, Reply-To, Expires,
 * Archive, then the further fields as given. A further field the program would refuse gives a
 * problem instead, so nothing typed can add a field the program owns or break a line.
 */
Result<QByteArray> posterFields(const ArticleHeaders &headers)
{
    QByteArray fields;
    if (const QString organization = HeaderText::withoutControls(headers.organization).trimmed();
        !organization.isEmpty())
        fields += unstructuredField("Organization", organization);
    if (const auto [name, address] = replyToParts(HeaderText::withoutControls(headers.replyTo)); !address.isEmpty()) {
        const Result<QByteArray> field = addressField("Reply-To", name, address, u"Reply-To address"_s);
        if (!field)
            return field.problem();
        fields += *field;
    }
    if (headers.expires.isValid())
        fields += "Expires: " + HeaderFields::dateText(headers.expires) + "\r\n";
    if (headers.noArchive)
        fields += "Archive: no\r\n";
    if (headers.extra.size() > HeaderFields::MaxExtraFields)
        return Problem{u"Not posted: at most %1 further headers can be added."_s.arg(HeaderFields::MaxExtraFields)};
    for (const HeaderField &extra : headers.extra) {
        if (const QString refusal = HeaderFields::problem(extra); !refusal.isEmpty())
            return Problem{u"Not posted: "_s + refusal};
        fields += unstructuredField(extra.name.toLatin1(), HeaderText::withoutControls(extra.value));
    }
    return fields;
}

/** True when the texts of @p headers that go into the header (the signature goes in the body) are ASCII. */
bool isAscii(const ArticleHeaders &headers)
{
    return HeaderText::isAscii(headers.organization) && HeaderText::isAscii(headers.replyTo) &&
           std::all_of(headers.extra.cbegin(), headers.extra.cend(),
                       [](const HeaderField &field) { return HeaderText::isAscii(field.value); });
}

/** The body as the reader sees it: the text, then the signature after a line "-- " when there is one. */
QString bodyWithSignature(const PostInputs &inputs)
{
    const QString signature = HeaderFields::trimmedSignature(inputs.headers.signature);
    if (signature.isEmpty())
        return inputs.body;
    return inputs.body + u"\n-- \n"_s + signature;
}

QByteArray withCrLfLineBreaks(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 32 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r') {
            result += "\r\n";
            if (i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

/** True when a line of @p text (CR LF line breaks) would be longer than the limit once dot-stuffed. */
bool hasOverlongLine(QByteArrayView text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf("\r\n", start);
        if (end < 0)
            end = text.size();
        const qsizetype stuffed = end - start + (end > start && text.at(start) == '.' ? 1 : 0);
        if (stuffed > HeaderText::MaxLineBytes)
            return true;
        start = end + 2;
    }
    return false;
}

/** @p text (CR LF line breaks, ending in CR LF) in the quoted-printable encoding of RFC 2045. */
QByteArray quotedPrintable(QByteArrayView text)
{
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray result;
    result.reserve(text.size() * 3 / 2 + 16);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf("\r\n", start);
        if (end < 0)
            end = text.size();
        qsizetype column = 0;
        for (qsizetype i = start; i < end; ++i) {
            const auto c = static_cast<unsigned char>(text.at(i));
            // A blank at the end of a line is encoded: transports may strip trailing blanks.
            const bool blank = c == ' ' || c == '\t';
            const bool literal = (c >= 33 && c <= 126 && c != '=') || (blank && i + 1 < end);
            const qsizetype width = literal ? 1 : 3;
            if (column + width > MaxQuotedPrintableChars - 1) {
                result += "=\r\n";
                column = 0;
            }
            if (literal) {
                result += char(c);
            } else {
                result += '=';
                result += Hex[c >> 4];
                result += Hex[c & 0xF];
            }
            column += width;
        }
        if (end < text.size())
            result += "\r\n";
        start = end + 2;
    }
    return result;
}

QByteArray dotStuffed(QByteArrayView text)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 64 + 8);
    bool atLineStart = true;
    for (const char c : text) {
        if (atLineStart && c == '.')
            result += '.';
        result += c;
        atLineStart = c == '\n';
    }
    result += ".\r\n";
    return result;
}

/**
 * The fields that let an article be taken back or take another back. Their values are our own
 * (Message-IDs checked as well formed, Base64 elements), so they need no escaping; a value that
 * holds a control character all the same is dropped rather than sent broken.
 */
QByteArray takeBackFields(const ArticleOptions &options)
{
    QByteArray fields;
    const auto add = [&fields](QByteArrayView name, const QByteArray &value) {
        const bool clean =
            std::none_of(value.begin(), value.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7f; });
        if (!value.isEmpty() && clean)
            fields += name.toByteArray() + ": " + value + "\r\n";
    };
    add("Control", options.control);
    add("Supersedes", options.supersedes);
    add("Cancel-Lock", options.cancelLock);
    add("Cancel-Key", options.cancelKey);
    return fields;
}

/** The body as it goes out, and whether it had to be made quoted-printable for its long lines. */
struct BodyForm
{
    QByteArray bytes;
    bool quotedPrintable = false;
};

BodyForm bodyForm(const QString &body)
{
    const QByteArray text = withCrLfLineBreaks(body.toUtf8()) + "\r\n";
    if (!hasOverlongLine(text))
        return {dotStuffed(text), false};
    return {dotStuffed(quotedPrintable(text)), true};
}

} // namespace

QString ArticleComposer::groupNameProblem(const QString &group)
{
    const QString fault = groupNameFault(group);
    return fault.isEmpty() ? QString() : u"Not posted: "_s + fault;
}

Result<QStringList> ArticleComposer::groupList(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringList();
    QStringList groups;
    for (const QString &item : text.split(u',')) {
        const QString group = item.trimmed();
        if (const QString fault = groupNameFault(group); !fault.isEmpty())
            return Problem{u"\"%1\": %2"_s.arg(group, fault)};
        groups.append(group);
    }
    return groups;
}

QByteArray ArticleComposer::bodyBytes(const QString &body)
{
    return bodyForm(body).bytes;
}

ComposedArticle ArticleComposer::compose(const PostInputs &inputs, const QString &group, const QByteArray &messageId)
{
    return compose(inputs, ArticleOptions{{group}, {}}, messageId);
}

ComposedArticle ArticleComposer::compose(const PostInputs &inputs, const ArticleOptions &options,
                                         const QByteArray &messageId)
{
    ComposedArticle article;
    if (options.groups.isEmpty())
        article.problem = groupNameProblem(QString());
    for (const QStringList *list : {&options.groups, &options.followupTo}) {
        for (qsizetype i = 0; i < list->size() && article.ok(); ++i)
            article.problem = groupNameProblem(list->at(i));
    }
    if (!article.ok())
        return article;

    const QString name = HeaderText::withoutControls(inputs.senderName);
    const QString address = HeaderText::withoutControls(inputs.senderAddress);
    const QString subject = HeaderText::withoutControls(inputs.subject);
    const auto asciiGroups = [](const QStringList &groups) {
        return std::all_of(groups.begin(), groups.end(), [](const QString &g) { return HeaderText::isAscii(g); });
    };
    const Result<QByteArray> from = addressField("From", name, address, u"sender address"_s);
    const Result<QByteArray> poster = posterFields(inputs.headers);
    for (const Result<QByteArray> *field : {&from, &poster}) {
        if (!*field) {
            article.problem = field->problem().message;
            return article;
        }
    }
    const QString text = bodyWithSignature(inputs);
    const bool ascii = HeaderText::isAscii(name) && HeaderText::isAscii(address) && HeaderText::isAscii(subject) &&
                       HeaderText::isAscii(text) && asciiGroups(options.groups) && asciiGroups(options.followupTo) &&
                       isAscii(inputs.headers);
    const BodyForm body = bodyForm(text);

    article.bytes = *from + groupListField("Newsgroups", options.groups) + subjectField(subject);
    if (!messageId.isEmpty())
        article.bytes += "Message-ID: " + messageId + "\r\n";
    if (!options.followupTo.isEmpty())
        article.bytes += groupListField("Followup-To", options.followupTo);
    if (const QByteArray fields = takeBackFields(options); !fields.isEmpty())
        article.bytes += fields;
    article.bytes += *poster;
    if (!ascii || body.quotedPrintable) {
        // A body of ASCII alone says so, whatever its encoding: some servers take no other charset.
        article.bytes += "MIME-Version: 1.0\r\n";
        article.bytes += HeaderText::isAscii(text) ? "Content-Type: text/plain; charset=us-ascii\r\n"
                                                   : "Content-Type: text/plain; charset=UTF-8\r\n";
        article.bytes += body.quotedPrintable ? "Content-Transfer-Encoding: quoted-printable\r\n"
                                              : "Content-Transfer-Encoding: 8bit\r\n";
    }
    article.bytes += "\r\n" + body.bytes;
    return article;
}

Result<QByteArray> ArticleComposer::preview(const PostInputs &inputs, const ArticleOptions &options,
                                            const QByteArray &messageId)
{
    const ComposedArticle article = compose(inputs, options, messageId);
    if (!article.ok())
        return Problem{article.problem};
    const qsizetype bodyStart = article.bytes.indexOf("\r\n\r\n") + 4;
    QByteArray text = article.bytes.left(bodyStart);
    text.reserve(article.bytes.size());
    // Every body line that starts with a dot went out with one more; the last line is the end mark.
    const QByteArrayView body = QByteArrayView(article.bytes).sliced(bodyStart);
    qsizetype start = 0;
    while (start < body.size()) {
        const qsizetype end = body.indexOf("\r\n", start) + 2;
        const QByteArrayView line = body.sliced(start, end - start);
        if (end == body.size() && line == ".\r\n")
            break;
        text += line.startsWith('.') ? line.sliced(1) : line;
        start = end;
    }
    return text;
}

} // namespace Quorvane
