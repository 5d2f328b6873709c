#pragma once

#include <QByteArray>
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace Quorvane {

/**
 * @short Shows the bytes of an article as they will be posted, read only, in a fixed-width font.
 *
 * The text is the article's bytes read as UTF-8, each CR LF shown as a line break; Copy puts that
 * text on the clipboard. Close (or the window's close control) closes the dialog; the owner discards it.
 */
class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PreviewDialog(const QByteArray &article, QWidget *parent = nullptr);

    QByteArray article() const { return m_article; }
    QString text() const;

private:
    void copy();

    QByteArray m_article;
    QPlainTextEdit *m_text;
    QPushButton *m_copy;
    QPushButton *m_close;
};

} // namespace Quorvane
