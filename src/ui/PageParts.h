#pragma once

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace Quorvane {

/** A new child widget of type @p W under @p parent, named @p name (the name tests find it by). */
template <class W> W *namedWidget(const QString &name, QWidget *parent)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

/** A label named @p name showing @p text as plain text. */
QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent);
/** A push button named @p name with the caption @p text. */
QPushButton *namedButton(const QString &name, const QString &text, QWidget *parent);

/**
 * Ties a field to its label: the label's access key focuses the field, and assistive technology
 * finds the field under the label's caption without its trailing colon.
 */
void labelField(QLabel *label, QWidget *field);

/** @p base with the family the classic texts use (Verdana, or DejaVu Sans where it is missing). */
QFont verdanaFont(QFont base);
void makeBold(QWidget *widget);

} // namespace Quorvane
