#include "MessagePage.h"

#include "PageParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

MessagePage::MessagePage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *lblsubject = namedLabel(u"Label3"_s, tr("&Subject:"), this);
    m_subject = namedWidget<QLineEdit>(u"txtsubject"_s, this);
    m_subject->setFont(verdanaFont(m_subject->font()));
    labelField(lblsubject, m_subject);
    auto *lblbody = namedLabel(u"Label4"_s, tr("&Message:"), this);
    m_body = namedWidget<QPlainTextEdit>(u"txtbody"_s, this);
    m_body->setFont(verdanaFont(m_body->font()));
    m_body->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_body->setTabChangesFocus(true);
    labelField(lblbody, m_body);
    layout->addWidget(lblsubject);
    layout->addWidget(m_subject);
    auto *lblfollowupto = namedLabel(u"lblfollowupto"_s, tr("Follo&wup-To:"), this);
    m_followupTo = namedWidget<QLineEdit>(u"txtfollowupto"_s, this);
    m_followupTo->setPlaceholderText(tr("optional: where replies go, e.g. misc.test"));
    labelField(lblfollowupto, m_followupTo);
    m_followupHint = namedLabel(u"lblfollowuphint"_s, QString(), this);
    m_followupHint->setWordWrap(true);
    m_followupHint->hide();
    layout->addWidget(lblfollowupto);
    layout->addWidget(m_followupTo);
    layout->addWidget(m_followupHint);
    connect(m_followupTo, &QLineEdit::textChanged, this, &MessagePage::followupToEdited);
    connect(m_subject, &QLineEdit::textChanged, this, &MessagePage::messageEdited);
    connect(m_body, &QPlainTextEdit::textChanged, this, &MessagePage::messageEdited);
    layout->addWidget(lblbody);
    layout->addWidget(m_body, 1);
}

QString MessagePage::subject() const
{
    return m_subject->text();
}

QString MessagePage::body() const
{
    return m_body->toPlainText();
}

void MessagePage::setMessage(const QString &subject, const QString &body)
{
    m_subject->setText(subject);
    m_body->setPlainText(body);
}

QString MessagePage::followupTo() const
{
    return m_followupTo->text();
}

void MessagePage::setFollowupTo(const QString &groups)
{
    m_followupTo->setText(groups);
}

void MessagePage::setFollowupHint(const QString &text)
{
    m_followupHint->setText(text);
    m_followupHint->setVisible(!text.isEmpty());
}

QString MessagePage::followupHint() const
{
    return m_followupHint->text();
}

void MessagePage::focusFirstField()
{
    m_subject->setFocus();
}

} // namespace Quorvane
