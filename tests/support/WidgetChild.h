#pragma once

#include <QObject>
#include <QString>

namespace QuorvaneTest {

/**
 * The child of @p parent with the objectName @p name and the type T. A missing one ends the test at
 * once with its name, instead of a crash on the null pointer further on.
 */
template <class T> T *child(const QObject &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        qFatal("no child %s of type %s", qPrintable(name), T::staticMetaObject.className());
    return found;
}

} // namespace QuorvaneTest
