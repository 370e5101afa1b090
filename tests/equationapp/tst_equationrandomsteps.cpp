#include "kwtest.h"
#include "kwtestequations.h"
#include "kwtestmemory.h"
#include "kwtestofficewindow.h"
#include "kwtestsanitized.h"

#include "equation/dialogs/construct/kwmathinsertions.h"
#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "foundation/record/kwrecord.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "shell/dialogs/kwgraphichistory.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/properties/kwtreeproperties.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWizard>

#include <functional>
#include <memory>

#if defined(KW_TEST_SANITIZED)
// The process's memory bound under AddressSanitizer, which reserves too much address
// space for an rlimit: it ends the program when its resident size passes this.
extern "C" const char *__asan_default_options()
{
    return "hard_rss_limit_mb=3000";
}
#endif

namespace {
// What a document holds, entry by entry: its text, mode and options as record text.
QStringList documentOf(KwEquationCollection *collection)
{
    QStringList fields;
    for (int i = 0; i < collection->count(); ++i) {
        KwEquationWidget *entry = collection->entryAt(i);
        fields << entry->text() << QString::number(entry->mode())
               << entry->options().toRecordText(KwRecord::WriteVerbose);
    }
    return fields;
}

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

const char *const fragments[] = {
    "x^2+1", "sqrt(b^2-4ac)", "a/b", "int(0,1) x dx", "sum(i=1,n) i", "sin^2 th+cos^2 th=1",
    "[[1,2],[3,4]]", "2 1/2", "\"area\" =pi r^2", "lim(x->0) sin x/x", "y=mx+c", "F=ma",
    "2+3", "sin(90)", "e^(i pi)+1=0", "\t", " ", "=",
};
const char *const sizes[] = {"8", "12", "18", "36"};
} // namespace

// Seeded random steps through the equation window, as a user at it for an hour: typing,
// pasting, undo, entries, New, Open, Open Recent, Save and both Save As, Close, the
// graphics history, every Copy As, Evaluate, sizes, the preferences and the construct
// dialogs. After every step the bar shows the current entry, every file written reads back
// as the document it was written from, a refused Open leaves the document, and the
// process stays within its memory bound.
class TestEquationRandomSteps : public QObject
{
    Q_OBJECT

    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;
    std::unique_ptr<KwEquationWindow> m_window;
    QRandomGenerator m_random;
    QStringList m_names;      // the documents the steps save to and open
    QString m_refused;        // a file every Open refuses
    QString m_failure;        // the first broken invariant, with the step that broke it

    int pick(int count) { return int(m_random.bounded(quint32(count))); }
    QTextEdit *bar() const { return m_window->textBar()->textEdit(); }
    KwEquationCollection *collection() const { return m_window->equationCollection(); }
    void answerRandomly()
    {
        const int answers[] = {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel,
                               QMessageBox::Yes, QMessageBox::No};
        m_dialogs.answer = answers[pick(5)];
        m_dialogs.fileNames.clear();
        for (int i = 0; i < 3; ++i)
            m_dialogs.fileNames << (pick(6) == 0 ? m_refused : m_names.at(pick(m_names.size())));
    }

