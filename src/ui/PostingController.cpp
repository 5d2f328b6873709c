#include "PostingController.h"

#include "NamedControl.h"

#include "ConnectionController.h"
#include "MessageBoxes.h"
#include "posting/GroupListQueue.h"
#include "posting/PostingRun.h"
#include "posting/QtPostingTimer.h"
#include "posting/SessionArticleSender.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr int NewsGroupsPage = 2;
constexpr int PostMessagePage = 5;

} // namespace

PostingController::PostingController(QWidget *window, ConnectionController &connection, GroupListModel *groups,
                                     const QString &reportPath, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_connection(connection)
    , m_post(namedControl<QPushButton>(window, u"cmdpost"_s))
    , m_from(namedControl<QLineEdit>(window, u"txtfrom"_s))
    , m_email(namedControl<QLineEdit>(window, u"txtemail"_s))
    , m_subject(namedControl<QLineEdit>(window, u"txtsubject"_s))
    , m_body(namedControl<QPlainTextEdit>(window, u"txtbody"_s))
    , m_slider(namedControl<QSlider>(window, u"sliderpost"_s))
    , m_progress(namedControl<QLabel>(window, u"Label2"_s))
    , m_pages(namedControl<QTabWidget>(window, u"tabwizard"_s))
    , m_report(reportPath)
    , m_sender(new SessionArticleSender(connection.session(), this))
    , m_queue(std::make_unique<GroupListQueue>(groups))
    , m_ownTimer(new QtPostingTimer(this))
{
    m_ownTimer->setObjectName(u"Timer3"_s);
    buildRun(m_ownTimer);
    connect(m_post, &QPushButton::clicked, this, &PostingController::post);
    // Every end of the connection ends the run: the groups not posted stay in the list.
    connect(&m_connection, &ConnectionController::connectionReset, this, [this] {
        m_run->stop();
        if (m_window)
            m_window->unsetCursor();
    });
}

PostingController::~PostingController()
{
    delete m_run; // before the queue it works on
}

void PostingController::buildRun(PostingTimer *timer)
{
    delete m_run;
    m_run = new PostingRun(m_sender, m_queue.get(), timer, &m_report, this);
    m_run->setInputsSource([this] { return inputs(); });
    m_run->setIntervalSource([this] { return m_slider->value(); });
    connect(m_run, &PostingRun::progressText, m_progress, &QLabel::setText);
    connect(m_run, &PostingRun::busyChanged, this, &PostingController::onBusyChanged);
    connect(m_run, &PostingRun::completed, this, &PostingController::onCompleted);
    connect(m_run, &PostingRun::recordWriteFailed, this, &PostingController::onRecordWriteFailed);
}

bool PostingController::setPostingTimer(PostingTimer *timer)
{
    if (m_run->isRunning())
        return false;
    m_ownTimer->stop();
    buildRun(timer ? timer : m_ownTimer);
    return true;
}

void PostingController::setOpener(OpenAction::Opener opener)
{
    m_open = OpenAction(std::move(opener));
}

PostInputs PostingController::inputs() const
{
    return PostInputs{m_from->text(), m_email->text(), m_subject->text(), m_body->toPlainText()};
}

void PostingController::post()
{
    if (!postInputsComplete(inputs(), m_queue->count())) {
        showMessage(m_window, QMessageBox::Information, {}, missingInformationText(), QMessageBox::Ok,
                    [this](QMessageBox::StandardButton) { m_pages->setCurrentIndex(PostMessagePage); });
        return;
    }
    m_pages->setCurrentIndex(NewsGroupsPage);
    m_run->start();
}

void PostingController::openReport()
{
    m_open.openFile(m_report.path());
}

void PostingController::onBusyChanged(bool busy)
{
    if (!m_window)
        return;
    if (busy)
        m_window->setCursor(Qt::WaitCursor);
    else
        m_window->unsetCursor();
}

void PostingController::onCompleted()
{
    showMessage(m_window, QMessageBox::Information, {}, u"(Operation Complete, Review Report ? )"_s,
                QMessageBox::Ok | QMessageBox::Cancel, [this](QMessageBox::StandardButton answer) {
                    if (answer == QMessageBox::Ok)
                        openReport();
                });
}

void PostingController::onRecordWriteFailed(const QString &error)
{
    // The run goes on: only the record is lost. Said once per run.
    showMessage(m_window, QMessageBox::Information, {},
                u"The report file could not be written: %1\n%2\nThe posting goes on; its records are lost."_s.arg(
                    m_report.path(), error));
}

} // namespace Quorvane
