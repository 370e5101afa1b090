#pragma once

#include "kwtestofficewindow.h"
#include "kwtestsanitized.h"

#include "shell/graphics/kwgraphiccollection.h"
#include "shell/mainwindow/kwmainwindow.h"
#include "foundation/record/kwrecord.h"
#include "shell/graphics/kwgraphicbase.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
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

// Writes the first half of the file at path to the file at cut, as a save cut short
// leaves it; returns cut, or an empty string when either file cannot be used.
inline QString halfCopy(const QString &path, const QString &cut)
{
    QFile in(path);
    QFile out(cut);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray bytes = in.readAll();
    return out.write(bytes.left(bytes.size() / 2)) == bytes.size() / 2 ? cut : QString();
}

// The open document field for field: every graphic's verbose record text, one field a
// line.
inline QStringList documentFields(KwMainWindow *window)
{
    QStringList fields;
    for (KwGraphicBase *graphic : window->collection()->graphics())
        fields << graphic->recordText(KwRecord::WriteVerbose).split(QLatin1Char('\n'));
    return fields;
}

// The first field in which two documents differ, or empty.
inline QString firstDifference(const QStringList &a, const QStringList &b)
{
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString left = a.value(i, QStringLiteral("(none)"));
        const QString right = b.value(i, QStringLiteral("(none)"));
        if (left != right)
            return QStringLiteral("field %1: %2 became %3").arg(i).arg(left.left(300), right.left(300));
    }
    return QString();
}

// Saves the window's document to path, in the current form when the path has its suffix
// and else in the program's own older form, and opens it again: empty when it opened
// silently holding the same document field for field, else what went wrong.
inline QString saveThenOpenFault(KwMainWindow *window, KwTestDialogs *dialogs, const QString &path)
{
    const QStringList before = documentFields(window);
    const bool current = QFileInfo(path).suffix() == window->product().currentSuffix();
    if (!(current ? window->writeFile(path, false) : window->saveFile(path)))
        return QStringLiteral("the save failed");
    window->collection()->setModified(false);
    window->fileClose();
    dialogs->messages.clear();
    window->openFile(path);
    if (window->currentFile() != path)
        return QStringLiteral("the saved document does not open: ") + dialogs->messages.join(" / ");
    if (!dialogs->messages.isEmpty())
        return QStringLiteral("the saved document opens with ") + dialogs->messages.join(" / ");
    return firstDifference(before, documentFields(window));
}

// A window with a document open from keptFile, and what it holds.
struct DamagedOpening
{
    KwMainWindow *window = nullptr;
    KwTestDialogs *dialogs = nullptr;
    QString keptFile;
    QString damagedPath;                       // where each copy is written
    std::function<QStringList()> contents;     // what the open document holds
    std::function<QString()> wholeFault;       // empty when it holds the whole original

    // Where an opened copy is saved again, beside the copy in the current form.
    QString savedPath() const
    {
        return QFileInfo(damagedPath).dir().filePath(QStringLiteral("saved.")
                                                     + window->product().currentSuffix());
    }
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
            // What opens saves and opens again unchanged.
            const QString drift = saveThenOpenFault(o.window, o.dialogs, o.savedPath());
            QVERIFY2(drift.isEmpty(), qPrintable(why + QStringLiteral(" / ") + drift));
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
