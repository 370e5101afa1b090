#pragma once

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwgroupmembers.h"

#include "kwtestdamage.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <memory>

// Drawings for the tests of the drawing program's documents: the started window, pages
// filled with every figure type, and what the pages hold.
namespace KwTestDrawing {

class Window : public KwDraw
{
public:
    using KwDraw::readFile;
};

inline std::unique_ptr<Window> start()
{
    auto window = std::make_unique<Window>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

inline KwDrawCollection *collectionOf(KwDraw *window)
{
    return qobject_cast<KwDrawCollection *>(window->collection());
}

// Figures of a list, the members of groups counted (depth first).
inline int figureCount(const KwFigureVector &figures)
{
    int count = 0;
    for (KwFigure *figure : figures) {
        ++count;
        if (auto *group = dynamic_cast<KwGroupMembers *>(figure))
            count += figureCount(group->groupMembers());
    }
    return count;
}

// Figures per page, in page order.
inline QVector<int> figuresPerPage(KwDraw *window)
{
    QVector<int> counts;
    for (KwGraphicBase *graphic : window->collection()->graphics()) {
        if (auto *page = qobject_cast<KwDrawWidget *>(graphic))
            counts.append(figureCount(page->figures()));
    }
    return counts;
}

// The same as text, one page a line.
inline QStringList pageContents(KwDraw *window)
{
    QStringList pages;
    for (int count : figuresPerPage(window))
        pages << QString::number(count);
    return pages;
}

// Every type whose family is built (at most limit figures), made and placed with its
// points across the page.
inline void fillPage(KwDrawWidget *page, int copies, int seed, int limit = 1000)
{
    QRandomGenerator random{quint32(seed)};
    for (int copy = 0; copy < copies; ++copy) {
        for (int type = 1; type <= 78 && page->figures().size() < limit; ++type) {
            if (!GADFactory::canCreate(type) || type == 67 || type == 65 || type == 21)
                continue;
            KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
            if (!figure)
                continue;
            for (int i = 0; i < figure->controlPoints().size(); ++i)
                figure->setControlPointPosition(
                    i, KwVector(1000 + random.bounded(20000), 1000 + random.bounded(20000)));
            figure->UpdateGeometryInfo();
            figure->setPage(page);
            page->figures().append(figure);
            figure->setScale(page->resolution());
        }
    }
}

// Two pages: every figure type on the first (five of them one group), four on the second.
inline void fillTwoPages(KwDraw *window)
{
    KwDrawCollection *collection = collectionOf(window);
    fillPage(collection->currentPage(), 1, 7);
    KwDrawWidget *first = collection->currentPage();
    QList<KwFigure *> members;
    for (int i = 0; i < 5; ++i)
        members << first->figures().at(i);
    first->setSelection(members);
    first->group();
    KwDrawWidget *second = collection->newGraphic(QString(), QString());
    collection->addGraphic(second);
    fillPage(second, 1, 11, 4);
}

// The drawing of fillTwoPages saved in one form (current: .kwdx, else .kwd), damaged 300
// ways and opened in a window that holds a small kept document (KwTest::openDamagedCopies).
// With parts above 1 only every parts-th copy from part on is opened, so that the copies
// can be shared among programs.
inline void openDamagedDrawings(KwTestDialogs &dialogs, const QTemporaryDir &folder, bool current,
                                quint32 seed, int part = 0, int parts = 1)
{
    const QString suffix = current ? QStringLiteral("kwdx") : QStringLiteral("kwd");
    QVector<int> original;
    QByteArray file;
    const QString path = folder.filePath(QStringLiteral("drawing.") + suffix);
    {
        auto writer = start();
        fillTwoPages(writer.get());
        original = figuresPerPage(writer.get());
        QVERIFY(current ? writer->writeFile(path, false) : writer->saveFile(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        file = saved.readAll();
    }
    QVERIFY(original.size() == 2 && original.at(0) > 25);
    {
        // The undamaged file opens whole through the whole command.
        auto reader = start();
        dialogs.fileNames << path;
        reader->fileOpen();
        QCOMPARE(figuresPerPage(reader.get()), original);
        QVERIFY(dialogs.messages.isEmpty());
    }

    auto window = start();
    // A small document, so that putting it back after each copy costs little.
    fillPage(collectionOf(window.get())->currentPage(), 1, 3, 3);
    const QString keptFile = folder.filePath(QStringLiteral("kept.kwdx"));
    QVERIFY(window->writeFile(keptFile, false));

    KwTest::DamagedOpening opening;
    opening.window = window.get();
    opening.dialogs = &dialogs;
    opening.keptFile = keptFile;
    opening.damagedPath = folder.filePath(QStringLiteral("damaged.") + suffix);
    opening.contents = [&window] { return pageContents(window.get()); };
    opening.wholeFault = [&window, &original] {
        const QVector<int> now = figuresPerPage(window.get());
        return now == original ? QString() : QStringLiteral("figures per page differ");
    };
    const QVector<KwTest::Damage> all = KwTest::damagedCopies(
        file, seed, {"KwDrawCollection", "KwFigureVector", "KwDrawWidget", "Collection", "KwControlPointArray"});
    QCOMPARE(all.size(), 300);
    QVector<KwTest::Damage> copies;
    for (int i = part; i < all.size(); i += parts)
        copies.append(all.at(i));
    int opened = 0;
    int refused = 0;
    KwTest::openDamagedCopies(opening, copies, opened, refused);
    if (QTest::currentTestFailed())
        return;
    // Most damage is caught: over a third of the copies are refused.
    QVERIFY(3 * refused > opened + refused);
}

// What every damaged-drawing program sets up: the figure families, quiet readers (they
// log every point they read) and the dialogs answered by dialogs.
inline void startDamagedDrawings(KwTestDialogs &dialogs)
{
    registerFigureFamilies();
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    KwDialogs::setInstance(&dialogs);
}

} // namespace KwTestDrawing
