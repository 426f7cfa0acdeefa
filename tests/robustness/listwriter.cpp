// One writer of a list for the two-writer test: a program model on a program folder that
// adds pairs to a list (and, with --churn, removes some of its own again), as the add and
// removal routines do. It reads commands on its standard input so that the test can start
// writers together and tell them when the file has stopped changing:
//
//   lomvirexta_listwriter FOLDER PREFIX COUNT [--churn]
//
// "go" starts the run; "done" is printed when it ends. "settle" then makes the model
// follow the file as it is on disk (as the window does when the file changes), and the
// writer prints "restored N" (pairs it appended again) and "removed DESCRIPTION" for every
// pair it took out, then "end". A removal the model refuses as a failure is told as
// "refused DESCRIPTION: REASON" and the run goes on; any other refused or failed add or
// removal ends it with code 2.
#include "model/linkmodel.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

bool waitFor(const char* command)
{
    std::string line;
    while (std::getline(std::cin, line))
        if (line == command)
            return true;
    return false;
}

int rowOf(LinkModel& model, const QString& description)
{
    for (int i = 0; i < model.entries().count(); ++i)
        if (model.entries().at(i) == description)
            return i;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 1;
    const QString prefix = args[2];
    const int count = args[3].toInt();
    const bool churn = args.contains(QStringLiteral("--churn"));

    LinkModel model(args[1]);
    model.loadFolders();
    model.selectFolder(0);
    if (model.selectList(0).status != LoadStatus::Loaded)
        return 1;
    if (!waitFor("go"))
        return 1;

    QRandomGenerator rng(quint32(qHash(prefix)));
    QStringList mine; // added and not removed
    QStringList removed;
    for (int i = 0; i < count; ++i) {
        const QString description = prefix + QString::number(i);
        const AddOutcome added = model.add(description, QStringLiteral("http://exempel.se/") + description);
        if (added.status != AddStatus::Added)
            return 2;
        mine.append(description);
        if (churn && rng.bounded(2) == 0) {
            const int at = int(rng.bounded(quint32(mine.size())));
            const QString gone = mine.at(at);
            const RemoveOutcome r = model.remove(rowOf(model, gone), {gone, QStringLiteral("x")});
            if (r.status == RemoveStatus::Failed) {
                // The file cannot be rewritten as it is (an outside program left half a
                // pair in it): the user is told, and the pair stays.
                say(QStringLiteral("refused %1: %2").arg(gone, r.error.text));
                continue;
            }
            if (r.status != RemoveStatus::Removed)
                return 2;
            mine.removeAt(at);
            removed.append(gone);
        }
    }
    say(QStringLiteral("done"));
    if (!waitFor("settle"))
        return 1;
    model.followDisk();
    say(QStringLiteral("restored %1").arg(model.pairsRestored()));
    for (const QString& d : std::as_const(removed))
        say(QStringLiteral("removed ") + d);
    say(QStringLiteral("end"));
    return 0;
}
