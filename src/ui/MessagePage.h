#pragma once

#include "posting/PostInputs.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Quorvane {

/**
 * @short The "Message" page: the subject (txtsubject), the optional Followup-To groups
 * (txtfollowupto, with a hint line under it, lblfollowuphint), the body (txtbody), and the button
 * "Headers…" (cmdheaders) that opens the HeadersDialog for the signature and further header fields,
 * with a line saying what is set (lblheaderssummary; a signature of more than four lines adds the hint).
 */
class MessagePage : public QWidget
{
    Q_OBJECT

public:
    explicit MessagePage(QWidget *parent = nullptr);

    QString subject() const;
    QString body() const;
    /** Puts an article back on the page (a run that is resumed). */
    void setMessage(const QString &subject, const QString &body);
    void focusFirstField();

    /** The Followup-To field as typed. */
    QString followupTo() const;
    void setFollowupTo(const QString &groups);
    /** The line under the Followup-To field; empty hides it. */
    void setFollowupHint(const QString &text);
    QString followupHint() const;

    /** The signature and further header fields. */
    ArticleHeaders headers() const { return m_headers; }
    void setHeaders(const ArticleHeaders &headers);
    /** Opens the HeadersDialog; what it gives on OK becomes the headers. */
    void editHeaders();

signals:
    void followupToEdited();
    /** The subject, the message body or the headers were changed. */
    void messageEdited();

private:
    QLineEdit *m_subject;
    QLineEdit *m_followupTo = nullptr;
    QLabel *m_followupHint = nullptr;
    QPlainTextEdit *m_body;
    QLabel *m_headersSummary = nullptr;
    ArticleHeaders m_headers;
};

} // namespace Quorvane
