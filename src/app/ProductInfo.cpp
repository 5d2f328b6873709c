/*
 * Supplies the fixed product texts: the title, the web address and the translated description. The
 * version title is the title, a blank, and the build's major and minor numbers.
 */
#include "ProductInfo.h"

#include "version.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Product {

QString applicationTitle()
{
    return u"Quorvane"_s;
}

QString webAddress()
{
    return u"https://quorvane.example.org"_s;
}

QString commentText()
{
    return applicationTitle() + u' ';
}

QString fileDescription()
{
    return QCoreApplication::translate(
        "ProductInfo",
        "Post a single message to multiple Newsgroups. A report is generated to show  success / failed posts.");
}

QString versionTitle()
{
    // With major 1 and minor 1 this gives "Quorvane 1.1", since commentText() already ends in the
    // blank.
    return commentText() + QString::number(Version::major) + u'.' + QString::number(Version::minor);
}

} // namespace Quorvane::Product
