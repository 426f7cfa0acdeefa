#pragma once
#include "model/folderlinks.h"
#include "text/linkstate.h"

#include <QList>
#include <QStringList>
#include <utility>

// What a link check of a folder does with each of its pairs: web links are asked over
// the network, local paths are looked up on disk at once, every other link (mailto:,
// ftp:, paths of another system) is counted as not checked.
struct LinkCheckPlan {
    QList<FolderEntry> entries;
    // The entries to ask over the network (their indexes) and the addresses to ask.
    QList<qsizetype> web;
    QStringList addresses;
    // The local paths with what the disk said.
    QList<std::pair<qsizetype, LinkState>> paths;
    int notChecked = 0;

    static LinkCheckPlan make(QList<FolderEntry> entries);
};
