#pragma once

#include <QWidget>

class QTabWidget;

namespace Quorvane {

/**
 * Builds the six wizard pages into @p tabs, in tab order: "Welcome", "News Server", "News Groups",
 * "User Information", "Message", "Post Message". Every control gets the objectName its behaviour is
 * looked up by, and its caption or start text.
 */
void buildWizardPages(QTabWidget *tabs);

} // namespace Quorvane
