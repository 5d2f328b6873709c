#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Quorvane {

/**
 * @short The "Message" page: the subject (txtsubject), the optional Followup-To groups
 * (txtfollowupto, with a hint line under it, lblfollowuphint) and the body (txtbody).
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

signals:
    void followupToEdited();
    /** The subject or the message body was changed. */
    void messageEdited();

private:
    QLineEdit *m_subject;
    QLineEdit *m_followupTo = nullptr;
    QLabel *m_followupHint = nullptr;
    QPlainTextEdit *m_body;
};

} // namespace Quorvane
