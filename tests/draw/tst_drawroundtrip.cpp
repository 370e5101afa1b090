// Whatever Open takes, Save then Open gives back field for field, in either form: a
// drawing of every figure family with labels hung on figures, framed and unframed, saved
// in one form and opened, then saved in each form and opened again, the line defaults
// changed in between. The current form also gives back the drawing as it was made.
#include "kwtest.h"
#include "kwtestdamage.h"
#include "kwtestdrawing.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurekind.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figures/lines/kweditdataline.h"
#include "figures/lines/kwfigline.h"
#include "figurestext/kwfigannotation.h"
#include "graph/widget/kwgraphwidget.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Labels on the first figures of the page: each made as the page makes one for the
// selected figure, with a text, every other one framed by a wider pen or unframed.
void labelFigures(KwDrawWidget *page, int count)
{
    const QVector<KwFigure *> figures = page->figures().items();
    int made = 0;
    for (KwFigure *figure : figures) {
        if (made == count)
            break;
        if (qobject_cast<KwFigAnnotation *>(figure))
            continue;
        page->setSelection({figure});
        const int before = page->figures().size();
        page->addAnnotation();
        if (page->figures().size() != before + 1)
            continue;
        auto *note = qobject_cast<KwFigAnnotation *>(page->figures().at(before));
        if (!note)
            continue;
        KwAnnotation &a = note->annotation();
        a.setPlainText(QStringLiteral("label %1 $length").arg(made), false);
        a.setDisplayed(true);
        KwPen frame = a.rectPen();
        frame.setPoints(made % 3 == 0 ? 0.0 : 0.5 * (made % 3));
        a.setRectanglePen(frame);
        // As the text editor's change does.
        note->fitFrameToText();
        ++made;
    }
    page->clearSelection();
}

// A drawing of every figure family on two pages (five of them one group), its graphs
// plotting a function, its line made from the defaults without marks or label, with
// labels.
void fillDrawing(KwDraw *window)
{
    KwTestDrawing::fillTwoPages(window);
    KwDrawCollection *collection = KwTestDrawing::collectionOf(window);
    for (KwGraphicBase *graphic : collection->graphics()) {
        auto *page = qobject_cast<KwDrawWidget *>(graphic);
        if (!page)
            continue;
        for (KwFigure *figure : page->figures()) {
            if (auto *line = qobject_cast<KwFigLine *>(figure)) {
                if (figure->type() == int(KwFigureType::LineFromDefaults)) {
                    auto style = line->editStyle();
                    style->setMid(0);
                    style->setStop(0);
                    style->setStart(0);
                    style->setInfo(QString());
                    style->setShowMeasurement(false);
                }
            }
            if (auto *graph = qobject_cast<KwFigGraph *>(figure)) {
                KwGraphScene &g = graph->scene();
                KwFunction5 f;
                f.setOptions(g.options().functionOptions[0]);
                f.options().setEntered(QStringLiteral("y=x^2-1"));
                g.functions().append(f);
            }
        }
    }
    collection->setCurrentIndex(0);
    labelFigures(collection->currentPage(), 6);
    // Shown as the user sees it: every page laid out in the window once.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (int i = collection->graphics().size() - 1; i >= 0; --i) {
        collection->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
}

// The line defaults a teacher sets after the drawing was made: marks and a label that
// the lines made from the defaults take when they are made, as when a drawing is opened.
void setLineDefaults()
{
    KwEditDataLine defaults;
    defaults.setStart(1);
    defaults.setStop(5);
    defaults.setMid(3);
    defaults.setInfo(QStringLiteral("from the defaults"));
    defaults.setShowMeasurement(true);
    defaults.setAngled(true);
    defaults.setFont(QFont(QStringLiteral("Liberation Mono"), 20));
    defaults.saveDefaults();
}

// The figure lists of a saved .kwd drawing, from the first list's tag to the end mark of
// the last; empty when the file holds none.
QByteArray figureBytes(const QByteArray &file)
{
    // A data stream writes its strings as big-endian UTF-16.
    const auto streamed = [](const QString &text) {
        QByteArray bytes;
        for (QChar c : text)
            bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return bytes;
    };
    const int start = file.indexOf(streamed(QStringLiteral("KwFigureVector")));
    const int end = file.lastIndexOf(streamed(QStringLiteral("/KwFigureVector/")));
    return start >= 0 && end > start ? file.mid(start, end - start) : QByteArray();
}

bool save(KwDraw *window, const QString &path)
{
    return QFileInfo(path).suffix() == QLatin1String("kwdx") ? window->writeFile(path, false) : window->saveFile(path);
}

// Opens path in the window; empty when it opened silently, else what went wrong.
QString open(KwDraw *window, KwTestDialogs &dialogs, const QString &path)
{
    window->collection()->setModified(false);
    window->fileClose();
    dialogs.messages.clear();
    window->openFile(path);
    if (window->currentFile() != path)
        return QStringLiteral("%1 does not open: %2").arg(path, dialogs.messages.join(QStringLiteral(" / ")));
    if (!dialogs.messages.isEmpty())
        return QStringLiteral("%1 opens with %2").arg(path, dialogs.messages.join(QStringLiteral(" / ")));
    return QString();
}

} // namespace

