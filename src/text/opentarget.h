#pragma once
#include <QString>

// The form in which a link is handed to the desktop for opening. The link field itself
// is never changed; this works on a copy.
//  - a drive path ("C:\..."), an absolute path of this system ("/..."), a network path
//    ("\\server\share"), and "file:" and "ftp:" addresses go as they are;
//  - "www." in any case gets "http://" in front;
//  - an address beginning with "mailto:" or "http" (any case) goes as it is;
//  - anything else gets "http://" in front (a bare host name, say).
QString tidyLinkForOpening(const QString& link);
