/*
 * Supplies the program's fixed multi-line texts. Each text is looked up through Qt's translation
 * under the "StringResources" context, and its {crlf} markers are then turned into CR LF.
 */
#include "StringResources.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// The markers stay inside the translatable source, so the translation lookup key contains {crlf}
// rather than CR LF. An id with no case falls through to an empty string.
QString rawText(StringResource id)
{
    switch (id) {
    case StringResource::DownloadNotice:
        return QCoreApplication::translate("StringResources",
                                           "Downloading the list of newsgroups available on the server.{crlf}"
                                           "This only needs to be done once, and it may take a few{crlf}"
                                           "minutes if you have a slow connection.{crlf}");
    case StringResource::FormatExplanation:
        return QCoreApplication::translate("StringResources", "You can either:{crlf}"
                                                              "{crlf}"
                                                              "Download full Newsgroup list.{crlf}"
                                                              "Download Moderated Groups only.{crlf}"
                                                              "Download all Groups \"Excluding Moderated\"{crlf}");
    }
    return {};
}

} // namespace

QString stringResource(StringResource id)
{
    // The replacement runs after translate(), so a translated text gets CR LF wherever its
    // translation keeps the marker.
    return rawText(id).replace(u"{crlf}"_s, u"\r\n"_s);
}

} // namespace Quorvane
