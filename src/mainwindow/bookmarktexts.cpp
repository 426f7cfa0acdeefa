/*
 * Turns the finished results of bookmark imports and exports into the Swedish texts shown to the
 * user; nothing is displayed or changed here. The text of a browser import starts as the text of a
 * file import, whose opening sentence may be replaced and to which lines about keywords may be
 * added. No state is kept between calls, so only the counts passed in need to be final.
 */
#include "mainwindow/bookmarktexts.h"
#include "messages/errorforms.h"

namespace bookmarktexts {

QString importSummary(int entries, int lists, const bookmarks::ImportPlan& plan)
{
    using bookmarks::SkipReason;
    // The rows give the order of the lines in the message, whatever the order of the enum; a
    // reason without a row gets no line of its own.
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
    // The enum value is the index into the plan's counters, and a count of 0 gives no line. With 3
    // bookmarklets and 2 duplicates skipped, exactly two lines follow the total.
    for (const auto& [reason, words] : reasons)
        if (const int n = plan.skipped[size_t(reason)])
            text += QStringLiteral("\r\n - %1: %2").arg(QString::fromUtf8(words)).arg(n);
    return text;
}

QString browserImportSummary(const bookmarks::BrowserImportOutcome& o)
{
    QString text = importSummary(o.import.entriesAdded, o.import.listsAdded, o.import.plan);
    // The search is for the exact sentence importSummary begins with. Reworded there but not here,
    // it would no longer be found, and a cancelled import would read as a completed one.
    if (o.status == bookmarks::BrowserImportOutcome::Status::Cancelled)
        text.replace(QStringLiteral("Bokmärkena är inlästa!"),
                     QStringLiteral("Importen avbröts! Listorna som redan var skrivna finns kvar."));
    // A source without keywords (most bookmark files) gets no lines about them.
    const bool anyKeyword =
        !o.keywords.taken.isEmpty() || !o.keywords.kept.isEmpty() || o.keywords.skipped > 0;
    // A reading error alone is enough to go on, even when no keyword was found.
    if (!o.keywordsAsked || (!anyKeyword && o.read.keywordsDetail.isEmpty()))
        return text;
    if (!o.read.keywordsDetail.isEmpty())
        text += QStringLiteral("\r\n\r\nWebbläsarens nyckelord gick inte att läsa: ") + o.read.keywordsDetail;
    text += QStringLiteral("\r\n\r\nNya superlänkar: %1").arg(o.keywordsAdded);
    if (o.keywordsError.failed())
        text += QStringLiteral("\r\nSuperlänkfilen kunde inte skrivas: ") + messages::shortErrorText(o.keywordsError);
    if (!o.keywords.kept.isEmpty()) {
        // The first few by name: a box naming a thousand would not fit on the screen.
        constexpr qsizetype kNamed = 10;
        QStringList named = o.keywords.kept.mid(0, kNamed);
        // With 12 kept keywords, ten names and "..." follow the number 12; with exactly 10, all
        // are named.
        if (o.keywords.kept.size() > kNamed)
            named << QStringLiteral("...");
        // The names are filled in last, so a "%1" inside a keyword is not taken for a place to
        // fill.
        text += QStringLiteral("\r\nNyckelord som redan fanns som superlänk och behåller sin länk: %1 (%2)")
                    .arg(o.keywords.kept.size())
                    .arg(named.join(QStringLiteral(", ")));
    }
    if (o.keywords.skipped > 0)
        text += QStringLiteral("\r\nÖverhoppade nyckelord: %1").arg(o.keywords.skipped);
    return text;
}

QString notRead(const browsers::ReadResult& read)
{
    if (read.status == browsers::ReadStatus::Missing)
        return QStringLiteral("Webbläsarens bokmärken finns inte längre där de fanns!");
    // Any status but Missing ends up here, so ask only after a read that failed.
    return QStringLiteral("Webbläsarens bokmärken går inte att läsa: filen är skadad.\r\n\r\n") + read.detail;
}

QString exportSummary(int lists, int entries)
{
    return QStringLiteral("Listorna är exporterade!\r\n\r\nListor: %1\r\nLänkar: %2").arg(lists).arg(entries);
}

} // namespace bookmarktexts
