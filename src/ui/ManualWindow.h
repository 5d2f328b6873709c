#pragma once

#include "platform/OpenAction.h"

#include <QDialog>

class QTextBrowser;

namespace Quorvane {

/**
 * @short The manual in a window of the program (frmmanual): the installed HTML in a text browser
 * (txtmanual), its own links followed in place, web addresses handed to the desktop, and a button
 * (cmdmanualbrowser) that opens the same file in the web browser for those who prefer it.
 *
 * The manual opens here whatever the desktop has, so F1 always shows it: a missing or broken browser
 * cannot leave the user with nothing.
 */
class ManualWindow : public QDialog
{
    Q_OBJECT

public:
    /** Shows the manual file @p path; @p open is the desktop's "open" action for the browser button and web links. */
    explicit ManualWindow(const QString &path, OpenAction open = OpenAction(), QWidget *parent = nullptr);

    QString path() const { return m_path; }

private:
    void openInBrowser();

    QString m_path;
    OpenAction m_open;
    QTextBrowser *m_text;
};

} // namespace Quorvane
