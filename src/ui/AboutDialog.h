#pragma once

#include "platform/OpenAction.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace Quorvane {

class LinkLabel;

/**
 * @short The about dialog: title, version, description, the product's web address and a button that
 * starts the system information tool.
 *
 * A click on the address hands it to the "open" action and the dialog stays open; the result is not
 * looked at. "&System Info..." runs the system information start; when it reports failure the user
 * gets the one message "System Information Is Unavailable At This Time". OK, Enter and Escape close
 * the dialog.
 */
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    /** Finds and starts the system information tool; false when it is unavailable. */
    using SystemInfoStart = std::function<bool()>;

    /** The desktop's "open" action and the system's information tool lookups. */
    explicit AboutDialog(QWidget *parent = nullptr);
    AboutDialog(OpenAction openAction, SystemInfoStart startSystemInfo, QWidget *parent = nullptr);

    /** The message shown when no system information tool can be started. */
    static QString unavailableMessage();

    /** Starts the system information tool, or tells the user it is unavailable. */
    void startSysInfo();

private:
    void openWebAddress();

    OpenAction m_openAction;
    SystemInfoStart m_startSystemInfo;
    QLabel *m_picIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblDescription = nullptr;
    LinkLabel *m_label1 = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdSysInfo = nullptr;
};

} // namespace Quorvane
