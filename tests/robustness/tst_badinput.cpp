// Files and names that no user would write on purpose, but that years of editing, other
// programs and damaged disks leave behind: each gets a clear message or is taken quietly
// as its routine says, and nothing is lost.
#include "store/nativename.h"
#include "support/controls.h"
#include "support/messages.h"
#include "support/program.h"

#include "text/cp1252.h"
#include "store/listfile.h"
#include "store/names.h"

#include <QColor>
#include <QDirIterator>
#include <QFileInfo>
#include <QPalette>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

const QString kList = QStringLiteral("Länkar/Standard/Standard-lista.ini");

// The texts of the message boxes shown, without the input boxes.
QStringList messages(const FakeDialogs& dialogs)
{
    QStringList out;
    for (const FakeDialogs::Box& b : dialogs.boxes)
        if (b.kind == FakeDialogs::Box::Message)
            out << b.text;
    return out;
}

// Every file and folder under root, relative to it.
QStringList tree(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

QByteArray bytes(const char* data, qsizetype size)
{
    return QByteArray(data, size);
}

} // namespace

class BadInputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oddListFiles_data();
    void oddListFiles();
    void singleLineOf50MB();
    void longLinkKeptWhole();
    void damagedSettings_data();
    void damagedSettings();
    void oddNamesOnDisk();
    void nameNotInUtf8();
    void refusedNames_data();
    void refusedNames();
    void namesTypedIntoCommands_data();
    void namesTypedIntoCommands();
    void superlinkFileIsFolder();
};

// lines: the file's pairs (description, link, ...); unpaired: a last description
// without its link, or a null text.
void BadInputTest::oddListFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("unpaired");
    const QChar nul(0);
    QTest::newRow("NUL bytes") << bytes("Hem\0sida\r\nhttp://a\0b\r\n\0\r\n\0\0\r\n", 29)
                               << QStringList{QString("Hem") + nul + "sida", QString("http://a") + nul + "b",
                                              QString(nul), QString(nul) + nul}
                               << QString();
    QTest::newRow("lone CRs") << QByteArray("a\rhttp://a\rb\rhttp://b\r")
                              << QStringList{"a", "http://a", "b", "http://b"} << QString();
    QTest::newRow("lone LFs: one line")
        << QByteArray("a\nhttp://a\nb\nhttp://b\n") << QStringList{} << QString("a\nhttp://a\nb\nhttp://b\n");
    QTest::newRow("bytes Windows-1252 leaves undefined")
        << QByteArray("\x81\x8d\r\n\x8f\x90\x9d\r\n")
        << QStringList{QString(QChar(0x81)) + QChar(0x8d), QString(QChar(0x8f)) + QChar(0x90) + QChar(0x9d)}
        << QString();
    QTest::newRow("mixed line ends") << QByteArray("a\r\r\nb\n\r\n") << QStringList{"a", ""}
                                     << QString("b\n");
    QTest::newRow("last line without line end")
        << QByteArray("a\r\nhttp://a") << QStringList{"a", "http://a"} << QString();
    QTest::newRow("odd line count") << QByteArray("a\r\nhttp://a\r\nc\r\n") << QStringList{"a", "http://a"}
                                    << QString("c");
}

