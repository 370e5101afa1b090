#pragma once

#include "kwtestofficewindow.h"
#include "kwtestsanitized.h"

#include "shell/graphics/kwgraphiccollection.h"
#include "shell/mainwindow/kwmainwindow.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtTest/QtTest>

#include <functional>

namespace KwTest {

struct Damage
{
    QString name;
    QByteArray bytes;
};

// 300 damaged copies of a saved document: 100 cuts (at every 1%), 100 single flipped bits,
// 50 zeroed runs and 50 huge counts, half of them at the counts that follow the blocks'
// QString tags (countTags, in Latin-1), half anywhere.
QVector<Damage> damagedCopies(const QByteArray &file, quint32 seed, const QList<QByteArray> &countTags);

// A window with a document open from keptFile, and what it holds.
struct DamagedOpening
{
    KwMainWindow *window = nullptr;
    KwTestDialogs *dialogs = nullptr;
    QString keptFile;
    QString damagedPath;                       // where each copy is written
    std::function<QStringList()> contents;     // what the open document holds
    std::function<QString()> wholeFault;       // empty when it holds the whole original
};

// Opens every copy through File > Open's code path: each either opens whole and silently,
// or is refused with one message and the open document as it was. Fills opened and
// refused; fails the running test at the first copy that does neither. Under the
// sanitizers, which make an open some fifteen times slower, every fourth copy is opened.
inline void openDamagedCopies(const DamagedOpening &o, const QVector<Damage> &all,
                              int &opened, int &refused)
{
    QVector<Damage> copies;
    for (int i = 0; i < all.size(); i += KwTest::sanitized ? 4 : 1)
        copies.append(all.at(i));
    opened = refused = 0;
    const QStringList kept = o.contents();
    QCOMPARE(o.window->currentFile(), o.keptFile);
    QElapsedTimer clock;
    clock.start();
    for (const Damage &damage : copies) {
        QFile out(o.damagedPath);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damage.bytes);
        out.close();
        o.dialogs->messages.clear();
        o.window->collection()->setModified(false);
        // What File > Open does once the name is chosen (an undamaged file opened through
        // the whole command also stores each graphic with its thumbnail).
        o.window->openFile(o.damagedPath);
        const QString why = damage.name + QStringLiteral(": ") + o.dialogs->messages.join(" / ");
        if (o.window->currentFile() == o.damagedPath) {
            const QString fault = o.wholeFault();
            QVERIFY2(fault.isEmpty(), qPrintable(why + QStringLiteral(" / ") + fault));
            QVERIFY2(o.dialogs->messages.isEmpty(), qPrintable(why));
            ++opened;
            // Back to the kept document for the next copy (closed first, so the open has
            // nothing to keep).
            o.window->collection()->setModified(false);
            o.window->fileClose();
            o.window->openFile(o.keptFile);
            QCOMPARE(o.contents(), kept);
        } else {
            QVERIFY2(o.dialogs->messages.size() == 1, qPrintable(why));
            const QStringList now = o.contents();
            QVERIFY2(now == kept, qPrintable(why + QStringLiteral(" / ") + now.join(",")));
            QCOMPARE(o.window->currentFile(), o.keptFile);
            ++refused;
        }
    }
    qInfo("%s: %d opened whole, %d refused, %lld ms", qPrintable(o.damagedPath), opened,
          refused, clock.elapsed());
}

} // namespace KwTest
