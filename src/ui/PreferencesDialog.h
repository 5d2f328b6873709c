#pragma once

#include "groups/GroupListFormat.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Quorvane {

/**
 * @short The preferences dialog: chooses which groups a download loads into the group list.
 *
 * On creation it shows the explanation text and runs checkFormat() of the format in force: when the
 * stored value is one of the three, the matching option is selected and the main window's format label
 * shows the stored value itself; otherwise no option is selected and the label keeps its text. Each
 * click on an option puts that format in force and stores it at once, and sets the format label to the
 * option's caption. OK and the window's close control close the dialog; the owner discards it.
 */
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    /** @p format must outlive the dialog; @p formatLabel is the main window's lbloptions (may be null). */
    PreferencesDialog(FormatInForce &format, QLabel *formatLabel, QWidget *parent = nullptr);

    /** Ticks "Ask before a run starts" (chkaskbeforerun) without reporting it. */
    void setAskBeforeRun(bool ask);

signals:
    /** The user ticked or cleared "Ask before a run starts". */
    void askBeforeRunToggled(bool ask);

private:
    QRadioButton *addOption(const QString &objectName, const QString &caption, GroupListFormat format);
    void checkFormat();
    void choose(GroupListFormat format, const QString &caption);

    FormatInForce &m_format;
    QPointer<QLabel> m_formatLabel;
    QLabel *m_lblinfo = nullptr;
    QButtonGroup *m_options = nullptr;
    QPushButton *m_cmdsave = nullptr;
    QCheckBox *m_askBeforeRun = nullptr;
};

} // namespace Quorvane
