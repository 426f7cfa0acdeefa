// Kill stress of the list-file writers: a child process removes entries from a large
// list and imports batches of links into it, one operation after another, and is killed
// with SIGKILL at a random moment; this is repeated many times. After every kill the
// list file must hold exactly the content before the operation the child was in, or
// the content after it, never anything between; the temporary files that killed
// rewrites leave behind are removed by the start-up cleanup, which must touch nothing
// else.
//
//   lomvirexta_killstress [--kills N] [--entries N] [--seed N] [--dir FOLDER]
//
// Defaults: 1000 kills of a 20,000-entry list in /dev/shm (or the temporary folder).
// Prints one line of figures and exits non-zero at the first violation.
#include "text/cp1252.h"
#include "store/fileops.h"
#include "store/listfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using store::Entry;
using Pairs = QList<Entry>;

[[noreturn]] void fail(const char* what, int kill)
{
    std::fprintf(stderr, "killstress: kill %d: %s\n", kill, what);
    std::exit(1);
}

Pairs numbered(int count)
{
    Pairs pairs;
    pairs.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i).rightJustified(5, QLatin1Char('0'));
        pairs.append({QStringLiteral("Länk ") + n,
                      QStringLiteral("http://exempel.se/sida/") + n + QStringLiteral("?ämne=åäö")});
    }
    return pairs;
}

QByteArray bytesOf(const Pairs& pairs)
{
    QStringList lines;
    lines.reserve(pairs.size() * 2);
    for (const Entry& e : pairs)
        lines << e.description << e.link;
    return store::encodeLines(lines);
}

// The operations a child runs, the same for the child and for the parent that checks
// it: operation i of generation g, on the list as it stands, either removes one entry
// (by its description, as the removal routine does) or imports a batch of new links
// at the end (as the imports do).
struct Operation {
    bool import = false;
    QString description; // removal: the description taken out
    Pairs batch;         // import: the pairs added
};

Operation operation(const Pairs& list, quint32 generation, int index)
{
    QRandomGenerator rng(generation * 7919u + quint32(index));
    Operation op;
    op.import = list.isEmpty() || rng.bounded(3) == 0;
    if (!op.import) {
        op.description = list[int(rng.bounded(quint32(list.size())))].description;
        return op;
    }
    // Small batches, so that the list keeps about its size.
    const int count = 1 + int(rng.bounded(3u));
    for (int j = 0; j < count; ++j) {
        const QString tag = QStringLiteral("%1-%2-%3").arg(generation).arg(index).arg(j);
        op.batch.append({QStringLiteral("Import ") + tag, QStringLiteral("http://import.se/") + tag});
    }
    return op;
}

void apply(Pairs& list, const Operation& op)
{
    if (op.import)
        list += op.batch;
    else
        list.removeIf([&](const Entry& e) { return e.description == op.description; });
}

