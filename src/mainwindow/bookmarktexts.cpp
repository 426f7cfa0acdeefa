/*
 * Puts together the Swedish result texts for a bookmark import and export from counts handed in by
 * the caller, and keeps no state.
 */
#include "mainwindow/bookmarktexts.h"

namespace bookmarktexts {

QString importSummary(int entries, int lists, const bookmarks::ImportPlan& plan)
{
    using bookmarks::SkipReason;
    // The words hold Swedish letters as UTF-8 bytes, which is why they go through fromUtf8 below.
    static const std::pair<SkipReason, const char*> reasons[] = {
        {SkipReason::Bookmarklet, "bokmärkesprogram (javascript:)"},
        {SkipReason::OtherAddress, "webbläsarens egna adresser (about:, place:, chrome: ...)"},
        {SkipReason::NoAddress, "utan fullständig adress"},
        {SkipReason::AlreadyInList, "länken fanns redan i listan"},
        {SkipReason::CutOff, "avbrutet där filen tar slut"},
    };
    QString text = QStringLiteral("Bokmärkena är inlästa!\r\n\r\nTillagda länkar: %1\r\nNya listor: %2\r\n"
                                  "Överhoppade bokmärken: %3")
                       .arg(entries)
                       .arg(lists)
                       .arg(plan.skippedTotal());
    // Lines follow the table's order, and a count of 0 gives none: 3 bookmarklets and 2 cut off
    // add two lines.
    for (const auto& [reason, words] : reasons)
        if (const int n = plan.skipped[size_t(reason)])
            text += QStringLiteral("\r\n - %1: %2").arg(QString::fromUtf8(words)).arg(n);
    return text;
}

QString exportSummary(int lists, int entries)
{
    return QStringLiteral("Listorna är exporterade!\r\n\r\nListor: %1\r\nLänkar: %2").arg(lists).arg(entries);
}

} // namespace bookmarktexts
