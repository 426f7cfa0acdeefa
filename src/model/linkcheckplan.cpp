/*
 * Sorts a folder's links by kind, looking local paths up on disk during the call and leaving web
 * links for the network.
 */
#include "model/linkcheckplan.h"

#include "store/fileops.h"
#include "text/pagekey.h"

LinkCheckPlan LinkCheckPlan::make(QList<FolderEntry> entries)
{
    LinkCheckPlan plan;
    plan.entries = std::move(entries);
    for (qsizetype i = 0; i < plan.entries.size(); ++i) {
        const QString& link = plan.entries[i].entry.link;
        switch (pagekey::kindOf(link)) {
        case pagekey::Kind::Web:
            // Both lists grow together: addresses[k] belongs to entries[web[k]], so an answer
            // finds its entry by position.
            plan.web.append(i);
            plan.addresses.append(pagekey::webAddress(link));
            break;
        case pagekey::Kind::Path: {
            const QString path = pagekey::localPath(link);
            const bool there = !path.isEmpty() && store::exists(path);
            plan.paths.append({i, there ? LinkState::PathExists : LinkState::PathMissing});
            break;
        }
        case pagekey::Kind::Other:
            ++plan.notChecked;
            break;
        }
    }
    return plan;
}
