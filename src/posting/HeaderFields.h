#pragma once

#include "app/Result.h"
#include "posting/PostInputs.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Quorvane::HeaderFields {

/** The most further fields one article may carry. */
constexpr qsizetype MaxExtraFields = 50;
/** The longest name of a further field, in characters (it must leave room on its line for a value). */
constexpr qsizetype MaxNameLength = 76;
/** A signature of more lines than this gets a hint (the custom of Usenet is four at most). */
constexpr qsizetype MaxSignatureLines = 4;

/**
 * Why @p field cannot be added to an article; empty when it can. Refused are: a name that is not
 * an RFC 5322 field name (printable ASCII 33 to 126 without ':', at most MaxNameLength long), a
 * value holding CR or LF, an empty value, and (whatever the case of the name) a field the program
 * writes itself: From, Newsgroups, Subject, Message-ID, Date, Supersedes, Control, Cancel-Key,
 * Cancel-Lock, Path, the MIME fields, and the fields with an input of their own (Followup-To,
 * Organization, Reply-To, Expires, Archive).
 */
QString problem(const HeaderField &field);

/** Why @p replyTo cannot be a Reply-To (no address in it, a line break); empty when it can or is empty. */
QString replyToProblem(const QString &replyTo);

/**
 * The field of one line "Name: value" (blanks around the value dropped), or the refusal of
 * problem() (also for a line without a colon).
 */
Result<HeaderField> parse(const QString &line);

/**
 * The fields of @p text, one "Name: value" per line; blank lines are skipped. The first line that
 * cannot be used gives its refusal, preceded by its line number when there is more than one line.
 */
Result<QList<HeaderField>> parseLines(const QString &text);

/** @p fields as "Name: value" lines (LF between them), the form parseLines() reads. */
QString lines(const QList<HeaderField> &fields);

/** @p when in the date form of RFC 5322, in UTC with English names: "Thu, 17 Dec 2026 10:00:00 +0000". */
QByteArray dateText(const QDateTime &when);

/**
 * The signature as it is appended to the body: without the line breaks it ends with; empty when it
 * holds nothing but line breaks and blanks.
 */
QString trimmedSignature(const QString &signature);

/** The number of lines of trimmedSignature(@p signature). */
qsizetype signatureLines(const QString &signature);

/** The hint for a signature of more than MaxSignatureLines lines; empty for a shorter one. */
QString signatureHint(const QString &signature);

} // namespace Quorvane::HeaderFields