class TestDrawRoundTrip : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestDrawing::startDamagedDrawings(m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void saveThenOpenChangesNothing_data()
    {
        QTest::addColumn<QString>("first");
        for (const char *suffix : {"kwdx", "kwd"})
            QTest::newRow(suffix) << QString::fromLatin1(suffix);
    }

    void saveThenOpenChangesNothing()
    {
        QFETCH(QString, first);
        auto window = KwTestDrawing::start();
        fillDrawing(window.get());
        if (QTest::currentTestFailed())
            return;
        const QStringList made = KwTest::documentFields(window.get());
        QVERIFY(!made.filter(QStringLiteral("<|m_Type=6|>")).isEmpty());
        setLineDefaults();
        const QString firstPath = m_folder.filePath(QStringLiteral("made.") + first);
        QVERIFY(save(window.get(), firstPath));
        QString fault = open(window.get(), m_dialogs, firstPath);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QStringList opened = KwTest::documentFields(window.get());
        QVERIFY(opened.size() > 100);
        QVERIFY(opened.filter(QStringLiteral("label 3 $length")).size() > 0);
        if (first == QLatin1String("kwdx")) {
            fault = KwTest::firstDifference(made, opened);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("made, then opened: ") + fault));
        }
        for (const char *suffix : {"kwdx", "kwd"}) {
            const QString path = m_folder.filePath(QStringLiteral("again.") + QLatin1String(suffix));
            QVERIFY(save(window.get(), path));
            fault = open(window.get(), m_dialogs, path);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            fault = KwTest::firstDifference(opened, KwTest::documentFields(window.get()));
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("opened, saved as %1: ").arg(QLatin1String(suffix)) + fault));
        }
    }

    void everyKindRewritesTheSameBytes_data()
    {
        QTest::addColumn<QString>("suffix");
        for (const char *suffix : {"kwdx", "kwd"})
            QTest::newRow(suffix) << QString::fromLatin1(suffix);
    }

    // A page holding a figure of every kind, saved and opened three times: each opened
    // page holds the kinds' figures in their order, each of its kind's class under its
    // stored type, and the file is written again byte for byte.
    void everyKindRewritesTheSameBytes()
    {
        QFETCH(QString, suffix);
        auto window = KwTestDrawing::start();
        KwDrawWidget *page = KwTestDrawing::collectionOf(window.get())->currentPage();
        KwTestDrawing::fillPage(page, 1, 13);
        // Each figure's type, its kind's class name and the class it is made of.
        const auto kinds = [](KwDrawWidget *on) {
            QStringList made;
            for (KwFigure *figure : on->figures()) {
                const KwFigureKind *kind = GADFactory::kind(figure->type());
                made << QStringLiteral("%1 %2 %3")
                            .arg(figure->type())
                            .arg(QString::fromLatin1(kind ? kind->className : "(no kind)"))
                            .arg(QString::fromLatin1(figure->metaObject()->className()));
            }
            return made;
        };
        const QStringList placed = kinds(page);
        // Every kind that makes a figure, in the order of the types, but the selection, the
        // picture, the gallery figure and the group, which the filling leaves out.
        QStringList expected;
        for (const KwFigureKind *kind : GADFactory::kinds()) {
            if (kind->makesFigure() && !QSet<int>{0, 21, 65, 67}.contains(kind->type))
                expected << QStringLiteral("%1 %2").arg(kind->typeStored()).arg(QString::fromLatin1(kind->className));
        }
        QStringList placedKinds;
        for (const QString &line : placed)
            placedKinds << line.section(QLatin1Char(' '), 0, 1);
        QCOMPARE(placedKinds, expected);

        // Saved and opened twice: the figures come back field for field and, in a .kwd
        // file, byte for byte from the first save on (the window settles at the first
        // open); the file is the same from the second.
        const QStringList fields = KwTest::documentFields(window.get());
        QVector<QByteArray> saved;
        for (int round = 0; round < 3; ++round) {
            const QString path = m_folder.filePath(QStringLiteral("kinds%1.").arg(round) + suffix);
            QVERIFY(save(window.get(), path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            saved.append(file.readAll());
            const QString fault = open(window.get(), m_dialogs, path);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(kinds(KwTestDrawing::collectionOf(window.get())->currentPage()), placed);
        }
        if (suffix == QLatin1String("kwd")) {
            QVERIFY(figureBytes(saved.at(0)).size() > 10000);
            QVERIFY2(figureBytes(saved.at(1)) == figureBytes(saved.at(0)), "opened and saved, the figures differ");
        } else {
            const QString fault = KwTest::firstDifference(fields, KwTest::documentFields(window.get()));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        // A .kwdx file keeps the page's identity and time of making in its head, which
        // each open makes anew.
        const auto body = [&suffix](const QByteArray &file) {
            return suffix == QLatin1String("kwd") ? file : file.mid(file.indexOf("<|"));
        };
        QVERIFY2(body(saved.at(2)) == body(saved.at(1)), "saved again, the file differs");
    }
};

KW_TEST_MAIN(TestDrawRoundTrip)
#include "tst_drawroundtrip.moc"
