#include "kwdrawtestgraph.h"
#include "kwtest.h"
#include "kwtestdamage.h"
#include "kwtestdrawing.h"

#include "draw/canvas/kwannotationrelay.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figurestext/kweditdataannotation.h"
#include "figurestext/kwfigannotation.h"
#include "figurestext/kwfigtext.h"
#include "foundation/record/kwrecord.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "graph/widget/kwgraphwidget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Whatever a drawing holds, Save writes a file that Open takes back unchanged: texts that
// hold the record marks "<|" and "|>" or a NUL in every text of every figure kind, in
// both forms; a figure whose record names a type its list does not is refused; and a
// refused Open leaves the open drawing as it was, on screen too.
namespace {

// A value the record holds as text: no number, no list of numbers, no bool.
bool isTextual(const QString &value)
{
    if (value == QLatin1String("T") || value == QLatin1String("F"))
        return false;
    for (const QChar c : value) {
        if (!(c.isDigit() || QStringLiteral(".-+eE, ").contains(c)))
            return true;
    }
    return value.isEmpty();
}

// The record text with hostile appended to every textual value, nested records included,
// written so that the reader takes each value as given.
QString withHostileTexts(const QString &text, const QString &hostile)
{
    const QMap<QString, QString> outer = KwRecord::splitItems(text);
    if (outer.size() != 1)
        return text;
    QString out = QStringLiteral("<|") + outer.firstKey() + QLatin1Char('=');
    const QMap<QString, QString> items = KwRecord::splitItems(outer.first());
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QString value = it.value();
        if (value.startsWith(QLatin1String("<|")))
            value = withHostileTexts(value, hostile);
        // A figure list's types are numbers, even when the list is empty.
        else if (it.key() != QLatin1String("types") && isTextual(KwRecord::valueFromStored(value)))
            value = KwRecord::storedValue(KwRecord::valueFromStored(value) + hostile,
                                          KwRecord::WriteVerbose);
        out += QStringLiteral("<|") + it.key() + QLatin1Char('=') + value + QStringLiteral("|>");
    }
    return out + QStringLiteral("|>");
}

// Every value of a record text as the accessors read it, nested records walked.
QStringList leafValues(const QString &text)
{
    QStringList values;
    const QMap<QString, QString> outer = KwRecord::splitItems(text);
    if (outer.size() != 1)
        return values;
    const QMap<QString, QString> items = KwRecord::splitItems(outer.first());
    for (const QString &value : items) {
        if (value.startsWith(QLatin1String("<|")))
            values << leafValues(value);
        else
            values << KwRecord::valueFromStored(value);
    }
    return values;
}

// The unique IDs of a list's figures, the members of groups and removed figures too.
QVector<int> figureIds(const KwFigureVector &figures)
{
    QVector<int> ids;
    for (KwFigure *figure : figures.items() + figures.removedItems()) {
        ids.append(int(figure->uniqueId()));
        if (auto *group = dynamic_cast<KwGroupMembers *>(figure))
            ids += figureIds(group->groupMembers());
    }
    return ids;
}

bool holds(KwFigure *figure, const QString &hostile)
{
    for (const QString &value : leafValues(figure->toRecordText(KwRecord::WriteVerbose))) {
        if (value.contains(hostile))
            return true;
    }
    return false;
}

// A page of every figure kind, its graphs plotting a function, every text of every
// figure ending in hostile.
void fillHostilePage(KwDraw *window, const QString &hostile)
{
    KwDrawWidget *page = KwTestDrawing::collectionOf(window)->currentPage();
    KwTestDrawing::fillPage(page, 1, 5);
    for (KwFigure *figure : page->figures()) {
        if (auto *graph = qobject_cast<KwFigGraph *>(figure)) {
            KwGraphScene &g = graph->scene();
            KwFunction5 f;
            f.setOptions(g.options().functionOptions[0]);
            f.options().setEntered(QStringLiteral("y=x^2"));
            g.functions().append(f);
        }
    }
    const QString text = withHostileTexts(page->recordText(KwRecord::WriteVerbose), hostile);
    QVERIFY(page->fromRecordText(text));
}

} // namespace

