#include "DownloadNotice.h"

#include "app/StringResources.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr int RefreshMs = 100;

} // namespace

DownloadNotice::DownloadNotice(const QString &serverName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_info(new QLabel(this))
    , m_count(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_cancel(new QPushButton(tr("&Cancel"), this))
{
    setObjectName(u"Form2"_s);
    setWindowTitle(tr("Downloading Groups from %1").arg(serverName));

    m_info->setObjectName(u"lblinfo"_s);
    // The text's CR LF line ends are shown as plain line breaks, and only those: the label is as
    // wide and as tall as its lines need in the font in use.
    m_info->setTextFormat(Qt::PlainText);
    m_info->setText(stringResource(StringResource::DownloadNotice));
    m_count->setObjectName(u"Label1"_s);
    m_progress->setObjectName(u"prgdownload"_s);
    m_progress->setRange(0, 0); // how long the list is cannot be known: the bar just moves
    m_progress->setTextVisible(false);
    m_cancel->setObjectName(u"cmdcancel"_s);
    m_cancel->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_info);
    layout->addWidget(m_count);
    layout->addWidget(m_progress);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &DownloadNotice::cancelRequested);
    m_refresh.setInterval(RefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &DownloadNotice::refreshCount);
    m_refresh.start();
}

QString DownloadNotice::countText(qint64 lines)
{
    return tr(" Found... %1 Newsgroups").arg(lines);
}

void DownloadNotice::setCount(qint64 lines)
{
    m_lines = lines;
}

void DownloadNotice::refreshCount()
{
    if (m_lines == m_shown)
        return;
    m_shown = m_lines;
    m_count->setText(countText(m_shown));
}

void DownloadNotice::reject()
{
    emit cancelRequested();
}

} // namespace Quorvane
