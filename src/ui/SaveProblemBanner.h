#pragma once

#include <QLabel>

namespace Quorvane {

class SettingsStore;

/**
 * @short A line above the pages that says a setting could not be saved: no dialog, no focus taken.
 *
 * watch() shows each failed save of a settings store: the file, the reason and the free space on its
 * disk. The same failure again (every keystroke while the disk is full) changes nothing on screen but
 * the free space; a different failure replaces the text, and the next save that succeeds hides the
 * line. Hidden until something fails.
 */
class SaveProblemBanner : public QLabel
{
    Q_OBJECT

public:
    explicit SaveProblemBanner(QWidget *parent = nullptr);

    /** Shows the failed saves of @p store here, and hides the line once a save succeeds. */
    void watch(SettingsStore &store);

    /** Shows @p message (a file and a reason) with the free space of the folder of @p path. */
    void report(const QString &message, const QString &path);
    /** The situation is over: the line goes. */
    void clear();
    /** How often the text changed to a new failure since the start (for tests). */
    int reportCount() const { return m_reports; }

private:
    QString m_message;
    int m_reports = 0;
};

} // namespace Quorvane