class TestDrawSaveOpen : public QObject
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
    void init() { m_dialogs.messages.clear(); }

    void hostileTextsSaveAndOpen_data()
    {
        QTest::addColumn<QString>("hostile");
        QTest::addColumn<QString>("suffix");
        const QList<QPair<const char *, QString>> texts = {
            {"closing mark", QStringLiteral("|x|>2")},
            {"opening mark", QStringLiteral("y<|x|")},
            {"unclosed mark", QStringLiteral("x<|y")},
            {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
            {"store code and line feed", QStringLiteral("\u00a4\u00c5\n\u0001l")},
            {"line feed after matched marks", QStringLiteral("<|x|>\ny")},
        };
        for (const auto &text : texts) {
            QTest::newRow(qPrintable(QStringLiteral("%1 kwdx").arg(text.first)))
                << text.second << QStringLiteral("kwdx");
            QTest::newRow(qPrintable(QStringLiteral("%1 kwd").arg(text.first)))
                << text.second << QStringLiteral("kwd");
        }
    }

    void hostileTextsSaveAndOpen()
    {
        QFETCH(QString, hostile);
        QFETCH(QString, suffix);
        auto window = KwTestDrawing::start();
        fillHostilePage(window.get(), hostile);
        if (QTest::currentTestFailed())
            return;
        int texts = 0;
        int graphs = 0;
        for (KwFigure *figure : KwTestDrawing::collectionOf(window.get())->currentPage()->figures()) {
            texts += qobject_cast<KwFigText *>(figure) && holds(figure, hostile);
            graphs += qobject_cast<KwFigGraph *>(figure) && holds(figure, hostile);
        }
        QVERIFY(texts > 0 && graphs > 0);
        const QString path = m_folder.filePath(QStringLiteral("hostile.") + suffix);
        if (suffix == window->product().currentSuffix()) {
            const QString fault = KwTest::saveThenOpenFault(window.get(), &m_dialogs, path);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        } else {
            // The older form holds fewer fields (not the constants k and v): it must
            // open again, its texts whole.
            QVERIFY(window->saveFile(path));
            window->collection()->setModified(false);
            window->fileClose();
            window->openFile(path);
            QCOMPARE(window->currentFile(), path);
            QCOMPARE(m_dialogs.messages, QStringList());
        }
        // The text box and the graph's function still hold the text after the trip.
        QStringList kinds;
        for (KwFigure *figure : KwTestDrawing::collectionOf(window.get())->currentPage()->figures()) {
            if ((qobject_cast<KwFigText *>(figure) || qobject_cast<KwFigGraph *>(figure))
                && holds(figure, hostile))
                kinds << QString::fromLatin1(figure->metaObject()->className());
        }
        QVERIFY2(kinds.count(QStringLiteral("KwFigText")) == texts
                     && kinds.count(QStringLiteral("KwFigGraph")) == graphs,
                 qPrintable(kinds.join(',')));
    }

    // Save As in the older form keeps whatever name is typed: a drawing so saved under
    // the current suffix opens again, and Save then writes it in the current form.
    void olderFormUnderTheCurrentSuffix()
    {
        auto window = KwTestDrawing::start();
        fillHostilePage(window.get(), QStringLiteral("x"));
        if (QTest::currentTestFailed())
            return;
        const int figures = KwTestDrawing::collectionOf(window.get())->currentPage()->figures().size();
        const QString path = m_folder.filePath(QStringLiteral("older-form.kwdx"));
        m_dialogs.fileNames = QStringList{path};
        QVERIFY(window->fileSaveAs());
        QVERIFY(QFile(path).exists());
        for (int round = 0; round < 2; ++round) {
            window->collection()->setModified(false);
            window->fileClose();
            window->openFile(path);
            QCOMPARE(m_dialogs.messages, QStringList());
            QCOMPARE(window->currentFile(), path);
            QCOMPARE(KwTestDrawing::collectionOf(window.get())->currentPage()->figures().size(), figures);
            QVERIFY(window->fileSave());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(8), QByteArray("\0\0\0\4kwdx", 8));
    }

    // A figure whose own stored type differs from the type its list makes it as would be
    // saved under a type no reader makes: both forms refuse it.
    void figureOfAnotherStoredTypeIsRefused_data()
    {
        QTest::addColumn<int>("storedType");
        QTest::newRow("type 8388608") << 8388608;
        QTest::newRow("garbage type") << 77777;
        QTest::newRow("type of a circle") << 5;
    }

    void figureOfAnotherStoredTypeIsRefused()
    {
        QFETCH(int, storedType);
        auto window = KwTestDrawing::start();
        KwDrawWidget *page = KwTestDrawing::collectionOf(window.get())->currentPage();
        KwTestDrawing::fillPage(page, 1, 9, 3);
        KwFigure *figure = page->figures().at(1);
        const int listed = figure->type();
        QVERIFY(listed != storedType);

        // The record form: the list names one type, the figure's record another.
        const QString text = page->figures().toRecordText(KwRecord::WriteVerbose);
        const QString own = QStringLiteral("<|m_Type=%1|>").arg(listed);
        QVERIFY(text.count(own) >= 1);
        const int at = text.indexOf(QStringLiteral("<|~1="));
        QString changed = text;
        changed.replace(changed.indexOf(own, at), own.size(),
                        QStringLiteral("<|m_Type=%1|>").arg(storedType));
        KwFigureVector figures;
        figures.setClassName(page->figures().className());
        figures.fromRecordText(changed);
        QVERIFY(!figures.lastReadWhole());
        QCOMPARE(figures.size(), 0);

        // The stream form: the figure's own fields carry the type after the list's.
        figure->setType(storedType);
        const QString path = m_folder.filePath(QStringLiteral("stored-type.kwd"));
        QVERIFY(window->saveFile(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        QByteArray typeBytes;
        QDataStream(&typeBytes, QIODevice::WriteOnly) << qint32(storedType);
        QByteArray listedBytes;
        QDataStream(&listedBytes, QIODevice::WriteOnly) << qint32(listed);
        // The list's entry is the first of the two places the type stands.
        const int entry = bytes.indexOf(typeBytes);
        QVERIFY(entry > 0 && bytes.indexOf(typeBytes, entry + 4) > entry);
        bytes.replace(entry, 4, listedBytes);
        file.seek(0);
        file.write(bytes);
        file.close();

        auto reader = KwTestDrawing::start();
        const QStringList kept = KwTest::documentFields(reader.get());
        m_dialogs.fileNames << path;
        reader->fileOpen();
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(reader->currentFile() != path);
        QCOMPARE(KwTest::documentFields(reader.get()), kept);
    }

    // A .kwd whose figure fonts were damaged (a size no dialog gives, spacing and a stretch
    // that no record holds) opens with sane fonts that Save then Open keeps, and paints.
    void damagedFontInKwdStream_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("stretch");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("openedPoints"); // 0: the default size
        QTest::newRow("1e300 points") << 1e300 << 0 << 0.0 << 0.0;
        QTest::newRow("negative points") << -7.0 << 0 << 0.0 << 0.0;
        QTest::newRow("stretch and spacing") << 13.0 << 4000 << 250.0 << 13.0;
    }

    void damagedFontInKwdStream()
    {
        QFETCH(double, points);
        QFETCH(int, stretch);
        QFETCH(double, spacing);
        QFETCH(double, openedPoints);
        auto window = KwTestDrawing::start();
        KwDrawWidget *page = KwTestDrawing::collectionOf(window.get())->currentPage();
        KwTestDrawing::fillPage(page, 1, 5);
        const QFont marker(QStringLiteral("DejaVu Serif"), 17);
        for (KwFigure *figure : page->figures())
            figure->setFont(marker);
        const QString path = m_folder.filePath(QStringLiteral("damaged-font.kwd"));
        QVERIFY(window->saveFile(path));

        // Every stream form of the marker font in the file becomes the damaged font's.
        const auto streamed = [](const QFont &font) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_6);
            out << font;
            return bytes;
        };
        QFont damaged = marker;
        // Qt refuses a size below 0 as a value; the stream carries it all the same.
        damaged.setPointSizeF(points > 0 ? points : 17);
        if (stretch)
            damaged.setStretch(stretch);
        if (spacing != 0)
            damaged.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        QByteArray damagedBytes = streamed(damaged);
        if (points <= 0) {
            QByteArray size;
            QDataStream(&size, QIODevice::WriteOnly) << points;
            const QByteArray markerSize = [] {
                QByteArray b;
                QDataStream(&b, QIODevice::WriteOnly) << 17.0;
                return b;
            }();
            damagedBytes.replace(damagedBytes.indexOf(markerSize), 8, size);
        }
        const QByteArray markerBytes = streamed(marker);
        QCOMPARE(damagedBytes.size(), markerBytes.size());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int fonts = bytes.count(markerBytes);
        QVERIFY2(fonts >= 5, qPrintable(QString::number(fonts)));
        bytes.replace(markerBytes, damagedBytes);
        file.seek(0);
        file.write(bytes);
        file.close();

        auto reader = KwTestDrawing::start();
        reader->openFile(path);
        QCOMPARE(reader->currentFile(), path);
        QCOMPARE(m_dialogs.messages, QStringList());
        int families = 0;
        const double defaultPoints = QFont().pointSizeF();
        for (KwFigure *figure : KwTestDrawing::collectionOf(reader.get())->currentPage()->figures()) {
            const QFont font = figure->font();
            if (font.family() != marker.family())
                continue;
            ++families;
            const QByteArray kind = figure->metaObject()->className();
            QVERIFY2(font.pointSizeF() == (openedPoints > 0 ? openedPoints : defaultPoints),
                     kind.constData());
            QVERIFY2(font.stretch() == QFont().stretch() && font.letterSpacing() == 0,
                     kind.constData());
        }
        QVERIFY2(families >= 5, qPrintable(QStringLiteral("%1 of %2").arg(families).arg(fonts)));
        QVERIFY(!KwTest::inkBox(reader->collection()->grab().toImage()).isNull());
        const QString fault = KwTest::saveThenOpenFault(
            reader.get(), &m_dialogs, m_folder.filePath(QStringLiteral("damaged-font.kwdx")));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A 3-D graph's view, fitted at its first paint and then zoomed and moved, is the view
    // the saved drawing opens and paints with, in both forms.
    void graphViewSurvivesSaveAndOpen_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("kwdx") << QStringLiteral("kwdx");
        QTest::newRow("kwd") << QStringLiteral("kwd");
    }

    void graphViewSurvivesSaveAndOpen()
    {
        QFETCH(QString, suffix);
        std::unique_ptr<KwDraw> window = KwDrawTest::makeWindow();
        KwFigGraph *figure = KwDrawTest::addParabolaGraph(window.get(), QPoint(80, 60), QPoint(420, 300));
        KwGraphScene &g = figure->scene();
        g.functions()[0].options().setEntered(QStringLiteral("z=x^2-y^2"));
        g.SetAllChange();
        window->drawCollection()->grab();
        QVERIFY(g.is3D());
        KwOptionSpace3D &view = g.options().space();
        QVERIFY(view.xZoom() != 1.0);
        view.setXZoom(view.xZoom() * 1.5);
        view.setYZoom(view.yZoom() * 1.25);
        view.setXOffset(view.xOffset() + 7.25);
        view.setYOffset(view.yOffset() - 3.5);
        window->drawCollection()->grab();
        const QVector<double> before = {view.xZoom(), view.yZoom(), view.xOffset(), view.yOffset()};

        const QString path = m_folder.filePath(QStringLiteral("view.") + suffix);
        QVERIFY(suffix == QLatin1String("kwdx") ? window->writeFile(path, false)
                                                : window->saveFile(path));
        window->collection()->setModified(false);
        window->fileClose();
        window->openFile(path);
        QCOMPARE(window->currentFile(), path);
        window->drawCollection()->grab();
        auto *reopened = qobject_cast<KwFigGraph *>(KwDrawTest::pageOf(window.get())->figures().at(0));
        QVERIFY(reopened && reopened->scene().is3D());
        const KwOptionSpace3D &now = reopened->scene().options().space();
        // Six decimals are what the record text keeps of a double.
        for (int i = 0; i < 4; ++i) {
            const double after[] = {now.xZoom(), now.yZoom(), now.xOffset(), now.yOffset()};
            QVERIFY2(std::fabs(after[i] - before.at(i)) < 1e-6,
                     qPrintable(QStringLiteral("%1: %2 became %3").arg(i).arg(before.at(i)).arg(after[i])));
        }
    }

    // The figures made of members, dragged out with their tools, keep every member's
    // points through Save and Open, in both forms: the Venn diagrams' name arcs reach
    // beyond their frame, to -50 and 1050 thousandths of it.
    void builtMembersSaveAndOpen_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("kwdx") << QStringLiteral("kwdx");
        QTest::newRow("kwd") << QStringLiteral("kwd");
    }

    void builtMembersSaveAndOpen()
    {
        QFETCH(QString, suffix);
        std::unique_ptr<KwDraw> window = KwDrawTest::makeWindow();
        window->resize(1100, 760);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwDrawWidget *page = KwDrawTest::pageOf(window.get());
        window->toolAction(QStringLiteral("toolVenn2"))->trigger();
        KwDrawTest::drag(page, QPoint(60, 40), QPoint(360, 250));
        window->toolAction(QStringLiteral("toolVenn3"))->trigger();
        KwDrawTest::drag(page, QPoint(420, 40), QPoint(720, 340));
        QCOMPARE(page->figures().size(), 2);
        double left = 0;
        for (KwFigure *venn : page->figures()) {
            auto *members = dynamic_cast<KwGroupMembers *>(venn);
            QVERIFY(members && members->groupMembers().size() > 10);
            for (KwFigure *member : members->groupMembers()) {
                for (int i = 0; i < member->controlPoints().size(); ++i)
                    left = qMin(left, member->controlPoints().position(i).x);
            }
        }
        QCOMPARE(left, -50.0);
        const QString fault =
            KwTest::saveThenOpenFault(window.get(), &m_dialogs, m_folder.filePath(QStringLiteral("members.") + suffix));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // In the window, after each Close and Open, and across New, the keys reach the page
    // shown: what was copied pastes with Ctrl+V, and again; and the circle's information
    // tip of a document that went does not stand over the next one.
    void keysReachThePageOfEachDocument()
    {
        std::unique_ptr<KwDraw> window = KwDrawTest::makeWindow();
        window->resize(1100, 760);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        KwDrawCollection *collection = KwTestDrawing::collectionOf(window.get());
        KwAnnotationRelay *relay = collection->annotationRelay();
        const auto press = [&window](Qt::Key key) {
            QTest::keyClick(window->windowHandle(), key, Qt::ControlModifier);
        };
        window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
        KwDrawTest::drag(KwDrawTest::pageOf(window.get()), QPoint(200, 200), QPoint(300, 200));
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        const QString path = m_folder.filePath(QStringLiteral("keys.kwdx"));
        QVERIFY(window->writeFile(path, false));
        for (int round = 0; round < 3; ++round) {
            KwDrawWidget *page = KwDrawTest::pageOf(window.get());
            QCOMPARE(page->figures().size(), 1);
            // The user clicks the circle, copies it and rests the pointer on it.
            KwDrawTest::clickAt(page, QPoint(300, 200));
            QCOMPARE(page->selection().size(), 1);
            press(Qt::Key_C);
            KwDrawTest::moveTo(page, QPoint(300, 201));
            QVERIFY(relay->isTipDisplayed());
            const QImage withTip = page->grab().toImage();

            const QPointer<KwDrawWidget> gone(page);
            collection->setModified(false);
            window->fileNew();
            KwDrawWidget *next = KwDrawTest::pageOf(window.get());
            QVERIFY(next && !gone);
            QVERIFY(!relay->isTipDisplayed());
            const QImage fresh = next->grab().toImage();
            KwTest::saveImage(withTip, QStringLiteral("drawsaveopen-keys-tip"));
            KwTest::saveImage(fresh, QStringLiteral("drawsaveopen-keys-new"));
            // Nothing of the tip's box beside the circle on the new page.
            const QRect beside(310, 215, 150, 90);
            QVERIFY(!KwTest::inkBox(withTip, beside, 120).isNull());
            QVERIFY(KwTest::inkBox(fresh, beside, 120).isNull());
            press(Qt::Key_V);
            QCOMPARE(next->figures().size(), 1);
            press(Qt::Key_V);
            QCOMPARE(next->figures().size(), 2);

            collection->setModified(false);
            if (round % 2)
                window->fileClose();
            window->openFile(path);
            QCOMPARE(window->currentFile(), path);
        }
    }

    // A document's figures go with it, whether it is closed, replaced by Open or New, or
    // kept by a refused Open: the registry holds as many figures after each round as after
    // the first, the document's IDs find no figure once it is gone, and the clipboard's
    // copies, made on a page that went, paste into the next document.
    void documentsReleaseTheirFigures_data()
    {
        QTest::addColumn<QString>("replacedBy");
        QTest::newRow("close") << QStringLiteral("close");
        QTest::newRow("open") << QStringLiteral("open");
        QTest::newRow("new") << QStringLiteral("new");
        QTest::newRow("refused open") << QStringLiteral("refused");
    }

    void documentsReleaseTheirFigures()
    {
        QFETCH(QString, replacedBy);
        auto window = KwTestDrawing::start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwTestDrawing::fillTwoPages(window.get());
        const QString path = m_folder.filePath(QStringLiteral("released.kwdx"));
        QVERIFY(window->writeFile(path, false));
        const QString damaged = KwTest::halfCopy(path, m_folder.filePath(QStringLiteral("released-cut.kwdx")));
        QVERIFY(!damaged.isEmpty());
        window->collection()->setModified(false);
        window->fileClose();
        GADFactory &registry = GADFactory::global();
        const int atStart = registry.liveCount();

        KwDrawCollection *collection = KwTestDrawing::collectionOf(window.get());
        int afterRound = -1;
        for (int round = 0; round < 4; ++round) {
            window->openFile(path);
            QCOMPARE(window->currentFile(), path);
            KwDrawWidget *page = collection->currentPage();
            const int shown = page->figures().size();
            // What the previous round copied lands here.
            if (round > 0) {
                window->editPaste();
                QCOMPARE(page->figures().size(), shown + 3);
            }
            QList<KwFigure *> picked;
            for (int i = 0; i < 3; ++i)
                picked << page->figures().at(page->figures().size() - 1 - i);
            page->setSelection(picked);
            window->editCopy();
            // A deletion that undo could take back keeps the figure in the page's store.
            page->setSelection({page->figures().at(0)});
            page->deleteSelection();
            QVector<int> ids;
            for (KwGraphicBase *graphic : window->collection()->graphics())
                ids += figureIds(qobject_cast<KwDrawWidget *>(graphic)->figures());
            QVERIFY(ids.size() > 30);
            const int given = registry.size();

            window->collection()->setModified(false);
            if (replacedBy == QLatin1String("close")) {
                window->fileClose();
            } else if (replacedBy == QLatin1String("open")) {
                window->openFile(path);
                QCOMPARE(window->currentFile(), path);
            } else if (replacedBy == QLatin1String("new")) {
                window->fileNew();
            } else {
                m_dialogs.messages.clear();
                const int before = registry.liveCount();
                m_dialogs.fileNames << damaged;
                window->fileOpen();
                QCOMPARE(m_dialogs.messages.size(), 1);
                QCOMPARE(registry.liveCount(), before);
                window->fileClose();
            }
            QVERIFY(registry.size() >= given);
            for (int id : qAsConst(ids))
                QVERIFY2(!registry.figureFromId(id), qPrintable(QString::number(id)));
            if (afterRound >= 0)
                QCOMPARE(registry.liveCount(), afterRound);
            afterRound = registry.liveCount();
        }
        window->fileClose();
        QCOMPARE(registry.liveCount(), atStart + collection->figureClipboard().size());
        collection->setFigureClipboard(KwFigureVector());
        QCOMPARE(registry.liveCount(), atStart);
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawsaveopen-released"));
    }

    // The page's resolution belongs to the screen the document is shown on, not to the
    // device painted last: with a paint at another resolution between Save and Open (a
    // page painted for another device), the drawing opens at the screen's resolution and,
    // shown, holds every field it was saved with, in either form. Its annotation, hung on
    // the graph at a point between pixels, keeps its corners and the graph it labels.
    void paintAtAnotherResolutionBetweenSaveAndOpen_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("suffix");
        for (const char *suffix : {"kwdx", "kwd"}) {
            QTest::newRow(qPrintable(QStringLiteral("plane %1").arg(suffix)))
                << QStringLiteral("y=x^2") << QString::fromLatin1(suffix);
            QTest::newRow(qPrintable(QStringLiteral("space %1").arg(suffix)))
                << QStringLiteral("z=x^2-y^2") << QString::fromLatin1(suffix);
        }
    }

    void paintAtAnotherResolutionBetweenSaveAndOpen()
    {
        QFETCH(QString, function);
        QFETCH(QString, suffix);
        std::unique_ptr<KwDraw> window = KwDrawTest::makeWindow();
        // Shown: the page takes the screen's resolution, which the paint for another
        // device below must leave as it is.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwFigGraph *figure = KwDrawTest::addParabolaGraph(window.get(), QPoint(80, 60), QPoint(420, 300));
        figure->scene().functions()[0].options().setEntered(function);
        figure->scene().SetAllChange();
        KwDrawCollection *collection = KwTestDrawing::collectionOf(window.get());
        collection->grab();
        KwDrawWidget *page = collection->currentPage();
        KwDrawTest::moveTo(collection, QPoint(251, 177));
        page->setSelection({figure});
        page->addAnnotation();
        QCOMPARE(page->figures().size(), 2);
        auto *note = qobject_cast<KwFigAnnotation *>(page->figures().at(1));
        QVERIFY(note);
        note->annotation().setPlainText(QStringLiteral("the curve"), false);
        note->annotation().setDisplayed(true);
        // As the text editor's change does.
        note->fitFrameToText();
        QCOMPARE(note->style().labelledId(), int(figure->uniqueId()));
        page->clearSelection();
        const QImage saved = collection->grab().toImage();
        // In the plane the anchor is the curve's point; in space it is the box's corner.
        const QPointF anchor = note->annotation().anchorScreen();
        if (function.startsWith(QLatin1String("y=")))
            QVERIFY2(anchor.x() != std::trunc(anchor.x()) || anchor.y() != std::trunc(anchor.y()),
                     qPrintable(QStringLiteral("%1 %2").arg(anchor.x()).arg(anchor.y())));
        const double resolution = page->resolution();
        const QStringList before = KwTest::documentFields(window.get());
        const QString path = m_folder.filePath(QStringLiteral("resolution.") + suffix);
        QVERIFY(suffix == QLatin1String("kwdx") ? window->writeFile(path, false)
                                                : window->saveFile(path));

        const int otherDpi = collection->logicalDpiX() == 96 ? 120 : 96;
        QImage other(collection->size(), QImage::Format_ARGB32_Premultiplied);
        other.setDotsPerMeterX(qRound(otherDpi / 0.0254));
        other.setDotsPerMeterY(qRound(otherDpi / 0.0254));
        other.fill(Qt::white);
        {
            QPainter painter(&other);
            page->paintPage(&painter, page->pageRectangle());
        }
        // A paint for another device leaves the screen's resolution as it was.
        QCOMPARE(currentDpi, collection->logicalDpiX());

        const auto drift = [&] { return KwTest::firstDifference(before, KwTest::documentFields(window.get())); };
        window->collection()->setModified(false);
        window->fileClose();
        window->openFile(path);
        QCOMPARE(window->currentFile(), path);
        // Before the graph's first layout too: the annotation does not follow a point
        // the graph has not computed yet.
        QVERIFY2(drift().isEmpty(), qPrintable(drift()));
        KwDrawWidget *reopened = collection->currentPage();
        QCOMPARE(reopened->resolution(), resolution);
        QCOMPARE(reopened->figures().size(), 2);
        auto *back = qobject_cast<KwFigAnnotation *>(reopened->figures().at(1));
        QVERIFY(back);
        QCOMPARE(back->style().labelledId(), int(reopened->figures().at(0)->uniqueId()));
        const QImage shown = collection->grab().toImage();
        KwTest::saveImage(shown, QStringLiteral("drawsaveopen-resolution-") + QTest::currentDataTag());
        QVERIFY(!KwTest::inkBox(shown).isNull());
        // The record form keeps six decimals of the 3-D view: a few edge pixels of the
        // surface may fall the other way.
        QCOMPARE(shown.size(), saved.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != saved.pixel(x, y);
        }
        QVERIFY2(differing <= 50, qPrintable(QString::number(differing)));
        QVERIFY2(drift().isEmpty(), qPrintable(drift()));
    }

    // A 3-D graph and a label hung on it, on a screen of 96 or 100 dots per inch (the page's
    // resolution set as the screen sets it, so that any screen shows it): Save and Open give
    // back the label's frame corner field for field and draw the page pixel for pixel. At
    // 96 dpi the frame's corner lies a hair below a whole page unit, which the file keeps as
    // the whole unit, and the view's grid edges lie where the view's six stored decimals
    // move them.
    void spaceGraphAndItsLabelComeBackAtEachResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("suffix");
        for (const int dpi : {96, 100}) {
            for (const char *suffix : {"kwdx", "kwd"})
                QTest::newRow(qPrintable(QStringLiteral("%1 dpi %2").arg(dpi).arg(QLatin1String(suffix))))
                    << dpi << QString::fromLatin1(suffix);
        }
    }

    void spaceGraphAndItsLabelComeBackAtEachResolution()
    {
        QFETCH(int, dpi);
        QFETCH(QString, suffix);
        std::unique_ptr<KwDraw> window = KwDrawTest::makeWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwDrawCollection *collection = KwTestDrawing::collectionOf(window.get());
        collection->setResolution(2540.0 / dpi);
        KwFigGraph *figure = KwDrawTest::addParabolaGraph(window.get(), QPoint(80, 60), QPoint(420, 300));
        figure->scene().functions()[0].options().setEntered(QStringLiteral("z=x^2-y^2"));
        figure->scene().SetAllChange();
        collection->grab();
        KwDrawWidget *page = collection->currentPage();
        QCOMPARE(page->resolution(), 2540.0 / dpi);
        KwDrawTest::moveTo(collection, QPoint(251, 177));
        page->setSelection({figure});
        page->addAnnotation();
        QCOMPARE(page->figures().size(), 2);
        auto *note = qobject_cast<KwFigAnnotation *>(page->figures().at(1));
        QVERIFY(note);
        note->annotation().setPlainText(QStringLiteral("the curve"), false);
        note->annotation().setDisplayed(true);
        note->fitFrameToText();
        page->clearSelection();
        // The label's frame on the canvas, with its border.
        const QPoint origin = page->mapTo(collection, QPoint(0, 0));
        const QRect label = QRect(page->toWidget(note->controlPoints().position(1)) + origin,
                                  page->toWidget(note->controlPoints().position(3)) + origin)
                                .normalized()
                                .adjusted(-3, -3, 3, 3);
        const QImage saved = collection->grab().toImage();
        QVERIFY(!KwTest::inkBox(saved, label).isNull());
        const KwVector corner = note->annotation().boxCorner();
        const QStringList before = KwTest::documentFields(window.get());
        const QString path = m_folder.filePath(QStringLiteral("label.") + suffix);
        QVERIFY(suffix == QLatin1String("kwdx") ? window->writeFile(path, false)
                                                : window->saveFile(path));
        window->collection()->setModified(false);
        window->fileClose();
        window->openFile(path);
        QCOMPARE(window->currentFile(), path);
        const QString drift = KwTest::firstDifference(before, KwTest::documentFields(window.get()));
        QVERIFY2(drift.isEmpty(), qPrintable(drift));
        KwDrawWidget *reopened = collection->currentPage();
        QCOMPARE(reopened->resolution(), 2540.0 / dpi);
        QCOMPARE(reopened->figures().size(), 2);
        auto *back = qobject_cast<KwFigAnnotation *>(reopened->figures().at(1));
        QVERIFY(back);
        QCOMPARE(back->annotation().boxCorner().x, corner.x);
        QCOMPARE(back->annotation().boxCorner().y, corner.y);
        const QImage shown = collection->grab().toImage();
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawsaveopen-label-") + QTest::currentDataTag());
        QCOMPARE(shown.copy(label), saved.copy(label));
        QCOMPARE(shown.size(), saved.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != saved.pixel(x, y);
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }

    // With a drawing of hostile texts open, File > Open of a damaged file says so once and
    // leaves the drawing as it was, field for field and on screen.
    void refusedOpenKeepsTheDrawing()
    {
        auto window = KwTestDrawing::start();
        fillHostilePage(window.get(), QStringLiteral("|x|>2 y<|x|"));
        if (QTest::currentTestFailed())
            return;
        KwTestDrawing::fillTwoPages(window.get());
        const QString keptPath = m_folder.filePath(QStringLiteral("kept.kwdx"));
        QVERIFY(window->writeFile(keptPath, false));
        window->collection()->setModified(false);
        window->fileClose();
        m_dialogs.fileNames << keptPath;
        window->fileOpen();
        QCOMPARE(window->currentFile(), keptPath);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList fields = KwTest::documentFields(window.get());
        const QVector<int> counts = KwTestDrawing::figuresPerPage(window.get());
        QVERIFY(counts.size() == 2 && counts.at(0) > 25);
        const QImage shown = window->collection()->grab().toImage();

        const QString damaged = KwTest::halfCopy(keptPath, m_folder.filePath(QStringLiteral("damaged.kwdx")));
        QVERIFY(!damaged.isEmpty());
        m_dialogs.fileNames << damaged;
        window->fileOpen();

        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.first().contains(damaged));
        QCOMPARE(window->currentFile(), keptPath);
        QCOMPARE(KwTestDrawing::figuresPerPage(window.get()), counts);
        const QString drift = KwTest::firstDifference(fields, KwTest::documentFields(window.get()));
        QVERIFY2(drift.isEmpty(), qPrintable(drift));
        const QImage after = window->collection()->grab().toImage();
        KwTest::saveImage(after, QStringLiteral("drawsaveopen-kept"));
        QVERIFY(!KwTest::inkBox(after).isNull());
        QVERIFY(after == shown);
    }
};

KW_TEST_MAIN(TestDrawSaveOpen)
#include "tst_drawsaveopen.moc"
