/*
 * Shows an article's bytes in a read-only, unwrapped, fixed-width text view with Copy and Close
 * buttons, keeping the raw bytes apart from the text shown.
 */
#include "PreviewDialog.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

PreviewDialog::PreviewDialog(const QByteArray &article, QWidget *parent)
    : QDialog(parent)
    , m_article(article)
{
    setObjectName(u"frmpreview"_s);
    setWindowTitle(tr("Preview"));

    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(u"txtpreview"_s);
    m_text->setAccessibleName(tr("The article as it will be posted"));
    m_text->setReadOnly(true);
    // No wrapping, so each line on screen is one line of the article.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A plain text edit takes no markup: the article is shown as the characters it holds.
    m_text->setPlainText(QString::fromUtf8(m_article).replace(u"\r\n"_s, u"\n"_s));
    layout->addWidget(m_text, 1);

    m_copy = new QPushButton(tr("&Copy"), this);
    m_copy->setObjectName(u"cmdcopy"_s);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(u"cmdclose"_s);
    m_close->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_copy, &QPushButton::clicked, this, &PreviewDialog::copy);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 420);
}

QString PreviewDialog::text() const
{
    return m_text->toPlainText();
}

void PreviewDialog::copy()
{
    // Copies the shown text, not m_article, so the clipboard gets LF line ends.
    QGuiApplication::clipboard()->setText(text());
}

} // namespace Quorvane
