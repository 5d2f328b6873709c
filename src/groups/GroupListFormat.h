#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace Quorvane {

class SettingsStore;

/** Which groups of a downloaded list are loaded into the group list. */
enum class GroupListFormat {
    None,             ///< no format in force: a download loads no list
    AllGroups,        ///< "AllGroups"
    ExcludeModerated, ///< "ExcludeModerated": only groups with posting status "y"
    ModeratedOnly,    ///< "ModeratedOnly": only groups with posting status "m"
};

/** The stored value of @p format ("AllGroups", ...); empty for None. */
QString storedFormatValue(GroupListFormat format);
/** The format a stored value names, compared exactly; None for any other text. */
GroupListFormat formatFromStoredValue(const QString &value);

/**
 * @short The group list format in force, held from start-up to exit.
 *
 * checkFormat() reads "options"/"Format" and, when it holds one of the three values exactly, puts
 * that format in force and returns the value for the format label; any other value puts no format in
 * force and returns nothing (the label keeps its text). choose() is what the preferences dialog does
 * on a click: the format is put in force and stored at once.
 */
class FormatInForce : public QObject
{
    Q_OBJECT

public:
    explicit FormatInForce(SettingsStore &store, QObject *parent = nullptr);

    GroupListFormat format() const { return m_format; }

    /** Returns the label text to show, or nothing when no format is in force. */
    std::optional<QString> checkFormat();
    void choose(GroupListFormat format);

signals:
    void formatChanged(Quorvane::GroupListFormat format);

private:
    void setFormat(GroupListFormat format);

    SettingsStore &m_store;
    GroupListFormat m_format = GroupListFormat::None;
};

} // namespace Quorvane
