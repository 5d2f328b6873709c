/*
 * Checks, parses and writes back the further header fields a user adds to an article, and prepares
 * dates and signatures for it. parseLines cuts text into lines and hands each one to parse. parse
 * splits at the first colon, trims the value and passes the field to problem. problem tests in a
 * fixed order (name characters, name length, fields the program owns, fields with their own input,
 * line breaks, empty value), so only the first matching refusal is reported. lines writes fields
 * in the form parseLines reads. The signature functions all start from trimmedSignature, so the
 * line count and the hint see the text as it is appended.
 */
#include "posting/HeaderFields.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::HeaderFields {

namespace {

/** The fields the program writes itself, from the run or from the article's own inputs. */
bool isOwned(const QString &name)
{
    static const QStringList owned{
        u"From"_s,
        u"Newsgroups"_s,
        u"Subject"_s,
        u"Message-ID"_s,
        u"Date"_s,
        u"Supersedes"_s,
        u"Control"_s,
        u"Cancel-Key"_s,
        u"Cancel-Lock"_s,
        u"Path"_s,
        u"MIME-Version"_s,
        u"Content-Type"_s,
        u"Content-Transfer-Encoding"_s,
    };
    // The match ignores case, so "subject" or "MESSAGE-ID" is refused just like the canonical
    // spelling.
    return owned.contains(name, Qt::CaseInsensitive);
}

/** The fields with an input of their own on the Message page and on the command line. */
bool hasOwnInput(const QString &name)
{
    static const QStringList own{u"Followup-To"_s, u"Organization"_s, u"Reply-To"_s, u"Expires"_s, u"Archive"_s};
    return own.contains(name, Qt::CaseInsensitive);
}

bool isFieldName(const QString &name)
{
    // Only code points 33 to 126 other than ':' pass. A blank (32), a tab or any non-ASCII
    // character fails, and an empty name fails before the scan.
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(),
                                          [](QChar c) { return c.unicode() >= 33 && c.unicode() <= 126 && c != u':'; });
}

} // namespace

QString problem(const HeaderField &field)
{
    if (!isFieldName(field.name))
        return QCoreApplication::translate(
                   "HeaderFields",
                   "\"%1\" is not a header name: a name is made of printable ASCII characters without blanks "
                   "or colons.")
            .arg(field.name);
    // This runs after the character test, so the name is pure ASCII and its length in characters
    // is also its length in bytes.
    if (field.name.size() > MaxNameLength)
        return QCoreApplication::translate("HeaderFields", "The header name \"%1\" is too long: at most %2 characters.")
            .arg(field.name)
            .arg(MaxNameLength);
    if (isOwned(field.name))
        return QCoreApplication::translate("HeaderFields", "%1 is written by the program itself and cannot be added.")
            .arg(field.name);
    if (hasOwnInput(field.name))
        return QCoreApplication::translate("HeaderFields", "%1 has a field of its own: fill that in instead.")
            .arg(field.name);
    // The line-break test comes before the empty-value test, so a value of just "\n" gets the
    // line-break message even though trimmed() would make it empty.
    if (field.value.contains(u'\r') || field.value.contains(u'\n'))
        return QCoreApplication::translate("HeaderFields",
                                           "The value of %1 holds a line break: a header field is one line.")
            .arg(field.name);
    if (field.value.trimmed().isEmpty())
        return QCoreApplication::translate("HeaderFields", "%1 has no value: write it as \"Name: value\".")
            .arg(field.name);
    return {};
}

QString replyToProblem(const QString &replyTo)
{
    if (replyTo.trimmed().isEmpty())
        return {};
    // An '@' anywhere is all that is required, so "a@" passes. Blank input was already accepted
    // above as meaning no Reply-To.
    if (!replyTo.contains(u'@') || replyTo.contains(u'\r') || replyTo.contains(u'\n'))
        return QCoreApplication::translate(
            "HeaderFields", "Reply-To needs an address, for example jane@example.org or Jane Doe <jane@example.org>.");
    return {};
}

