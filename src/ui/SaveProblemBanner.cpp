/*
 * A hidden, selectable plain-text label that appears when a settings save fails and hides again on
 * the next successful save; report() counts a failure only when its message differs from the one
 * shown.
 */
#include "SaveProblemBanner.h"

#include "app/SettingsStore.h"

#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

SaveProblemBanner::SaveProblemBanner(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(u"lblSaveProblem"_s);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setMargin(4);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    hide();
}

void SaveProblemBanner::watch(SettingsStore &store)
{
    connect(&store, &SettingsStore::saveFailed, this,
            [this, &store](const QString &message) { report(message, store.fileName()); });
    connect(&store, &SettingsStore::saved, this, &SaveProblemBanner::clear);
}

void SaveProblemBanner::report(const QString &message, const QString &path)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    // When the folder's disk cannot be queried, the free-space sentence is left out.
    const QString space = disk.isValid()
                              ? tr(" Free space there: %1.").arg(QLocale().formattedDataSize(disk.bytesAvailable()))
                              : QString();
    if (message != m_message)
        ++m_reports;
    m_message = message;
    setText(tr("Not saved: %1%2").arg(message, space));
    show();
}

void SaveProblemBanner::clear()
{
    // Emptying the message makes the next failure count as new, even with the same text.
    m_message.clear();
    hide();
}

} // namespace Quorvane
