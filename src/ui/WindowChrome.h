#pragma once

#include "platform/OpenAction.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMainWindow;
class QWidget;

namespace Quorvane {

class GroupListController;
class GroupsPage;
class ManualWindow;
class PostingController;
class SavedPostingController;
class ProgramCore;

/**
 * @short The window's frame around the pages: the header band (title, instruction and icon) and the
 * menus with what they open (the report, the preferences, the manual, About).
 *
 * Menus: File (Open List…, Save List…, Exit with Ctrl+Q), Edit (Undo with Ctrl+Z, Delete, Filter
 * Groups…), Options (Preferences with F6, Ask Before a Run Starts), Report (Open Report, Past Runs…)
 * and Help (Manual with F1, About).
 * The manual opens in a window of the program (ManualWindow), so it shows whatever the desktop has.
 */
class WindowChrome : public QObject
{
    Q_OBJECT

public:
    explicit WindowChrome(QMainWindow &window);

    /** The header band, a child of the window; its labels are title() and instruction(). */
    QWidget *buildHeaderBand();
    QLabel &title() const { return *m_title; }
    QLabel &instruction() const { return *m_instruction; }

    /** The menu bar's menus; Exit closes the window. The report and the preferences need setPosting(). */
    void buildMenus(ProgramCore &program, GroupsPage &groups);
    void setPosting(PostingController &posting) { m_posting = &posting; }
    /** What "Save Posting…" and "Open Posting…" in the File menu use; Open is greyed while a run goes on. */
    void setSavedPostings(SavedPostingController &postings);
    /** Puts the group list's Undo at the top of the Edit menu. */
    void setGroupList(GroupListController &groups);
    /** The desktop's "open" action for the manual window's browser button (tests pass their own). */
    void setOpener(OpenAction open) { m_open = std::move(open); }
    /** The manual F1 opens (the installed one unless a test sets another). */
    void setManualFile(const QString &path) { m_manualFile = path; }
    /** The manual window while it is open (null otherwise). */
    ManualWindow *manualWindow() const { return m_manual; }
    /** What "Past Runs…" in the Report menu opens. */
    void setPastRunsOpener(std::function<void()> open) { m_openPastRuns = std::move(open); }

private:
    void openManual();
    void openReport();
    void openPreferences();
    void openAbout();

    QMainWindow &m_window;
    QLabel *m_title = nullptr;
    QLabel *m_instruction = nullptr;
    ProgramCore *m_program = nullptr;
    GroupsPage *m_groups = nullptr;
    PostingController *m_posting = nullptr;
    std::function<void()> m_openPastRuns;
    SavedPostingController *m_savedPostings = nullptr;
    QAction *m_openPosting = nullptr;
    OpenAction m_open;
    QMenu *m_edit = nullptr;
    QAction *m_askBeforeRun = nullptr;
    QPointer<ManualWindow> m_manual;
    QString m_manualFile;
};

} // namespace Quorvane
