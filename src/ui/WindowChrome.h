#pragma once

#include <QObject>

#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QWidget;

namespace Quorvane {

class GroupsPage;
class PostingController;
class SavedPostingController;
class ProgramCore;

/**
 * @short The window's frame around the pages: the header band (title, instruction and icon) and the
 * menus with what they open (the report, the preferences, the manual, About).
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
};

} // namespace Quorvane