// Loading, showing, adding to and removing from such a file.
void BadInputTest::oddListFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, pairs);
    QFETCH(QString, unpaired);

    TestProgram p;
    p.write(kList, file);
    frmlänkar& w = p.start();
    QCOMPARE(p.fakes.dialogs.boxes.size(), 0);
    QStringList descriptions;
    for (qsizetype i = 0; i < pairs.size(); i += 2)
        descriptions << pairs[i];
    if (!unpaired.isNull())
        descriptions << unpaired;
    QCOMPARE(sorted(ui(w).List1->items()), sorted(descriptions));

    // Showing each entry fills the fields from its pair; the unpaired one has no link.
    for (qsizetype i = 0; i < pairs.size(); i += 2) {
        ui(w).List1->setListIndex(int(ui(w).List1->items().indexOf(pairs[i])));
        QCOMPARE(ui(w).txtbeskrivning->text(), pairs[i]);
        QCOMPARE(ui(w).txtlänk->text(), pairs[i + 1]);
    }
    if (!unpaired.isNull()) {
        p.fakes.dialogs.clear();
        ui(w).List1->setListIndex(int(ui(w).List1->items().indexOf(unpaired)));
        QCOMPARE(p.fakes.dialogs.texts(), QStringList{longErrorText(ENODATA)});
    }

    // Adding keeps every pair and adds the new one after them, also when the last line
    // has no line end. (After an unpaired description the pair would be out of step.)
    if (unpaired.isNull()) {
        ui(w).txtbeskrivning->setText("Ny");
        ui(w).txtlänk->setText("http://ny.se");
        w.cmdläggtill_Click();
        QCOMPARE(p.fakes.dialogs.boxes.size(), 0);
        const store::ListContent content = store::parseEntries(p.read(kList));
        QVERIFY(!content.hasUnpaired);
        QStringList now;
        for (const store::Entry& e : content.entries)
            now << e.description << e.link;
        pairs << "Ny"
              << "http://ny.se";
        QCOMPARE(now, pairs);
    }

    // Removing: a file with an unpaired description is refused whole and left untouched.
    if (ui(w).List1->count() > 0) {
        const QByteArray before = p.read(kList);
        ui(w).List1->setListIndex(0);
        const QString removed = ui(w).List1->text();
        w.cmdtabort_Click();
        if (!unpaired.isNull()) {
            QCOMPARE(p.fakes.dialogs.texts().last(), longErrorText(ENODATA));
            QCOMPARE(p.read(kList), before);
            return;
        }
        QCOMPARE(p.fakes.dialogs.boxes.size(), 0);
        QStringList kept;
        for (qsizetype i = 0; i < pairs.size(); i += 2)
            if (pairs[i] != removed)
                kept << pairs[i] << pairs[i + 1];
        QCOMPARE(p.read(kList), TestProgram::listBytes(kept));
    }
}

// A file of one 50 MB line: one description without a link. It is shown, and showing or
// removing it reports the missing link without touching the file.
void BadInputTest::singleLineOf50MB()
{
    TestProgram p;
    const QByteArray line(50 * 1024 * 1024, 'x');
    p.write(kList, line);
    frmlänkar& w = p.start();
    QCOMPARE(ui(w).List1->count(), 1);
    QCOMPARE(ui(w).List1->item(0).size(), line.size());
    // Only the start of it is laid out on screen.
    const QString shown = ui(w).List1->model()->index(0, 0).data().toString();
    QVERIFY(shown.size() < 2000);
    QVERIFY(QStringView(ui(w).List1->item(0)).startsWith(shown.chopped(1)));
    ui(w).List1->setListIndex(0);
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{longErrorText(ENODATA)});
    ui(w).txtbeskrivning->setText("x");
    w.cmdtabort_Click();
    QCOMPARE(p.fakes.dialogs.texts().last(), longErrorText(ENODATA));
    QCOMPARE(p.read(kList).size(), line.size());
}

// A link far longer than a text field holds by default is shown, removed and logged whole.
void BadInputTest::longLinkKeptWhole()
{
    TestProgram p;
    const QString link = QStringLiteral("http://exempel.se/?q=") + QString(100000, QLatin1Char('a'));
    p.write(kList, TestProgram::listBytes({"Lång", link, "Kort", "http://k.se"}));
    frmlänkar& w = p.start();
    ui(w).List1->setListIndex(int(ui(w).List1->items().indexOf("Lång")));
    QCOMPARE(ui(w).txtlänk->text(), link);
    w.cmdtabort_Click();
    QCOMPARE(p.read("Raderat.txt"), TestProgram::listBytes({"Lång", link, ""}));
    ui(w).txtbeskrivning->setText("Lång igen");
    ui(w).txtlänk->setText(link);
    w.cmdläggtill_Click();
    QCOMPARE(p.read(kList), TestProgram::listBytes({"Kort", "http://k.se", "Lång igen", link}));
}

// setup.ini that holds garbage, is huge, or is a folder: start-up goes on quietly; the
// exit completes, and says once when the setting could not be saved.
void BadInputTest::damagedSettings_data()
{
    QTest::addColumn<QByteArray>("content"); // empty with isFolder set: setup.ini is a folder
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<bool>("checked");
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 131 + 7) % 256));
    QTest::newRow("binary garbage keeps the option set") << garbage << false << true;
    QTest::newRow("garbage after a truth value") << QByteArray("False,\0\xff", 8) + garbage << false << false;
    QTest::newRow("2 MB: the first line decides")
        << QByteArray("True\r\n") + QByteArray(2 << 20, 'x') << false << true;
    QTest::newRow("a folder") << QByteArray() << true << false;
}

