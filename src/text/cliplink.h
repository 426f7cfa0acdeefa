#pragma once
#include <QString>
#include <optional>

// The link the clipboard watcher takes from a clipboard text, or nothing when the text
// does not look like a web, FTP or e-mail address.
//
// Only the text's first line counts (up to its first CR or LF): a list file holds one
// line per field, and an address copied with a line break after it is still captured.
// That line is taken when it begins with "http://", "www" or "ftp:/" (letter case
// counts) or holds an "@" anywhere; with an "@" it gets "mailto:" in front unless it
// already begins with it.
std::optional<QString> clipboardLink(const QString& clipboardText);
