#pragma once

#include <QString>

namespace Quorvane {

/** The program's fixed multi-line texts. */
enum class StringResource {
    DownloadNotice = 101,    ///< shown by the download notice
    FormatExplanation = 102, ///< shown by the preferences dialog
};

/** The text of @p id with every line-end marker replaced by CR LF; each line ends with CR LF. */
QString stringResource(StringResource id);

} // namespace Quorvane
