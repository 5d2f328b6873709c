#include "MessagePage.h"

#include "PageParts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

MessagePage::MessagePage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *lblsubject = namedLabel(u"Label3"_s, u"&Subject:"_s, this);
    m_subject = namedWidget<QLineEdit>(u"txtsubject"_s, this);
    m_subject->setFont(verdanaFont(m_subject->font()));
    labelField(lblsubject, m_subject);
    auto *lblbody = namedLabel(u"Label4"_s, u"&Message:"_s, this);
    m_body = namedWidget<QPlainTextEdit>(u"txtbody"_s, this);
    m_body->setFont(verdanaFont(m_body->font()));
    m_body->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_body->setTabChangesFocus(true);
    labelField(lblbody, m_body);
    layout->addWidget(lblsubject);
    layout->addWidget(m_subject);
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

void MessagePage::focusFirstField()
{
    m_subject->setFocus();
}

} // namespace Quorvane
