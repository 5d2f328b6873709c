/*
 * Carries the group column's position and width between the header view and SettingsStore.
 * restore() reads both settings and applies them to the header's one logical section. store()
 * writes them back. Widths are converted between pixels and 1/1440 inch using the header's logical
 * DPI.
 */
#include "GroupColumnLayout.h"

#include "app/SettingsStore.h"

#include <QHeaderView>

namespace Quorvane {

namespace {

constexpr int kGroupColumn = 1;          // the group list's one column, "Groups", by its 1-based index
constexpr int kDefaultColumnWidth = 330; // the list's own width
constexpr double kUnitsPerInch = 1440.0; // the stored width's unit: 1/1440 inch
// The header's 0-based logical index of the same column.
constexpr int kLogical = kGroupColumn - 1;

QString columnIndex()
{
    return QString::number(kGroupColumn);
}

} // namespace

GroupColumnLayout::GroupColumnLayout(QHeaderView &header, SettingsStore &store)
    : m_header(header)
    , m_store(store)
{
}

// At 96 DPI this gives 1440 / 96 = 15 units per pixel, so a stored 4950 restores as 330 pixels.
double GroupColumnLayout::unitsPerPixel() const
{
    return kUnitsPerInch / m_header.logicalDpiX();
}

void GroupColumnLayout::restore()
{
    bool ok = false;
    const int position = m_store.get(settingAddress(Setting::ColumnPosition, columnIndex())).toInt(&ok);
    // The stored position is 1-based and must lie within the header's section count. moveSection()
    // takes visual indices, hence visualIndex() for the column's current place.
    if (ok && position >= 1 && position <= m_header.count())
        m_header.moveSection(m_header.visualIndex(kLogical), position - 1);
    const double stored = m_store.get(settingAddress(Setting::ColumnWidth, columnIndex())).toDouble(&ok);
    const int pixels = ok ? qRound(stored / unitsPerPixel()) : 0;
    // A missing or non-numeric value, or a width outside 1..10000 pixels after conversion, falls
    // back to 330.
    m_header.resizeSection(kLogical, ok && pixels > 0 && pixels <= 10000 ? pixels : kDefaultColumnWidth);
}

void GroupColumnLayout::store()
{
    m_store.save(settingAddress(Setting::ColumnPosition, columnIndex()),
                 QString::number(m_header.visualIndex(kLogical) + 1));
    m_store.save(settingAddress(Setting::ColumnWidth, columnIndex()),
                 QString::number(m_header.sectionSize(kLogical) * unitsPerPixel(), 'g', 10));
}

} // namespace Quorvane