void BadInputTest::damagedSettings()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, isFolder);
    QFETCH(bool, checked);
    TestProgram p;
    if (isFolder)
        QVERIFY(QDir().mkpath(p.path("setup.ini/inside")));
    else
        p.write("setup.ini", content);
    frmlänkar& w = p.start();
    QCOMPARE(ui(w).mnusetup_minimeratray->isChecked(), checked);
    w.avsluta();
    QVERIFY(w.exited());
    QCOMPARE(p.fakes.dialogs.texts(), isFolder ? QStringList{longErrorText(EISDIR)} : QStringList());
    if (isFolder)
        QVERIFY(p.exists("setup.ini/inside"));
    else
        QCOMPARE(p.read("setup.ini"), checked ? QByteArray("True\r\n") : QByteArray("False\r\n"));
}

// Folders and lists made outside the program with names that the program itself would
// refuse, or as long as the file system allows, are still listed, read and written.
void BadInputTest::oddNamesOnDisk()
{
    TestProgram p;
    const QString folder = QStringLiteral("Länkar/Tab\there");
    p.write(folder + "/back\\slash.ini", TestProgram::listBytes({"a", "http://a"}));
    p.write(folder
                + "/ctrl\x01"
                  "char.ini",
            TestProgram::listBytes({"b", "http://b"}));
    p.write(folder + QStringLiteral("/日本.ini"), TestProgram::listBytes({"c", "http://c"}));
    p.write(folder + "/" + QString(251, QLatin1Char('n')) + ".ini",
            TestProgram::listBytes({"d", "http://d"}));
    frmlänkar& w = p.start();
    QCOMPARE(ui(w).combomapplista->items(), QStringList{"Tab\there"});
    QCOMPARE(ui(w).combolista->count(), 4);
    for (int i = 0; i < 4; ++i) {
        ui(w).combolista->setListIndex(i);
        QCOMPARE(ui(w).List1->count(), 1);
        ui(w).txtbeskrivning->setText("Ny");
        ui(w).txtlänk->setText("http://ny");
        w.cmdläggtill_Click();
        QCOMPARE(ui(w).List1->count(), 2);
        ui(w).List1->setListIndex(int(ui(w).List1->items().indexOf("Ny")));
        w.cmdtabort_Click();
        QCOMPARE(ui(w).List1->count(), 1);
    }
    QCOMPARE(p.fakes.dialogs.boxes.size(), 0);
    QCOMPARE(p.read(folder + QStringLiteral("/日本.ini")), TestProgram::listBytes({"c", "http://c"}));
}

// A list whose file name is not UTF-8 (copied from another system as Windows-1252
// bytes) is shown (the byte as a replacement mark) and read under its own bytes; the
// folder's other lists work, and the file stays as it was.
void BadInputTest::nameNotInUtf8()
{
    TestProgram p;
    p.write(kList, TestProgram::listBytes({"a", "http://a"}));
    const QByteArray name = QFile::encodeName(p.path("Länkar/Standard")) + "/L\xe4n.ini";
    const QByteArray content = TestProgram::listBytes({"b", "http://b"});
    FILE* f = std::fopen(name.constData(), "wb");
    QVERIFY(f);
    std::fwrite(content.constData(), 1, size_t(content.size()), f);
    std::fclose(f);
    frmlänkar& w = p.start();
    QCOMPARE(ui(w).combolista->items(), (QStringList{store::decodeNativeName("L\xe4n"), "Standard-lista"}));
    QCOMPARE(ui(w).List1->items(), QStringList{"b"});
    ui(w).combolista->setListIndex(1);
    QCOMPARE(ui(w).List1->items(), QStringList{"a"});
    QCOMPARE(p.fakes.dialogs.boxes.size(), 0);
    f = std::fopen(name.constData(), "rb");
    QVERIFY(f);
    char buf[64] = {};
    const size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    std::remove(name.constData());
    QCOMPARE(QByteArray(buf, qsizetype(n)), content);
}

// Names typed for a list or folder: those that could reach outside their folder are
// refused; one too long for the file system fails there with its own error.
namespace {

// Names a user might type for a list or folder, with what becomes of them: refused
// before anything is made (refusedNameErrorCode), failing at the file system with its
// own error, or made (0).
struct TypedName {
    const char* label;
    QString name;
    int error;
};

QList<TypedName> typedNames()
{
    const int refused = store::refusedNameErrorCode();
    return {
        {"slash", "a/b", refused},
        {"backslash", "a\\b", refused},
        {"dot dot", "..", refused},
        {"dot dot slash", "../Länkar", refused},
        {"up and into the program folder", "../../Raderat", refused},
        {"control character", "a\x01z", refused},
        {"line break", "a\r\nz", refused},
        {"300 characters", QString(300, QLatin1Char('k')), int(ENAMETOOLONG)},
        {"ordinary with Swedish letters", "Åka på ön", 0},
    };
}

} // namespace

