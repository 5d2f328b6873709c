#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QTabWidget;

namespace Quorvane {

class MessagePage;
class StatusStrip;
class UserPage;

/**
 * @short Moves between the six wizard pages: the tabs, Next and Previous, and the header band's
 * title and instruction for the page shown; the first field of the user and message pages gets the
 * focus when they come up.
 */
class PageNavigator : public QObject
{
    Q_OBJECT

public:
    static constexpr int PageCount = 6;

    /** The header band's labels; everything given is used, not owned. */
    struct Header
    {
        QLabel &title;
        QLabel &instruction;
    };

    PageNavigator(QTabWidget &tabs, Header header, StatusStrip &status, UserPage &user, MessagePage &message,
                  QObject *parent = nullptr);

    /** Shows the page @p index (0..5); the header band and the focus follow. */
    void showPage(int index);
    int currentPage() const;
    /** Puts the title and instruction of page @p index in the header band (and the focus on its first field). */
    void showHeader(int index);

    /** The text of the instruction line for @p page, and its title; the page-change table. */
    static QString pageTitle(int page);
    static QString pageInstruction(int page);

private:
    QTabWidget &m_tabs;
    Header m_header;
    UserPage &m_user;
    MessagePage &m_message;
};

} // namespace Quorvane
