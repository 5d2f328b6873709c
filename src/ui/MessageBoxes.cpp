/*
 * Message boxes that never block: each is shown at once, and its answer comes back through a
 * callback instead of a nested event loop.
 */
#include "MessageBoxes.h"

#include "app/ProductInfo.h"

namespace Quorvane {

QMessageBox *openMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                         QMessageBox::StandardButtons buttons)
{
    // An empty title falls back to the application title.
    auto *box =
        new QMessageBox(icon, title.isEmpty() ? Product::applicationTitle() : title, QString(), buttons, parent);
    // The format is set before the text, so the text is never read as rich text, not even for a
    // moment.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    // The box deletes itself once closed, so callers never free the pointer they get back.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return box;
}

void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons, std::function<void(QMessageBox::StandardButton)> then)
{
    QMessageBox *box = openMessage(parent, icon, title, text, buttons);
    // With the box as the connection's context, the callback can still ask it which button was
    // clicked.
    QObject::connect(box, &QMessageBox::finished, box, [box, then = std::move(then)](int) {
        if (then)
            then(box->standardButton(box->clickedButton()));
    });
}

void showInformation(QWidget *parent, const QString &text, std::function<void()> then)
{
    showMessage(parent, QMessageBox::Information, {}, text, QMessageBox::Ok,
                [then = std::move(then)](QMessageBox::StandardButton) {
                    // An empty callback is allowed, which leaves a plain OK box.
                    if (then)
                        then();
                });
}

} // namespace Quorvane
