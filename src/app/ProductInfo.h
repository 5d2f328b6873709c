#pragma once

#include <QString>

namespace Quorvane {

/** The application title: window title, message box caption, and the name settings live under. */
inline QString applicationTitle()
{
    return QStringLiteral("Quorvane");
}

/** The product's web address, shown on the Welcome page and opened from the about dialog. */
inline QString webAddress()
{
    return QStringLiteral("https://quorvane.example.org/");
}

} // namespace Quorvane
