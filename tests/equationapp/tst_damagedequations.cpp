#include "kwtest.h"
#include "kwtestofficewindow.h"

#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

#include <memory>

// An equation document of twelve entries, saved in both forms, then damaged 300 ways per
// form (cut at every 1%, a bit flipped, a run zeroed, a count made huge) and opened
// through File > Open: each copy either opens whole (every entry, none emptied) or is
// refused with one message while the open document stays as it was.
namespace {

const QStringList lines = {
    QStringLiteral("x=(-b+-sqrt(b^2-4ac))/(2a)"), QStringLiteral("a^2+b^2=c^2"),
    QStringLiteral("sin^2 th+cos^2 th=1"), QStringLiteral("int(0,1) x^2 dx=1/3"),
    QStringLiteral("sum(i=1,n) i=n(n+1)/2"), QStringLiteral("lim(x->0) sin x/x=1"),
    QStringLiteral("2 1/2+1 3/4"), QStringLiteral("F=(Gm\\1m\\2)/r^2"),
    QStringLiteral("[[1,2],[3,4]]"), QStringLiteral("y=mx+c"),
    QStringLiteral("sqrt(sqrt(sqrt(x)))"), QStringLiteral("\"the gradient is\" 2/3"),
};

std::unique_ptr<KwEquationWindow> start()
{
    auto window = std::make_unique<KwEquationWindow>();
    window->setArguments({QStringLiteral("KwEquation6")});
    window->startUp();
    return window;
}

void typeEntries(KwEquationWindow *window, const QStringList &texts)
{
    QTextEdit *edit = window->textBar()->textEdit();
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            window->newGraphic();
        edit->setPlainText(texts.at(i));
    }
}

QString plainOf(const QString &html)
{
    QTextEdit edit;
    edit.setHtml(html);
    return edit.toPlainText();
}

// The plain texts of the entries, in order.
QStringList entryTexts(KwEquationWindow *window)
{
    QStringList texts;
    KwEquationCollection *collection = window->equationCollection();
    for (int i = 0; i < collection->count(); ++i)
        texts << plainOf(collection->entryAt(i)->text());
    return texts;
}

struct Damage
{
    QString name;
    QByteArray bytes;
};

void putCount(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// 300 damaged copies: 100 cuts, 100 single flipped bits, 50 zeroed runs, 50 huge counts
// (half at the counts that follow the blocks' tags, half anywhere).
QVector<Damage> damagedCopies(const QByteArray &file, quint32 seed)
{
    QVector<Damage> copies;
    for (int percent = 0; percent < 100; ++percent)
        copies.append({QStringLiteral("cut at %1%").arg(percent), file.left(file.size() * percent / 100)});
    QRandomGenerator random(seed);
    for (int i = 0; i < 100; ++i) {
        QByteArray bytes = file;
        const int at = random.bounded(bytes.size());
        const int bit = random.bounded(8);
        bytes[at] = char(bytes.at(at) ^ (1 << bit));
        copies.append({QStringLiteral("bit %1 of byte %2").arg(bit).arg(at), bytes});
    }
    for (int i = 0; i < 50; ++i) {
        QByteArray bytes = file;
        const int at = random.bounded(bytes.size());
        const int length = 1 + random.bounded(64);
        for (int j = at; j < qMin(bytes.size(), at + length); ++j)
            bytes[j] = 0;
        copies.append({QStringLiteral("%1 bytes zeroed at %2").arg(length).arg(at), bytes});
    }
    QVector<int> countPlaces;
    for (const char *tag : {"KwEquationCollection", "KwEquationWidget", "Collection", "KwEOptions"}) {
        QByteArray utf16;
        for (const char *c = tag; *c; ++c)
            utf16 += QByteArray(1, '\0') + *c;
        for (int at = file.indexOf(utf16); at >= 0; at = file.indexOf(utf16, at + 1)) {
            countPlaces.append(at + utf16.size());
            countPlaces.append(at + utf16.size() + 1);
        }
    }
    const quint32 huge[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x40000000u, 0x00FFFFFFu, 0x80000000u};
    for (int i = 0; i < 50; ++i) {
        QByteArray bytes = file;
        const int at = (i % 2 == 0 && !countPlaces.isEmpty())
            ? countPlaces.at(random.bounded(countPlaces.size()))
            : random.bounded(qMax(1, bytes.size() - 4));
        const quint32 value = huge[random.bounded(5)];
        putCount(bytes, at, value);
        copies.append({QStringLiteral("count %1 at %2").arg(value).arg(at), bytes});
    }
    return copies;
}

} // namespace