    void typeText()
    {
        QString text;
        for (int i = 1 + pick(3); i > 0; --i)
            text += QString::fromLatin1(fragments[pick(int(std::size(fragments)))]);
        bar()->setFocus();
        // A long entry is typed over: every key lays the whole entry out again.
        if (bar()->toPlainText().size() > 80)
            bar()->selectAll();
        else if (pick(3) == 0)
            bar()->moveCursor(pick(2) ? QTextCursor::End : QTextCursor::Start);
        QTest::keyClicks(bar(), text);
    }
    void paste()
    {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(fragments[pick(int(std::size(fragments)))]));
        m_window->editPaste();
    }
    void typeSize()
    {
        QLineEdit *edit = m_window->buttonBar()->fontSizeBox()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(sizes[pick(int(std::size(sizes)))]));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void preferences()
    {
        const bool accept = pick(2) == 0;
        m_dialogs.onExec = [this, accept](QDialog *dialog) {
            auto *tree = qobject_cast<KwTreeProperties *>(dialog);
            auto *general = dialog->findChild<KwGeneralPreferencesPage *>();
            if (!tree || !general)
                return int(QDialog::Rejected);
            // Up to 300 dots per inch: a copy at the finer ones takes seconds (the bound on
            // wide entries has a test of its own).
            general->copyResolution()->setCurrentIndex(pick(5));
            general->viewZoom()->setCurrentIndex(pick(general->viewZoom()->count()));
            general->transparentPNG()->setChecked(pick(2) == 0);
            for (int i = pick(3); i > 0; --i)
                tree->tree()->setCurrentRow(pick(tree->tree()->count()));
            QTest::mouseClick(tree->buttonBox()->button(accept ? QDialogButtonBox::Ok
                                                               : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            return dialog->result();
        };
        m_window->toolsPreferences();
    }
    void construct()
    {
        QVector<QAction *> constructs;
        for (const KwMathInsertions::Row &row : KwMathInsertions::rows()) {
            QAction *action = m_window->buttonBar()->insertionAction(QString::fromLatin1(row.name));
            if (action && row.construct != KwMathInsertions::Construct::None)
                constructs << action;
        }
        if (constructs.isEmpty())
            return;
        const bool accept = pick(4) != 0;
        m_dialogs.onExec = [accept](QDialog *) { return accept ? int(QDialog::Accepted) : int(QDialog::Rejected); };
        constructs.at(pick(constructs.size()))->trigger();
    }
    void history()
    {
        m_dialogs.onExec = [this](QDialog *dialog) {
            auto *history = qobject_cast<KwGraphicHistory *>(dialog);
            if (!history || history->list()->topLevelItemCount() == 0 || pick(2) == 0)
                return int(QDialog::Rejected);
            history->list()->setCurrentItem(history->list()->topLevelItem(pick(history->list()->topLevelItemCount())));
            return int(QDialog::Accepted);
        };
        m_window->viewHistory();
    }
    void filmStrip()
    {
        KwGraphicThumbnails *thumbs = m_window->filmStrip()->thumbnails();
        switch (pick(3)) {
        case 0:
            thumbs->incStart();
            break;
        case 1:
            thumbs->decStart();
            break;
        default:
            if (!m_window->filmStrip()->isVisible())
                m_window->showFilmStrip();
            thumbs->repaint();
            m_dialogs.answer = pick(4) ? QMessageBox::Yes : QMessageBox::No;
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, thumbs->deleteRect().center());
            break;
        }
    }
    void openRecent()
    {
        QList<QAction *> shown;
        for (QAction *action : m_window->recentFileActions()) {
            if (action->isVisible())
                shown << action;
        }
        if (!shown.isEmpty())
            shown.at(pick(shown.size()))->trigger();
    }
    void copyAs()
    {
        const QList<QAction *> &actions = m_window->copyAsActions();
        switch (pick(actions.size() + 3)) {
        case 0:
            m_window->editCopy();
            break;
        case 1:
            m_window->editCopyAs();
            break;
        case 2:
            bar()->selectAll();
            m_window->editEvaluate();
            break;
        default:
            actions.at(pick(actions.size()))->trigger();
            break;
        }
    }

    struct Step
    {
        const char *name;
        int weight;
        std::function<void(TestEquationRandomSteps *)> run;
    };
    const QVector<Step> &steps()
    {
        static const QVector<Step> table = {
            {"type", 12, &TestEquationRandomSteps::typeText},
            {"paste", 3, &TestEquationRandomSteps::paste},
            {"undo", 3, [](TestEquationRandomSteps *t) { t->m_window->editUndo(); }},
            {"redo", 2, [](TestEquationRandomSteps *t) { t->m_window->editRedo(); }},
            {"new entry", 3, [](TestEquationRandomSteps *t) { t->m_window->newGraphic(); }},
            {"New", 2, [](TestEquationRandomSteps *t) { t->m_window->fileNew(); }},
            {"Open", 2, [](TestEquationRandomSteps *t) { t->m_window->fileOpen(); }},
            {"Open Recent", 2, &TestEquationRandomSteps::openRecent},
            {"Save", 2, [](TestEquationRandomSteps *t) { t->m_window->fileSave(); }},
            {"Save As .kwe", 1, [](TestEquationRandomSteps *t) { t->m_window->fileSaveAs(); }},
            {"Save As .kwex", 1, [](TestEquationRandomSteps *t) { t->m_window->fileSaveAsEx(); }},
            {"Close", 1, [](TestEquationRandomSteps *t) { t->m_window->fileClose(); }},
            {"green tick", 1, [](TestEquationRandomSteps *t) { t->m_window->greenTick(); }},
            {"history", 1, &TestEquationRandomSteps::history},
            {"copy", 3, &TestEquationRandomSteps::copyAs},
            {"size", 2, &TestEquationRandomSteps::typeSize},
            {"preferences", 1, &TestEquationRandomSteps::preferences},
            {"construct", 2, &TestEquationRandomSteps::construct},
            {"film strip", 2, &TestEquationRandomSteps::filmStrip},
            {"degrees", 1, [](TestEquationRandomSteps *t) { t->m_window->editDegRad(); }},
            {"interview", 1, [](TestEquationRandomSteps *t) {
                 t->m_window->rerunInterview();
                 if (t->pick(2))
                     t->m_window->interviewWizard()->accept();
                 else
                     t->m_window->interviewWizard()->reject();
             }},
        };
        return table;
    }
    const Step &chooseStep()
    {
        int total = 0;
        for (const Step &step : steps())
            total += step.weight;
        int at = pick(total);
        for (const Step &step : steps()) {
            if (at < step.weight)
                return step;
            at -= step.weight;
        }
        return steps().first();
    }

    // The first invariant the step broke, or empty.
    QString check(const QStringList &before, const QMap<QString, QByteArray> &digests)
    {
        KwEquationWidget *entry = collection()->currentEntry();
        if (entry && !bar()->isReadOnly()
            && KwTestEquations::plainOf(entry->text()) != bar()->toPlainText())
            return QStringLiteral("the bar shows \"%1\", the current entry holds \"%2\"")
                .arg(bar()->toPlainText().left(80), KwTestEquations::plainOf(entry->text()).left(80));
        if (!entry && !bar()->toPlainText().isEmpty())
            return QStringLiteral("text in the bar of a document without entries");
        for (const QString &path : qAsConst(m_names)) {
            if (digestOf(path) == digests.value(path))
                continue;
            // Written in this step, from the document as it was before it.
            KwEquationCollection scratch;
            QByteArray geometry;
            if (!m_window->readFile(path, &scratch, &geometry))
                return QStringLiteral("%1 was written and does not read back").arg(path);
            if (documentOf(&scratch) != before)
                return QStringLiteral("%1 reads back as another document").arg(path);
        }
        if (KwGraphicBase::largestRenderedPixels() > KwGraphicBase::maxImagePixels)
            return QStringLiteral("a picture of %1 pixels").arg(KwGraphicBase::largestRenderedPixels());
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestEquations::startDamagedEquations(m_dialogs);
        for (const char *name : {"a.kwe", "b.kwex", "c.kwe", "d.kwex"})
            m_names << m_folder.filePath(QString::fromLatin1(name));
        m_refused = KwTest::caseFile(QStringLiteral("refused.kwe"),
                                     QByteArray("\0\0\0\1\7\2\1", 7) + QByteArray(40, 'x'));
        // A plain build gets an address-space limit instead of the sanitizers' bound.
        KwTest::limitAddressSpace(qint64(2) << 30);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void randomSteps_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {11u, 23u, 37u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void randomSteps()
    {
        QFETCH(quint32, seed);
        // About 12 s a seed in the plain build and 10 s under the sanitizers.
        const int count = KwTest::sanitized ? 100 : 300;
        QSettings().clear();
        for (const QString &path : qAsConst(m_names))
            QFile::remove(path);
        m_random.seed(seed);
        m_window = KwTestEquations::start();
        m_window->resize(900, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        KwTest::resetPeakResident();
        KwGraphicBase::resetLargestRenderedPixels();
        const qint64 peakBefore = KwTest::peakResidentBytes();
        QElapsedTimer clock;
        clock.start();
        QStringList done;
        QMap<QString, qint64> spent;
        for (int i = 0; i < count; ++i) {
            const QStringList before = documentOf(collection());
            QMap<QString, QByteArray> digests;
            for (const QString &path : qAsConst(m_names))
                digests.insert(path, digestOf(path));
            answerRandomly();
            m_dialogs.onExec = nullptr;
            const Step &step = chooseStep();
            done << QString::fromLatin1(step.name);
            QElapsedTimer stepClock;
            stepClock.start();
            step.run(this);
            spent[done.last()] += stepClock.elapsed();
            QCoreApplication::processEvents();
            const QString fault = check(before, digests);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("step %1 (%2): %3; the steps: %4")
                                    .arg(i).arg(done.last(), fault, done.mid(qMax(0, i - 12)).join(", "))));
        }
        const qint64 grown = KwTest::peakResidentBytes() - peakBefore;
        // Where the time went, for whoever makes the run longer or shorter.
        qInfo() << spent;
        qInfo("seed %u: %d steps in %lld ms, peak grew by %lld MB", seed, count, clock.elapsed(), grown >> 20);
        if (!KwTest::sanitized)
            QVERIFY2(grown < (qint64(600) << 20), qPrintable(QString::number(grown >> 20)));
        m_window->collection()->setModified(false);
        m_window.reset();
    }
};

KW_TEST_MAIN(TestEquationRandomSteps)
#include "tst_equationrandomsteps.moc"