// The child: announces every operation on the pipe before it starts it, then runs it.
[[noreturn]] void runChild(const QString& path, Pairs list, quint32 generation, int pipeFd)
{
    for (int i = 0;; ++i) {
        const Operation op = operation(list, generation, i);
        if (::write(pipeFd, "o", 1) != 1)
            ::_exit(3);
        const store::Error err = op.import ? store::appendEntriesWhole(path, op.batch)
                                           : store::removeEntries(path, op.description);
        if (err.failed())
            ::_exit(2);
        apply(list, op);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int kills = 1000, entries = 20000;
    quint32 seed = 20261216;
    QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--kills"))
            kills = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--entries"))
            entries = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--seed"))
            seed = args[i + 1].toUInt();
        else if (args[i] == QLatin1String("--dir"))
            base = args[i + 1];
        else
            fail("unknown option", 0);
    }

    QTemporaryDir dir(base + QStringLiteral("/lomvirexta-killstress-XXXXXX"));
    if (!dir.isValid())
        fail("no temporary folder", 0);
    const QString path = dir.filePath(QStringLiteral("Stor lista.ini"));
    // Files the cleanup must leave alone: the user's own hidden files, even ones that
    // look much like a temporary file.
    const QStringList notOurs{QStringLiteral(".Stor lista.ini.XXXXXX"), QStringLiteral(".anteckningar"),
                              QStringLiteral(".Stor lista.ini.lvxtmp-ab"), QStringLiteral("lvxtmp-123456")};
    for (const QString& name : notOurs)
        if (store::appendToFile(dir.filePath(name), "mine").failed())
            fail("cannot write a decoy file", 0);

    Pairs list = numbered(entries);
    if (store::writeFileAtomically(path, bytesOf(list)).failed())
        fail("cannot write the list", 0);

    // Kills land anywhere from at once to several operations in: the longest wait is a
    // few times what one removal and one import take here, measured on a copy (the
    // machine may be busy, so it is measured, not assumed).
    qint64 longestWaitUs = 0;
    {
        const QString copy = dir.filePath(QStringLiteral("Mätning.ini"));
        QElapsedTimer t;
        t.start();
        Pairs scratch = list;
        for (int i = 0; i < 3; ++i) {
            const Operation op = operation(scratch, 0, i);
            if (store::writeFileAtomically(copy, bytesOf(scratch)).failed()
                || (op.import ? store::appendEntriesWhole(copy, op.batch)
                              : store::removeEntries(copy, op.description))
                       .failed())
                fail("cannot time an operation", 0);
            apply(scratch, op);
        }
        longestWaitUs = qMax<qint64>(5000, t.nsecsElapsed() / 1000 * 2);
        (void)store::removeFile(copy);
    }

    QRandomGenerator rng(seed);
    QElapsedTimer clock;
    clock.start();
    int oldKept = 0, newKept = 0, operationsDone = 0, leftovers = 0;
    for (int k = 0; k < kills; ++k) {
        const quint32 generation = seed + quint32(k);
        int fds[2];
        if (::pipe(fds) != 0)
            fail("pipe", k);
        const pid_t pid = ::fork();
        if (pid < 0)
            fail("fork", k);
        if (pid == 0) {
            ::close(fds[0]);
            runChild(path, list, generation, fds[1]);
        }
        ::close(fds[1]);
        // Kill it once it has started, after a random time: from at once to well into
        // its operations.
        char byte = 0;
        if (::read(fds[0], &byte, 1) != 1)
            fail("the child ended before its first operation", k);
        ::usleep(useconds_t(rng.bounded(qint64(0), longestWaitUs)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status))
            fail("the child stopped by itself (an operation failed)", k);
        int started = 1;
        while (::read(fds[0], &byte, 1) == 1)
            ++started;
        ::close(fds[0]);

        // The file must be the list before operation started-1 or after it.
        QByteArray now;
        if (store::readFile(path, now).failed())
            fail("cannot read the list back", k);
        Pairs before = list;
        for (int i = 0; i < started - 1; ++i)
            apply(before, operation(before, generation, i));
        Pairs after = before;
        apply(after, operation(after, generation, started - 1));
        if (now == bytesOf(before)) {
            list = before;
            operationsDone += started - 1;
            ++oldKept;
        } else if (now == bytesOf(after)) {
            list = after;
            operationsDone += started;
            ++newKept;
        } else {
            fail("the list file is neither the old nor the new content", k);
        }

        // What the start of the program does: temporary files of killed rewrites go,
        // nothing else does.
        leftovers += store::removeStaleTemporaryFiles(dir.path());
        const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (names.size() != notOurs.size() + 1)
            fail("the cleanup left a temporary file or removed a file not its own", k);
    }
    std::printf("killstress: %d kills survived on a list of %d entries (now %lld) in %.1f s "
                "(kills within %.1f ms of the start): %d operations done; the file held the old "
                "content %d times, the new %d times; %d temporary files of killed rewrites removed\n",
                kills, entries, static_cast<long long>(list.size()), clock.elapsed() / 1000.0,
                longestWaitUs / 1000.0, operationsDone, oldKept, newKept, leftovers);
    return 0;
}
