#pragma once

#include <QString>
#include <QWidget>

namespace Quorvane {

/**
 * The control named @p name below @p root. Controllers find the main window's controls by their
 * names; a missing one is a programming error and stops the program at once with its name, rather
 * than failing later at a null pointer.
 */
template <class T> T *namedControl(QWidget *root, const QString &name)
{
    T *control = root->findChild<T *>(name);
    if (!control)
        qFatal("The window has no control named %s of the expected kind", qPrintable(name));
    return control;
}

} // namespace Quorvane
