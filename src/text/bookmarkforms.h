#pragma once
#include <QString>

// The forms that links and titles of browsers' bookmarks take on their way into a list
// file, and the form of a list's link that a browser reads as an address.
namespace bookmarks {

// The scheme of an address in lower case, or an empty text when it has none.
QString schemeOf(const QString& address);
// Browsers drop tabs and line breaks anywhere in an address, and spaces and control
// characters at its ends.
QString cleanAddress(const QString& href);
// A title that a tool wrapped over lines reads as HTML shows it; any other is kept as
// it is, spaces included.
QString cleanTitle(const QString& title);

// A link the list file can hold: unchanged when every character is in Windows-1252;
// otherwise non-ASCII characters percent-encoded (UTF-8), the host in ASCII form.
QString encodableLink(const QString& link);
// A title the list file can hold: characters outside Windows-1252 replaced by their
// nearest letters or "?".
QString encodableTitle(const QString& title);

// The form of a link that a browser reads as an address: addresses with a scheme as
// they are, "www." and bare host names with "http://" in front (as the link opens),
// paths of files and folders as "file:" addresses.
QString addressForBrowser(const QString& link);

} // namespace bookmarks