Result<HeaderField> parse(const QString &line)
{
    // The name ends at the first colon and the value may hold further colons: "X-Link: a:b" gives
    // the name "X-Link" and the value "a:b".
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return Problem{
            QCoreApplication::translate("HeaderFields", "\"%1\" is not a header: write it as \"Name: value\".")
                .arg(line.trimmed())};
    // Blanks around the value are dropped; those inside the name are not (the name is refused).
    HeaderField field{line.left(colon), line.mid(colon + 1)};
    // Only blanks and tabs are cut, and only from the value. "X-A : b" keeps the name "X-A ",
    // which isFieldName then refuses because of the blank.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!field.value.isEmpty() && blank(field.value.front()))
        field.value.remove(0, 1);
    while (!field.value.isEmpty() && blank(field.value.back()))
        field.value.chop(1);
    if (const QString refusal = problem(field); !refusal.isEmpty())
        return Problem{refusal};
    return field;
}

Result<QList<HeaderField>> parseLines(const QString &text)
{
    // The text is split on LF only. A CR left at a line's end is chopped below, so text with CRLF
    // and text with LF read alike.
    const QStringList all = text.split(u'\n');
    QList<HeaderField> fields;
    for (qsizetype i = 0; i < all.size(); ++i) {
        QString line = all.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const Result<HeaderField> field = parse(line);
        if (!field) {
            // A lone line's refusal comes back unchanged. Otherwise i + 1 numbers lines from 1,
            // counting skipped blank lines, so the number matches what the user sees.
            if (all.size() == 1)
                return field.problem();
            return Problem{
                QCoreApplication::translate("HeaderFields", "Line %1: %2").arg(i + 1).arg(field.errorString())};
        }
        // The limit is checked before appending, so the 51st usable line is the one refused. Blank
        // lines never count toward it.
        if (fields.size() == MaxExtraFields)
            return Problem{QCoreApplication::translate("HeaderFields", "At most %1 further headers can be added.")
                               .arg(MaxExtraFields)};
        fields.append(*field);
    }
    return fields;
}

QString lines(const QList<HeaderField> &fields)
{
    QStringList result;
    for (const HeaderField &field : fields)
        result.append(field.name + u": "_s + field.value);
    return result.join(u'\n');
}

QByteArray dateText(const QDateTime &when)
{
    // The C locale gives English day and month names whatever the user's locale is. Converting to
    // UTC first is what makes the fixed "+0000" offset true.
    return QLocale::c().toString(when.toUTC(), u"ddd, d MMM yyyy HH:mm:ss"_s).toLatin1() + " +0000";
}

QString trimmedSignature(const QString &signature)
{
    qsizetype end = signature.size();
    // Only trailing CR and LF are removed. Blanks at the end of the last line stay, and a
    // signature of nothing but blanks and breaks becomes empty.
    while (end > 0 && (signature.at(end - 1) == u'\n' || signature.at(end - 1) == u'\r'))
        --end;
    const QString trimmed = signature.left(end);
    return trimmed.trimmed().isEmpty() ? QString() : trimmed;
}

qsizetype signatureLines(const QString &signature)
{
    const QString text = trimmedSignature(signature);
    if (text.isEmpty())
        return 0;
    QString unified = text;
    // CRLF is replaced first and a lone CR second, so "a\r\nb\rc" becomes "a\nb\nc": 2 LFs + 1 = 3
    // lines, not four.
    unified.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return unified.count(u'\n') + 1;
}

QString signatureHint(const QString &signature)
{
    const qsizetype count = signatureLines(signature);
    // Up to MaxSignatureLines lines gives no hint, so a four-line signature is quiet and a
    // five-line one gets the hint.
    if (count <= MaxSignatureLines)
        return {};
    return QCoreApplication::translate(
               "HeaderFields",
               "The signature has %1 lines: on Usenet a signature of more than four lines is thought impolite.")
        .arg(count);
}

} // namespace Quorvane::HeaderFields
