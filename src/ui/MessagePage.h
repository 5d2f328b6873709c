#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace Quorvane {

/** @short The "Message" page: the subject (txtsubject) and the body (txtbody). */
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

private:
    QLineEdit *m_subject;
    QPlainTextEdit *m_body;
};

} // namespace Quorvane
