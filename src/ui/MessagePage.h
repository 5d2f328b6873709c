#pragma once

#include "posting/PostInputs.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace Quorvane {

/**
 * @short The "Message" page: the subject (txtsubject), the optional Followup-To groups
 * (txtfollowupto, with a hint line under it, lblfollowuphint), the body (txtbody), and the button
 * "Headers…" (cmdheaders) that opens the HeadersDialog for the signature and further header fields,
 * with a line saying what is set (lblheaderssummary; a signature of more than four lines adds the hint).
 *
 * The body wraps on screen at the field's width; what is sent is what was typed. When lines are
 * longer than newsreaders commonly show, a line under the body says how many (lblbodyhint) beside
 * a button that wraps them at 72 characters (cmdwrapbody); the body changes only on that click.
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
    /** The line about long lines under the body (empty while none is too long). */
    QString bodyHint() const;
    /** Wraps the body's long lines at 72 characters, as one step the field's Undo takes back. */
    void wrapBody();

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
    void showBodyHint();

    QPlainTextEdit *m_body;
    QLabel *m_headersSummary = nullptr;
    ArticleHeaders m_headers;
    QLabel *m_bodyHint = nullptr;
    QPushButton *m_wrapBody = nullptr;
    QTimer *m_hintDelay = nullptr;
};

} // namespace Quorvane
