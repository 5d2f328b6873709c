/*
 * Shows the installed HTML manual inside the program, so it stays readable even when no desktop
 * browser can be started. The constructor loads the file into the text browser, routes every
 * clicked link itself and sizes the window from the font; m_open is the one way out to the
 * desktop, used both for web links and for the button that reopens the manual file in a browser.
 */
#include "ManualWindow.h"

#include "MessageBoxes.h"
#include "PageParts.h"
#include "app/ProductInfo.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

ManualWindow::ManualWindow(const QString &path, OpenAction open, QWidget *parent)
    : QDialog(parent, Qt::Window)
    , m_path(path)
    , m_open(std::move(open))
    , m_text(namedWidget<QTextBrowser>(u"txtmanual"_s, this))
{
    setObjectName(u"frmmanual"_s);
    setWindowTitle(tr("%1 Manual").arg(Product::applicationTitle()));
    // Links inside the manual are followed here; a web address goes to the desktop's "open" action.
    m_text->setOpenLinks(false);
    connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // Local and relative links, such as another chapter of the manual or an anchor in it,
        // resolve against the page now shown and open in place; any other address goes to the
        // desktop through m_open.
        if (url.isLocalFile() || url.isRelative())
            m_text->setSource(m_text->source().resolved(url));
        else
            m_open.openUrl(url);
    });
    m_text->setSource(QUrl::fromLocalFile(path));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *browser = namedButton(u"cmdmanualbrowser"_s, tr("Open in &Web Browser"), this);
    buttons->addButton(browser, QDialogButtonBox::ActionRole);
    connect(browser, &QPushButton::clicked, this, &ManualWindow::openInBrowser);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons);

    // A page of reading: about two thirds of the screen, never less than the text needs to be read.
    const QFontMetrics metrics(font());
    // Ninety average characters wide by 36 lines tall, cut down to 90% of the available screen:
    // with a 7×16 pixel font that is 630×576, and on an 800×600 screen it becomes 630×540.
    QSize size(metrics.averageCharWidth() * 90, metrics.height() * 36);
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

void ManualWindow::openInBrowser()
{
    // A failed start leaves the manual open in this window, so a warning is all the user needs.
    if (!m_open.openFile(m_path))
        showMessage(this, QMessageBox::Warning, {},
                    tr("No web browser could be started to show %1. The manual stays open here.").arg(m_path));
}

} // namespace Quorvane
