/*
 * Builds and adjusts page widgets: labels and buttons made under a parent with an object name, a
 * label tied to its field for access keys and assistive technology, a font family choice, and bold
 * text.
 */
#include "PageParts.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = namedWidget<QLabel>(name, parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

QPushButton *namedButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = namedWidget<QPushButton>(name, parent);
    b->setText(text);
    return b;
}

void labelField(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
    QString name = label->text();
    // "&Groups per article:" becomes "Groups per article": ampersands go, then one trailing colon.
    name.remove(u'&');
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    field->setAccessibleName(name.trimmed());
}

QFont verdanaFont(QFont base)
{
    base.setFamilies({u"Verdana"_s, u"DejaVu Sans"_s});
    return base;
}

void makeBold(QWidget *widget)
{
    QFont f = widget->font();
    f.setBold(true);
    widget->setFont(f);
}

} // namespace Quorvane
