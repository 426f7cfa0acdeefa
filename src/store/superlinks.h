#pragma once
#include "store/fileops.h"

#include <QByteArrayView>
#include <QString>

// The superlink file: pairs of lines, a keyword and then the link it stands for, in
// Windows-1252. Keywords are compared with a typed text as whole lines, exactly and
// with letter case; pairs are searched from the top and the first match wins. The user
// edits the file in the desktop's editor, which ends lines in LF alone: a line ends at
// CR LF, at a lone CR and at a lone LF.
namespace store {

// Is typed a keyword of the file? Every keyword line counts, also a last keyword
// whose link line is missing. An empty text never matches.
bool superlinkMatches(QByteArrayView fileData, const QString& typed);

// Looks keyword up: the first pair whose keyword equals it gives link and sets found.
// found is false when the file ends without a match. Reaching a keyword without its
// link line before a match is Error::pastEndOfFile(), even when that keyword is the
// one looked for: the pair is incomplete.
Error findSuperlink(QByteArrayView fileData, const QString& keyword, QString& link, bool& found);

} // namespace store