class TestDamagedEquations : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;

    void openAll(const QString &suffix, bool current)
    {
        const QString path = m_folder.filePath(QStringLiteral("equations.") + suffix);
        QByteArray file;
        QStringList original;
        {
            auto writer = start();
            typeEntries(writer.get(), lines);
            original = entryTexts(writer.get());
            QCOMPARE(original, lines);
            QVERIFY(current ? writer->writeFile(path, false) : writer->saveFile(path));
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            file = saved.readAll();
        }

        auto window = start();
        typeEntries(window.get(), {QStringLiteral("kept=1"), QStringLiteral("kept=2")});
        const QString keptFile = m_folder.filePath(QStringLiteral("kept.kwex"));
        QVERIFY(window->writeFile(keptFile, false));
        const QStringList kept = entryTexts(window.get());
        m_dialogs.fileNames << path;
        window->collection()->setModified(false);
        window->fileOpen();
        QCOMPARE(entryTexts(window.get()), original);
        QVERIFY(m_dialogs.messages.isEmpty());
        m_dialogs.fileNames << keptFile;
        window->fileOpen();
        QCOMPARE(entryTexts(window.get()), kept);

        const QString damagedPath = m_folder.filePath(QStringLiteral("damaged.") + suffix);
        int opened = 0;
        int refused = 0;
        const QVector<Damage> copies = damagedCopies(file, current ? 61 : 16);
        QCOMPARE(copies.size(), 300);
        QElapsedTimer clock;
        clock.start();
        for (const Damage &damage : copies) {
            QFile out(damagedPath);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(damage.bytes);
            out.close();
            m_dialogs.messages.clear();
            window->collection()->setModified(false);
            // What File > Open does once the name is chosen (the undamaged file above took
            // the whole command, which also stores each graphic with its thumbnail).
            window->openFile(damagedPath);
            const QStringList now = entryTexts(window.get());
            const QString why = damage.name + QStringLiteral(": ") + m_dialogs.messages.join(" / ");
            if (window->currentFile() == damagedPath) {
                // Opened: every entry, none emptied. A flipped bit or a zeroed run inside
                // an entry's markup may change what it shows (even hide all of it), but the
                // entry keeps the text it stored, and a save writes that text back.
                QVERIFY2(now.size() == original.size(), qPrintable(why));
                KwEquationCollection *collection = window->equationCollection();
                for (int i = 0; i < collection->count(); ++i)
                    QVERIFY2(collection->entryAt(i)->text().size() > 100, qPrintable(why));
                QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(why));
                ++opened;
                window->collection()->setModified(false);
                window->openFile(keptFile);
                QCOMPARE(entryTexts(window.get()), kept);
            } else {
                QVERIFY2(m_dialogs.messages.size() == 1, qPrintable(why));
                QVERIFY2(now == kept, qPrintable(why + " / " + now.join(",")));
                QCOMPARE(window->currentFile(), keptFile);
                ++refused;
            }
        }
        qInfo("%s: %d opened whole, %d refused, %lld ms", qPrintable(suffix), opened, refused,
              clock.elapsed());
        QVERIFY(refused > 100);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Equation 6"));
        KwDialogs::setInstance(&m_dialogs);
        // The readers log every entry they read; 600 documents of it would drown the output.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        m_dialogs.messages.clear();
    }

    void currentForm() { openAll(QStringLiteral("kwex"), true); }

    // An entry nested 5,000 deep opens as undefined beside the others, which still show.
    void deepEntryOpensAsUndefined()
    {
        const QString path = m_folder.filePath(QStringLiteral("deep.kwex"));
        const QString deep = QStringLiteral("sqrt(").repeated(5000) + QStringLiteral("x")
            + QStringLiteral(")").repeated(5000);
        {
            auto writer = start();
            typeEntries(writer.get(), {QStringLiteral("a^2+b^2=c^2"), deep, QStringLiteral("y=mx+c")});
            QVERIFY(writer->writeFile(path, false));
        }
        auto window = start();
        m_dialogs.fileNames << path;
        window->fileOpen();
        QCOMPARE(window->currentFile(), path);
        QVERIFY(m_dialogs.messages.isEmpty());
        const QStringList texts = entryTexts(window.get());
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(1), deep);
        KwEquationCollection *collection = window->equationCollection();
        for (int i = 0; i < 3; ++i) {
            const QImage picture = collection->entryAt(i)->render(96, 5, true, true, false, 0);
            QVERIFY(!KwTest::inkBox(picture).isNull());
            KwTest::saveImage(picture, QStringLiteral("damagedequations-deep-%1").arg(i));
        }
    }
    void equationFile() { openAll(QStringLiteral("kwe"), false); }
};

KW_TEST_MAIN(TestDamagedEquations)
#include "tst_damagedequations.moc"
