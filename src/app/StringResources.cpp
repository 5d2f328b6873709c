#include "StringResources.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

QString rawText(StringResource id)
{
    switch (id) {
    case StringResource::DownloadNotice:
        return u"Downloading the list of newsgroups available on the server.{crlf}"
               u"This only needs to be done once, and it may take a few{crlf}"
               u"minutes if you have a slow connection.{crlf}"_s;
    case StringResource::FormatExplanation:
        return u"You can either:{crlf}"
               u"{crlf}"
               u"Download full Newsgroup list.{crlf}"
               u"Download Moderated Groups only.{crlf}"
               u"Download all Groups \"Excluding Moderated\"{crlf}"_s;
    }
    return {};
}

} // namespace

QString stringResource(StringResource id)
{
    return rawText(id).replace(u"{crlf}"_s, u"\r\n"_s);
}

} // namespace Quorvane
