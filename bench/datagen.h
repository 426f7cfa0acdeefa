#pragma once
#include <QString>
#include <QStringList>

// The benchmark's input, made inside the benchmark program: list files, HTML pages,
// text files and folders of files, Windows-1252 with CR LF like the program's own files.
// The same arguments and seed give the same bytes (and the same fixed file times) on
// every run.
namespace datagen {

struct ListsOptions {
    int folders = 3;
    int lists = 4;
    int entries = 50;
    // Every needleEvery'th entry (counted over all lists, 0-based, in the order made)
    // starts with "Nålsöga", "NÅLSÖGA" or "nålsöga" in turn; 0 for none.
    int needleEvery = 1000;
};
// target/Länkar/<folder>/<list>.ini: pairs of lines (description, link), descriptions
// unique within their list without regard to letter case. Returns the entries made.
qint64 lists(const QString& target, const ListsOptions& options, quint64 seed = 1);

// An HTML page with links of mixed kinds (pages over http, https, ftp, relative ones,
// addresses in capitals, addresses in running text, links to pictures and scripts);
// every longEvery'th block of 100 links stands on one long line.
void html(const QString& file, int links, int longEvery = 10, bool crlf = true, quint64 seed = 1);
// A text file of one link per line, mostly, some inside a sentence.
void text(const QString& file, int links, bool crlf = true, quint64 seed = 1);
// dir with count small files, names unique also without regard to letter case.
void files(const QString& dir, int count, quint64 seed = 1);

// The command line form: lists TARGET [--folders N] [--lists N] [--entries N]
// [--needle-every N] | html FILE [--links K] [--long-every N] [--eol crlf|lf] |
// text FILE [--links K] [--eol crlf|lf] | files DIR [--count M]; --seed S anywhere.
// Returns the process exit code; prints what it made, or how to call it, to stderr.
int run(const QStringList& args);

} // namespace datagen
