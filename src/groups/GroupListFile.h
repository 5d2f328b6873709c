#pragma once

#include "GroupNames.h"
#include "app/Result.h"

#include <QString>

#include <utility>

namespace Quorvane {

/** What reading a group list file gave: the items read, and whether the whole file was read. */
struct GroupListReadResult
{
    GroupNames names;
    bool complete = false; ///< false: the file could not be opened or read, or a quote was not closed
};

/** What cutListItem() found at a place in group list file content. */
struct ListItemCut
{
    enum class Kind {
        Item,     ///< a name: [begin, begin + size)
        Empty,    ///< an item that adds no group
        More,     ///< the content ends inside the item: more is needed to cut it
        Unclosed, ///< a quote that is never closed (at the end of the content)
    };
    Kind kind = Kind::Empty;
    qsizetype begin = 0;
    qsizetype size = 0;
    qsizetype next = 0; ///< where the next item begins (Item and Empty)
};

/**
 * Cuts the item that begins at @p from in @p data by the rules of GroupListParser. Unless @p atEnd
 * (nothing follows @p data), an item whose end is not yet in sight is More: a line end right at the
 * end of @p data may be the CR of a CR LF.
 */
ListItemCut cutListItem(QByteArrayView data, qsizetype from, bool atEnd);

/**
 * @short Reads the items of group list file content, a part at a time.
 *
 * An item ends at a comma or at a line end (CR LF, lone CR or lone LF). Blanks in front of an item
 * are skipped. An item that begins with a double quote runs to the next double quote (commas and
 * line ends included) and is taken without the quotes; anything between the closing quote and the
 * next comma or line end is ignored. Blanks inside an unquoted item, trailing ones included, belong to
 * it. Text is kept exactly as read. An empty item (an empty or blank line, nothing between two
 * commas, "") adds no group. A quote that is never closed ends the reading: the items before it are
 * kept and complete() is false.
 *
 * The content must outlive the parser. parse() goes on where the previous call stopped, so a long
 * list can be read over several turns of the event loop.
 */
class GroupListParser
{
public:
    explicit GroupListParser(QByteArrayView data);

    /** Reads items until about @p bytes more of the content are used or the end; true at the end. */
    bool parse(qsizetype bytes);
    /** False once a quote was found that is never closed. */
    bool complete() const { return m_complete; }
    /** The items read so far, in order; take them once parse() returned true. */
    GroupNames takeNames() { return std::move(m_names); }

private:
    QByteArrayView m_data;
    GroupNames m_names;
    qsizetype m_position = 0;
    bool m_complete = true;
};

/** The items of group list file content @p data, in order (GroupListParser, in one go). */
GroupNames parseGroupList(QByteArrayView data, bool *complete = nullptr);

/** Reads the group list file @p path with parseGroupList(), in one go. */
GroupListReadResult readGroupListFile(const QString &path);

/** How a name is written to a group list file so that reading gives it back unchanged. */
enum class ListItemForm {
    Plain,     ///< as it is
    Quoted,    ///< in double quotes: it holds a comma or a line end, or starts with a blank
    Impossible ///< it would need quotes but holds a double quote itself: it cannot be written
};

ListItemForm listItemForm(QByteArrayView name);

/** Why a list holding @p name (ListItemForm::Impossible) cannot be saved, in words for the user. */
QString unsavableNameText(QByteArrayView name);

/**
 * Writes @p names to @p path, each followed by CR LF, exactly under that name (no extension is
 * added), through AtomicFile so a failed write leaves an earlier file whole (a symbolic link there
 * is written at its target). A name is written in
 * double quotes where parseGroupList() would otherwise split or trim it (a comma, a line end, a
 * leading blank); a name that would need quotes but holds a double quote cannot be written, and
 * nothing is saved (the problem names it). A failed write's problem names the file and the reason.
 * In one go; GroupListFileWriter does the same a part at a time.
 */
Result<void> writeGroupListFile(const QString &path, const GroupNames &names);

} // namespace Quorvane
