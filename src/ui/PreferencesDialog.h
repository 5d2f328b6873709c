#pragma once

#include "groups/GroupListFormat.h"
#include "program/Preferences.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace Quorvane {

class SettingsStore;

/**
 * @short The preferences dialog: chooses which groups a download loads into the group list.
 *
 * On creation it shows the explanation text and runs checkFormat() of the format in force: when the
 * stored value is one of the three, the matching option is selected and the main window's format label
 * shows the stored value itself; otherwise no option is selected and the label keeps its text. Each
 * click on an option puts that format in force and stores it at once, and sets the format label to the
 * option's caption. OK and the window's close control close the dialog; the owner discards it.
 * Below the options the owner may add on/off choices (addSwitchCheckBox()), each stored at once.
 */
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    /** @p format must outlive the dialog; @p formatLabel is the main window's lbloptions (may be null). */
    PreferencesDialog(FormatInForce &format, QLabel *formatLabel, QWidget *parent = nullptr);

    /**
     * Adds a check box for the on/off option @p option of @p preferences (not owned): it shows the
     * option's value and stores each click at once.
     */
    QCheckBox *addSwitchCheckBox(Preferences &preferences, Preferences::Switch option, const QString &objectName,
                                 const QString &caption);

private:
    QRadioButton *addOption(const QString &objectName, const QString &caption, GroupListFormat format);
    void checkFormat();
    void choose(GroupListFormat format, const QString &caption);

    FormatInForce &m_format;
    QPointer<QLabel> m_formatLabel;
    QLabel *m_lblinfo = nullptr;
    QButtonGroup *m_options = nullptr;
    QVBoxLayout *m_choices = nullptr;
    QPushButton *m_cmdsave = nullptr;
};

} // namespace Quorvane
