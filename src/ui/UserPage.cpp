/*
 * Builds the sender page: a group box holding the name and email fields, each paired with its
 * label. The page watches both fields through its own event filter. Whenever a field loses focus,
 * it reports that field's text through senderNameEdited or senderEmailEdited. setSender fills the
 * fields without any signal, because only focus loss emits.
 */
#include "UserPage.h"

#include "PageParts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

UserPage::UserPage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *frame = namedWidget<QGroupBox>(u"frasender"_s, this);
    frame->setTitle(tr("Sender Details"));
    auto *grid = new QGridLayout(frame);
    auto *lblfrom = namedLabel(u"lblfrom"_s, tr("&Sender Name:"), frame);
    m_from = namedWidget<QLineEdit>(u"txtfrom"_s, frame);
    labelField(lblfrom, m_from);
    auto *lblemail = namedLabel(u"lblemail"_s, tr("Sender &Email Address:"), frame);
    m_email = namedWidget<QLineEdit>(u"txtemail"_s, frame);
    labelField(lblemail, m_email);
    grid->addWidget(lblfrom, 0, 0);
    grid->addWidget(m_from, 0, 1);
    grid->addWidget(lblemail, 1, 0);
    grid->addWidget(m_email, 1, 1);
    layout->addWidget(frame);
    layout->addStretch(1);

    // Installing the filter on the fields sends their events through eventFilter here first.
    m_from->installEventFilter(this);
    m_email->installEventFilter(this);
}

UserPage::~UserPage()
{
    // The fields outlive this destructor by a moment and lose the focus as they go: no one may
    // hear of that any more.
    m_from->removeEventFilter(this);
    m_email->removeEventFilter(this);
}

QString UserPage::senderName() const
{
    return m_from->text();
}

QString UserPage::senderEmail() const
{
    return m_email->text();
}

void UserPage::setSender(const QString &name, const QString &email)
{
    m_from->setText(name);
    m_email->setText(email);
}

void UserPage::focusFirstField()
{
    m_from->setFocus();
}

bool UserPage::eventFilter(QObject *watched, QEvent *event)
{
    // The signal fires on every focus loss, even when nothing changed: tabbing through the name
    // field emits its unchanged text again. The base class result is returned so the field still
    // receives the event.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_from)
            emit senderNameEdited(m_from->text());
        else if (watched == m_email)
            emit senderEmailEdited(m_email->text());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Quorvane
