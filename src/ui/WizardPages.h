#pragma once

#include <QWidget>

class QHeaderView;
class QListView;
class QTabWidget;

namespace Quorvane {

/**
 * Builds the six wizard pages into @p tabs, in tab order: "Welcome", "News Server", "News Groups",
 * "User Information", "Message", "Post Message". Every control gets the objectName its behaviour is
 * looked up by, and its caption or start text.
 */
void buildWizardPages(QTabWidget *tabs);

/**
 * The group list: the list view `lvgroup` (uniform rows, one selected row) under its one-column
 * header `lvgroupheader` ("Groups"), whose column width sets the width of the list's items. A list
 * view rather than a table: a table's row header costs time in proportion to the whole list for
 * every row removed at the top, and a posting run removes the first row at every step.
 */
QWidget *createGroupList(QWidget *parent);

} // namespace Quorvane
