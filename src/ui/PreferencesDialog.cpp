/*
 * Builds the preferences dialog: a plain-text explanation, one exclusive radio button per
 * group-list format, a column where the owner adds switches and text fields, and an OK button.
 * Each radio button is registered in the button group under the integer value of its format. That
 * id is how checkFormat() finds the option to select, and a click reaches choose() with its format
 * and caption. Switches and text fields write to their owner's storage while the dialog is open;
 * OK only accepts.
 */
#include "PreferencesDialog.h"

#include "UiFonts.h"
#include "app/StringResources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QVBoxLayout>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

PreferencesDialog::PreferencesDialog(FormatInForce &format, QLabel *formatLabel, QWidget *parent)
    : QDialog(parent)
    , m_format(format)
    , m_formatLabel(formatLabel)
{
    setObjectName(u"frmoptions"_s);
    setWindowTitle(tr("Preferences."));

    auto *layout = new QVBoxLayout(this);
    m_lblinfo = new QLabel(this);
    m_lblinfo->setObjectName(u"lblinfo"_s);
    m_lblinfo->setTextFormat(Qt::PlainText);
    m_lblinfo->setFont(verdanaFont());
    layout->addWidget(m_lblinfo);

    m_options = new QButtonGroup(this);
    m_options->setExclusive(true);
    // Left-aligned at their own width, so the whole visible option is what takes a click.
    layout->addWidget(addOption(u"optallgroups"_s, tr("All Groups"), GroupListFormat::AllGroups), 0, Qt::AlignLeft);
    layout->addWidget(addOption(u"optmoderated"_s, tr("Moderated Groups Only"), GroupListFormat::ModeratedOnly), 0,
                      Qt::AlignLeft);
    layout->addWidget(
        addOption(u"optexcludemoderated"_s, tr("Exclude Moderated Groups"), GroupListFormat::ExcludeModerated), 0,
        Qt::AlignLeft);
    // Holds the rows added later by addSwitchCheckBox() and addTextField(), between the options
    // and the stretch that keeps OK at the bottom.
    m_choices = new QVBoxLayout;
    layout->addLayout(m_choices);
    layout->addStretch(1);

    m_cmdsave = new QPushButton(tr("&OK"), this);
    m_cmdsave->setObjectName(u"cmdsave"_s);
    m_cmdsave->setDefault(true);
    connect(m_cmdsave, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdsave);
    layout->addLayout(buttons);

    // Set-up: explanation text, then the stored format decides the selected option.
    m_lblinfo->setText(stringResource(StringResource::FormatExplanation));
    // Runs after the options exist, since it looks them up by their format id.
    checkFormat();
}

QRadioButton *PreferencesDialog::addOption(const QString &objectName, const QString &caption, GroupListFormat format)
{
    auto *option = new QRadioButton(caption, this);
    option->setObjectName(objectName);
    option->setFont(verdanaFont());
    // The id is the format's integer value; checkFormat() relies on it to map the stored format
    // back to its button.
    m_options->addButton(option, int(format));
    // The caption is captured by value, so the format label later shows exactly this option's
    // text.
    connect(option, &QRadioButton::clicked, this, [this, format, caption] { choose(format, caption); });
    return option;
}

QCheckBox *PreferencesDialog::addSwitchCheckBox(Preferences &preferences, Preferences::Switch option,
                                                const QString &objectName, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(objectName);
    box->setFont(verdanaFont());
    // The value is set before toggled is connected, so filling the box does not write the
    // preference back; @p preferences is captured by reference and must outlive the dialog.
    box->setChecked(preferences.isOn(option));
    connect(box, &QCheckBox::toggled, this, [&preferences, option](bool on) { preferences.setOn(option, on); });
    m_choices->addWidget(box, 0, Qt::AlignLeft);
    return box;
}

QLineEdit *PreferencesDialog::addTextField(const QString &objectName, const QString &caption, const QString &value,
                                           const QString &note, std::function<QString(const QString &text)> problem,
                                           std::function<void(const QString &text)> store)
{
    auto *label = new QLabel(caption, this);
    label->setFont(verdanaFont());
    auto *field = new QLineEdit(value, this);
    field->setObjectName(objectName);
    field->setFont(verdanaFont());
    label->setBuddy(field);
    auto *hint = new QLabel(this);
    hint->setObjectName(objectName + u"note"_s);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setFont(verdanaFont());
    // A non-empty text from problem replaces the note; with no problem function, or an empty
    // result, the note shows.
    const auto showNote = [hint, note, problem = std::move(problem)](const QString &text) {
        const QString fault = problem ? problem(text) : QString();
        hint->setText(fault.isEmpty() ? note : fault);
    };
    // Shown once for the initial value, because textChanged fires only on later edits.
    showNote(value);
    connect(field, &QLineEdit::textChanged, hint, showNote);
    // Leaving the field and closing the dialog share what was stored last.
    const auto storeText = [field, stored = std::make_shared<QString>(value.trimmed()), store = std::move(store)] {
        const QString text = field->text().trimmed();
        if (text == *stored)
            return;
        *stored = text;
        store(text);
    };
    connect(field, &QLineEdit::editingFinished, this, storeText);
    connect(this, &QDialog::finished, this, storeText);
    m_choices->addWidget(label);
    m_choices->addWidget(field);
    m_choices->addWidget(hint);
    return field;
}

void PreferencesDialog::checkFormat()
{
    const std::optional<QString> labelText = m_format.checkFormat();
    // No text from the format in force leaves the label and every option as they are.
    if (!labelText)
        return;
    if (m_formatLabel)
        m_formatLabel->setText(*labelText);
    // button() gives null when no option has that id, and then no option is selected.
    if (QAbstractButton *option = m_options->button(int(m_format.format())))
        option->setChecked(true);
}

void PreferencesDialog::choose(GroupListFormat format, const QString &caption)
{
    // The format label shows the caption that was clicked, not a value read back from the format.
    m_format.choose(format);
    if (m_formatLabel)
        m_formatLabel->setText(caption);
}

} // namespace Quorvane
