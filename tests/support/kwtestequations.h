#pragma once

#include "kwtestdamage.h"

#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "shell/dialogs/kwgraphichistory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>

// Equation documents for the tests of the equation program's documents: the started
// window, entries typed into it, and the texts they hold.
namespace KwTestEquations {

// Twelve entries of every kind of construct.
inline QStringList sampleLines()
{
    return {
        QStringLiteral("x=(-b+-sqrt(b^2-4ac))/(2a)"), QStringLiteral("a^2+b^2=c^2"),
        QStringLiteral("sin^2 th+cos^2 th=1"), QStringLiteral("int(0,1) x^2 dx=1/3"),
        QStringLiteral("sum(i=1,n) i=n(n+1)/2"), QStringLiteral("lim(x->0) sin x/x=1"),
        QStringLiteral("2 1/2+1 3/4"), QStringLiteral("F=(Gm\\1m\\2)/r^2"),
        QStringLiteral("[[1,2],[3,4]]"), QStringLiteral("y=mx+c"),
        QStringLiteral("sqrt(sqrt(sqrt(x)))"), QStringLiteral("\"the gradient is\" 2/3"),
    };
}

inline std::unique_ptr<KwEquationWindow> start()
{
    auto window = std::make_unique<KwEquationWindow>();
    window->setArguments({QStringLiteral("KwEquation6")});
    window->startUp();
    return window;
}

// Each text typed into an entry of its own, the first into the entry that is open.
inline void typeEntries(KwEquationWindow *window, const QStringList &texts)
{
    QTextEdit *edit = window->textBar()->textEdit();
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            window->newGraphic();
        edit->setPlainText(texts.at(i));
    }
}

// What answers the graphics history dialog (KwTestDialogs::onExec): the graphic stored
// under id picked and the dialog accepted; every other dialog rejected.
inline std::function<int(QDialog *)> historyPicking(const QString &id)
{
    return [id](QDialog *dialog) {
        auto *history = qobject_cast<KwGraphicHistory *>(dialog);
        if (!history)
            return int(QDialog::Rejected);
        QTreeWidgetItem *graphics = history->list()->topLevelItem(0);
        for (int i = 0; graphics && i < graphics->childCount(); ++i) {
            if (graphics->child(i)->data(0, Qt::UserRole).toString() == id)
                history->list()->setCurrentItem(graphics->child(i));
        }
        return int(QDialog::Accepted);
    };
}

inline QString plainOf(const QString &html)
{
    QTextEdit edit;
    edit.setHtml(html);
    return edit.toPlainText();
}

// The plain texts of the entries, in order.
inline QStringList entryTexts(KwEquationWindow *window)
{
    QStringList texts;
    KwEquationCollection *collection = window->equationCollection();
    for (int i = 0; i < collection->count(); ++i)
        texts << plainOf(collection->entryAt(i)->text());
    return texts;
}

// The program's names (its settings file) and quiet readers (they log every entry).
inline void startDamagedEquations(KwTestDialogs &dialogs)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kw Equation 6"));
    KwDialogs::setInstance(&dialogs);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

// The sample document saved in one form (current: .kwex, else .kwe), damaged 300 ways and
// opened in a window that holds a small kept document (KwTest::openDamagedCopies). An
// opened copy has every entry, none emptied: a flipped bit or a zeroed run inside an
// entry's markup may change what it shows (even hide all of it), but the entry keeps the
// text it stored, and a save writes that text back.
inline void openDamagedEquations(KwTestDialogs &dialogs, const QTemporaryDir &folder, bool current,
                                 quint32 seed)
{
    const QString suffix = current ? QStringLiteral("kwex") : QStringLiteral("kwe");
    const QString path = folder.filePath(QStringLiteral("equations.") + suffix);
    QByteArray file;
    QStringList original;
    {
        auto writer = start();
        typeEntries(writer.get(), sampleLines());
        original = entryTexts(writer.get());
        QCOMPARE(original, sampleLines());
        QVERIFY(current ? writer->writeFile(path, false) : writer->saveFile(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        file = saved.readAll();
    }

    auto window = start();
    typeEntries(window.get(), {QStringLiteral("kept=1"), QStringLiteral("kept=2")});
    const QString keptFile = folder.filePath(QStringLiteral("kept.kwex"));
    QVERIFY(window->writeFile(keptFile, false));
    const QStringList kept = entryTexts(window.get());
    // The undamaged file opens whole through the whole command.
    dialogs.fileNames << path;
    window->collection()->setModified(false);
    window->fileOpen();
    QCOMPARE(entryTexts(window.get()), original);
    QVERIFY(dialogs.messages.isEmpty());
    dialogs.fileNames << keptFile;
    window->fileOpen();
    QCOMPARE(entryTexts(window.get()), kept);

    KwTest::DamagedOpening opening;
    opening.window = window.get();
    opening.dialogs = &dialogs;
    opening.keptFile = keptFile;
    opening.damagedPath = folder.filePath(QStringLiteral("damaged.") + suffix);
    opening.contents = [&window] { return entryTexts(window.get()); };
    opening.wholeFault = [&window, &original] {
        KwEquationCollection *collection = window->equationCollection();
        if (collection->count() != original.size())
            return QStringLiteral("%1 entries").arg(collection->count());
        for (int i = 0; i < collection->count(); ++i) {
            if (collection->entryAt(i)->text().size() <= 100)
                return QStringLiteral("entry %1 emptied").arg(i);
        }
        return QString();
    };
    const QVector<KwTest::Damage> copies = KwTest::damagedCopies(
        file, seed, {"KwEquationCollection", "KwEquationWidget", "Collection", "KwEOptions"});
    QCOMPARE(copies.size(), 300);
    int opened = 0;
    int refused = 0;
    KwTest::openDamagedCopies(opening, copies, opened, refused);
    if (QTest::currentTestFailed())
        return;
    // Most damage is caught: over a third of the copies are refused.
    QVERIFY(3 * refused > opened + refused);
}

} // namespace KwTestEquations
