#pragma once

class QHeaderView;

namespace Quorvane {

class SettingsStore;

/**
 * @short Keeps the group list's one column ("Groups") between runs: its position and its width.
 *
 * The position is stored 1-based, the width in 1/1440 inch (it may carry a fraction), both in the
 * settings section "Settings" under the column's number. A stored value the list cannot take
 * leaves the column as it is (a width: the list's own width).
 */
class GroupColumnLayout
{
public:
    GroupColumnLayout(QHeaderView &header, SettingsStore &store);

    void restore();
    void store();

private:
    double unitsPerPixel() const;

    QHeaderView &m_header;
    SettingsStore &m_store;
};

} // namespace Quorvane
