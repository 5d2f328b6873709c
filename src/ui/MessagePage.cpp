/*
 * Builds the page where the article is written: subject, Followup-To, body, and a button that
 * opens the headers dialog. Edits to the subject, the body or the headers are passed on as
 * messageEdited, and Followup-To edits as followupToEdited. A single-shot timer puts off counting
 * the body's long lines until typing pauses. The body changes only when the user clicks the wrap
 * button, through a cursor edit that Undo can take back.
 */
#include "MessagePage.h"

#include "HeadersDialog.h"
#include "PageParts.h"
#include "posting/BodyWrap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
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
    // Long lines wrap on screen (and only there): no sideways scrolling to read what was typed.
    m_body->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_body->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on and does not type a tab character into the body.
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
    // Stays hidden until setFollowupHint() gives it some text.
    m_followupHint->hide();
    layout->addWidget(lblfollowupto);
    layout->addWidget(m_followupTo);
    layout->addWidget(m_followupHint);
    connect(m_followupTo, &QLineEdit::textChanged, this, &MessagePage::followupToEdited);
    connect(m_subject, &QLineEdit::textChanged, this, &MessagePage::messageEdited);
    connect(m_body, &QPlainTextEdit::textChanged, this, &MessagePage::messageEdited);
    layout->addWidget(lblbody);
    layout->addWidget(m_body, 1);
    m_bodyHint = namedLabel(u"lblbodyhint"_s, QString(), this);
    m_bodyHint->setWordWrap(true);
    m_wrapBody = namedButton(u"cmdwrapbody"_s, tr("Wr&ap at 72"), this);
    // The wrap button should only respond to a click, so Enter does not press it.
    m_wrapBody->setAutoDefault(false);
    auto *hintRow = new QHBoxLayout;
    hintRow->addWidget(m_bodyHint, 1);
    hintRow->addWidget(m_wrapBody);
    layout->addLayout(hintRow);
    m_bodyHint->hide();
    m_wrapBody->hide();
    connect(m_wrapBody, &QPushButton::clicked, this, &MessagePage::wrapBody);
    // The signature and the further fields live in a dialog: the page keeps its few large fields.
    auto *headersRow = new QHBoxLayout;
    auto *cmdheaders = namedButton(u"cmdheaders"_s, tr("Headers and Si&gnature…"), this);
    // The summary starts from the default-constructed headers and is refreshed by each
    // setHeaders().
    m_headersSummary = namedLabel(u"lblheaderssummary"_s, headersSummary(m_headers), this);
    m_headersSummary->setWordWrap(true);
    headersRow->addWidget(cmdheaders);
    headersRow->addWidget(m_headersSummary, 1);
    layout->addLayout(headersRow);
    connect(cmdheaders, &QPushButton::clicked, this, &MessagePage::editHeaders);

    // Counted a moment after the typing stops, not at every key of a long body.
    m_hintDelay = new QTimer(this);
    m_hintDelay->setSingleShot(true);
    m_hintDelay->setInterval(300);
    connect(m_hintDelay, &QTimer::timeout, this, &MessagePage::showBodyHint);
    // Each change restarts the 300 ms wait; with keys typed every 100 ms the count runs only once,
    // 300 ms after the last key.
    connect(m_body, &QPlainTextEdit::textChanged, m_hintDelay, qOverload<>(&QTimer::start));
}

void MessagePage::setHeaders(const ArticleHeaders &headers)
{
    // The summary is always refreshed, but messageEdited fires only on a real change, so a dialog
    // closed with OK and nothing altered marks nothing as edited.
    const bool changed = !(headers == m_headers);
    m_headers = headers;
    m_headersSummary->setText(headersSummary(m_headers));
    if (changed)
        emit messageEdited();
}

void MessagePage::editHeaders()
{
    // open() keeps the call from blocking; the dialog deletes itself on close, and only OK hands
    // its headers to setHeaders().
    auto *dialog = new HeadersDialog(m_headers, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { setHeaders(dialog->headers()); });
    dialog->open();
}

void MessagePage::showBodyHint()
{
    const int longLines = BodyWrap::linesLongerThan(m_body->toPlainText());
    // The plural is chosen by %n: three long lines give "3 lines longer than …", with the common
    // limit filled in as %1.
    m_bodyHint->setText(longLines == 0 ? QString()
                                       : tr("%n line(s) longer than %1 characters: many newsreaders show such lines "
                                            "cut off or broken badly.",
                                            nullptr, longLines)
                                             .arg(BodyWrap::CommonLineLimit));
    // The hint and the wrap button appear and disappear together.
    m_bodyHint->setVisible(longLines > 0);
    m_wrapBody->setVisible(longLines > 0);
}

QString MessagePage::bodyHint() const
{
    return m_bodyHint->text();
}

void MessagePage::wrapBody()
{
    const QString wrapped = BodyWrap::wrapped(m_body->toPlainText());
    // Returning early when wrapping changes nothing keeps an empty step out of the Undo history.
    if (wrapped == m_body->toPlainText())
        return;
    // Through the cursor, not setPlainText(): the field's Undo can take the wrap back.
    QTextCursor cursor(m_body->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(wrapped);
    // insertText has just restarted the timer through textChanged; it is stopped and the hint
    // updated at once, so it never shows the old count.
    m_hintDelay->stop();
    showBodyHint();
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
    // setPlainText starts the field's Undo history afresh; both setters also emit messageEdited
    // through the connections made in the constructor.
    m_body->setPlainText(body);
    // The same stop-then-update order as in wrapBody(), so the hint matches the restored body
    // right away.
    m_hintDelay->stop();
    showBodyHint();
}

QString MessagePage::followupTo() const
{
    return m_followupTo->text();
}

void MessagePage::setFollowupTo(const QString &groups)
{
    // setText emits followupToEdited, just as typing does.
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
