#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <functional>

namespace QuorvaneTest {

/** What a modal dialog showed when a test answered it. */
struct ModalSeen
{
    bool seen = false;
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    QString className;
};

/**
 * Answers the next modal dialog that opens: polls QApplication::activeModalWidget() from a short
 * timer, records what it showed, and presses @p button on a message box (or calls @p action on any
 * other dialog). Falls back to reject() so a test can never hang. Returns at once; check the result
 * after the code that opens the dialog has run (QTRY_VERIFY(seen->seen)).
 */
class ModalAnswer
{
public:
    explicit ModalAnswer(QMessageBox::StandardButton button = QMessageBox::Ok,
                         std::function<void(QWidget *)> action = {});
    ~ModalAnswer();

    const ModalSeen &seen() const;
    bool wait(int timeoutMs = 5000) const;

private:
    struct State;
    State *m_state;
};

} // namespace QuorvaneTest
