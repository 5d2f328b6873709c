#pragma once

#include "groups/GroupListFormat.h"
#include "program/Preferences.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace Quorvane {

/**
 * @short The preferences dialog: chooses which groups a download loads into the group list.
 *
 * On creation it shows the explanation text and runs checkFormat() of the format in force: when the
 * stored value is one of the three, the matching option is selected and the main window's format label
 * shows the stored value itself; otherwise no option is selected and the label keeps its text. Each
 * click on an option puts that format in force and stores it at once, and sets the format label to the
 * option's caption. OK and the window's close control close the dialog; the owner discards it.
 * Below the options the owner may add on/off choices (addSwitchCheckBox()), each stored at once, and
 * text fields (addTextField()).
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

    /**
     * Adds a text field showing @p value under the label @p caption (its access key marked with "&"):
     * the trimmed text goes to @p store when the field is left, Enter is pressed or the dialog closes,
     * if it changed. Under it a note shows what @p problem says of the text as typed, or @p note
     * when it says nothing.
     */
    QLineEdit *addTextField(const QString &objectName, const QString &caption, const QString &value,
                            const QString &note, std::function<QString(const QString &text)> problem,
                            std::function<void(const QString &text)> store);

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