void BadInputTest::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<int>("error"); // of creating a folder and a file by that name
    for (const TypedName& t : typedNames()) {
        const bool acceptable = t.error != store::refusedNameErrorCode();
        QTest::newRow(t.label) << t.name << acceptable << (acceptable ? t.error : 0);
    }
}

void BadInputTest::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    QFETCH(int, error);
    QCOMPARE(store::isAcceptableName(name), acceptable);
    if (!acceptable)
        return;
    QTemporaryDir dir;
    QCOMPARE(store::makeDir(store::joinPath(dir.path(), name)).code, error);
    QCOMPARE(store::createEmptyFile(store::joinPath(dir.path(), name + ".ini")).code, error);
    QCOMPARE(store::existsIn(dir.path(), name + ".ini"), error == 0);
}

// The same names typed into the four commands that take one: each is refused with the
// short error form before anything is made, or fails at the file system with its own
// error; the disk and the two lists stay as they were.
void BadInputTest::namesTypedIntoCommands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    for (const TypedName& t : typedNames())
        if (t.error != 0)
            QTest::newRow(t.label) << t.name << t.error;
}

void BadInputTest::namesTypedIntoCommands()
{
    QFETCH(QString, name);
    QFETCH(int, error);

    TestProgram p;
    p.write(kList, TestProgram::listBytes({"a", "http://a.se"}));
    p.write("Länkar/Annan/Annan-lista.ini", QByteArray());
    frmlänkar& w = p.start();
    ui(w).combomapplista->setListIndex(int(ui(w).combomapplista->items().indexOf("Standard")));
    ui(w).combolista->setListIndex(int(ui(w).combolista->items().indexOf("Standard-lista")));
    const QStringList before = tree(p.dir.path());
    const QStringList lists = ui(w).combolista->items();
    const QStringList folders = ui(w).combomapplista->items();

    const std::pair<const char*, void (frmlänkar::*)()> commands[] = {
        {"new list", &frmlänkar::cmdnylista_Click},
        {"rename list", &frmlänkar::cmdändranamn_Click},
        {"new folder", &frmlänkar::cmdnymapp_Click},
        {"rename folder", &frmlänkar::cmdändranamnmapp_Click},
    };
    for (const auto& [label, command] : commands) {
        p.fakes.dialogs.clear();
        p.fakes.dialogs.answerInput(name);
        (w.*command)();
        QVERIFY2(messages(p.fakes.dialogs) == QStringList{shortErrorText(error)}, label);
        QVERIFY2(tree(p.dir.path()) == before, label);
        QVERIFY2(ui(w).combolista->items() == lists, label);
        QVERIFY2(ui(w).combomapplista->items() == folders, label);
    }
    QCOMPARE(p.read(kList), TestProgram::listBytes({"a", "http://a.se"}));
}

// A folder where the superlink file belongs: typing reads nothing and says nothing,
// Enter and "..." report the file system's error in the long form, and nothing is
// handed to the shell.
void BadInputTest::superlinkFileIsFolder()
{
    TestProgram p;
    QVERIFY(QDir(p.dir.path()).mkpath("superlänk.txt/inne"));
    frmlänkar& w = p.start();
    p.fakes.dialogs.clear();

    ui(w).txtsuperlänk->setText("inne");
    w.txtsuperlänk_Change();
    QCOMPARE(p.fakes.dialogs.boxes.size(), 0);
    QCOMPARE(ui(w).txtsuperlänk->palette().color(QPalette::Text), QColor(0, 0, 0));

    ui(w).txtbeskrivning->setText("kvar");
    w.txtsuperlänk_KeyPress(13);
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{longErrorText(EISDIR)});
    QCOMPARE(ui(w).txtbeskrivning->text(), QString());

    p.fakes.dialogs.clear();
    w.cmdsuperlänk_Click();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{longErrorText(EISDIR)});
    QCOMPARE(p.fakes.shell.opened, QStringList());
    QVERIFY(QFileInfo(p.path("superlänk.txt")).isDir());
    QVERIFY(p.exists("superlänk.txt/inne"));
}

QTEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
