#pragma once

#include <QString>

namespace kz {

// The manual page kazumiru-cli(1) in roff, made from the same table of
// commands and options that --help shows, so the two never disagree.
QString cliManPage(const QString &version);

// A text as roff shows it literally: backslashes escaped, and a line that
// would start with a control character ('.' or '\'') protected.
QString roffText(const QString &text);

} // namespace kz
