#include "kwtest.h"
#include "kwtestequations.h"
#include "kwtestmemory.h"
#include "kwtestofficewindow.h"
#include "kwtestsanitized.h"

#include "equation/dialogs/construct/kwmathinsertions.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtextdocument.h"
#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "foundation/image/kwimageid.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/properties/kwtreeproperties.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QClipboard>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

#include <memory>

// The equation window after long use: what is typed reaches the document whatever was
// deleted, closed or opened before; Open Recent opens the file chosen; Cancel keeps the
// preferences; and no entry, however wide, makes a picture beyond the bound.
class TestEquationLongUse : public QObject
{
    Q_OBJECT

    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;

    std::unique_ptr<KwEquationWindow> start()
    {
        auto window = KwTestEquations::start();
        window->resize(1000, 700);
        window->show();
        return window;
    }
    static QTextEdit *bar(KwEquationWindow *window) { return window->textBar()->textEdit(); }
    static QString entryText(KwEquationWindow *window, int index)
    {
        KwEquationWidget *entry = window->equationCollection()->entryAt(index);
        return entry ? KwTestEquations::plainOf(entry->text()) : QStringLiteral("(none)");
    }
    static QString currentText(KwEquationWindow *window)
    {
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        return entry ? KwTestEquations::plainOf(entry->text()) : QStringLiteral("(none)");
    }
    // A file of the window's document in the older form, read back in a window of its own.
    QStringList reopened(KwEquationWindow *window, const QString &name)
    {
        const QString path = m_folder.filePath(name);
        if (!window->saveFile(path))
            return {QStringLiteral("(not saved)")};
        auto other = KwTestEquations::start();
        other->openFile(path);
        return KwTestEquations::entryTexts(other.get());
    }
    // Types a size into the button bar's size box as a user does, then Enter.
    static void typeSize(KwEquationWindow *window, const QString &size)
    {
        QLineEdit *edit = window->buttonBar()->fontSizeBox()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, size);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The classroom line of (a+b)^2+sqrt(x)/2+ repeated, then end.
    static QString repeatedTerms(int count, const QString &end)
    {
        return QStringLiteral("(a+b)^2+sqrt(x)/2+").repeated(count) + end;
    }
    // The picture as white where it is transparent, for ink boxes.
    static QImage onWhite(const QImage &image)
    {
        QImage white(image.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QPainter painter(&white);
        painter.drawImage(0, 0, image);
        return white;
    }
    // Clicks the delete cross of the film strip's current thumbnail and confirms.
    void deleteCurrentThumbnail(KwEquationWindow *window)
    {
        KwGraphicThumbnails *thumbs = window->filmStrip()->thumbnails();
        thumbs->repaint(); // places the cross
        m_dialogs.answer = QMessageBox::Yes;
        QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, thumbs->deleteRect().center());
        m_dialogs.answer = -1;
        QCoreApplication::processEvents(); // the entry's widget goes from the event loop
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestEquations::startDamagedEquations(m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        QSettings().sync();
        m_dialogs.messages.clear();
        m_dialogs.fileNames.clear();
        m_dialogs.answer = -1;
        m_dialogs.onExec = nullptr;
        QGuiApplication::clipboard()->clear();
    }

    // Whatever makes another entry current (a delete of the current one, the last one
    // deleted, Close, Open of a file whose entry is empty), the bar shows that entry, and
    // the next key goes into it, as far as the saved file.
    void typingAfterTheCurrentEntryChanges_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("current entry deleted") << QStringLiteral("delete current");
        QTest::newRow("last entry deleted") << QStringLiteral("delete last");
        QTest::newRow("document closed") << QStringLiteral("close");
        QTest::newRow("file with an empty entry opened") << QStringLiteral("open empty");
    }
    void typingAfterTheCurrentEntryChanges()
    {
        QFETCH(QString, road);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QStringList expected;
        if (road == QLatin1String("delete current")) {
            KwTestEquations::typeEntries(window.get(), {QStringLiteral("a+b"), QStringLiteral("c+d")});
            deleteCurrentThumbnail(window.get());
            QCOMPARE(window->equationCollection()->count(), 1);
            QCOMPARE(bar(window.get())->toPlainText(), QStringLiteral("a+b"));
            bar(window.get())->moveCursor(QTextCursor::End);
            expected = QStringList{QStringLiteral("a+b=2")};
        } else if (road == QLatin1String("delete last")) {
            KwTestEquations::typeEntries(window.get(), {QStringLiteral("a+b")});
            window->showFilmStrip();
            deleteCurrentThumbnail(window.get());
            QCOMPARE(window->equationCollection()->count(), 0);
            QCOMPARE(bar(window.get())->toPlainText(), QString());
            expected = QStringList{QStringLiteral("=2")};
        } else if (road == QLatin1String("close")) {
            KwTestEquations::typeEntries(window.get(), {QStringLiteral("a+b")});
            window->collection()->setModified(false);
            window->fileClose();
            expected = QStringList{QStringLiteral("=2")};
        } else {
            // The bar shows the current entry of the file opened, an empty one too: not the
            // entry read before it, nor the derivative construct just typed.
            auto empty = KwTestEquations::start();
            KwTestEquations::typeEntries(empty.get(), {QStringLiteral("a+b"), QString()});
            // No text at all, as an entry never typed into holds (the bar's emptied
            // document would give it that document's HTML).
            empty->equationCollection()->entryAt(1)->setText(QString());
            const QString path = m_folder.filePath(QStringLiteral("empty-entry.kwe"));
            QVERIFY(empty->saveFile(path));
            QAction *derivative = nullptr;
            for (const KwMathInsertions::Row &row : KwMathInsertions::rows()) {
                if (row.construct == KwMathInsertions::Construct::DerivativeAtPoint)
                    derivative = window->buttonBar()->insertionAction(QString::fromLatin1(row.name));
            }
            QVERIFY(derivative);
            m_dialogs.onExec = [](QDialog *) { return int(QDialog::Accepted); };
            derivative->trigger();
            m_dialogs.onExec = nullptr;
            QVERIFY(bar(window.get())->toPlainText().contains(QStringLiteral("d/dx")));
            window->collection()->setModified(false);
            window->openFile(path);
            QCOMPARE(window->currentFile(), path);
            QCOMPARE(bar(window.get())->toPlainText(), QString());
            expected = QStringList{QStringLiteral("a+b"), QStringLiteral("=2")};
        }
        QTest::keyClicks(bar(window.get()), QStringLiteral("=2"));
        QCOMPARE(KwTestEquations::entryTexts(window.get()), expected);
        QCOMPARE(currentText(window.get()), bar(window.get())->toPlainText());
        QCOMPARE(reopened(window.get(), road + QStringLiteral(".kwe")), expected);
        KwTest::saveImage(window->grab().toImage(),
                          QStringLiteral("equationlonguse-typed-after-") + QString(road).replace(' ', '-'));
    }

    // Typed after Close, the first key makes an entry of its own, whose typing font may be
    // another one (the standard font, when the default options ask for it): the text goes
    // on in the font it was begun in, in the bar and in the entry.
    void textTypedAfterCloseKeepsItsFont_data()
    {
        QTest::addColumn<bool>("standardFont");
        QTest::newRow("typing font") << false;
        QTest::newRow("standard font by default") << true;
    }
    void textTypedAfterCloseKeepsItsFont()
    {
        QFETCH(bool, standardFont);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwTestEquations::typeEntries(window.get(), {QStringLiteral("a+b")});
        // Set As Default in the Equation Options, which leaves the bar's typing font.
        KwEOptions defaults;
        defaults.setUseStandardFont(standardFont);
        defaults.setUseStandardFontSize(standardFont);
        defaults.setFont(QFont(QStringLiteral("Times New Roman"), 8));
        defaults.saveSettings(QStringLiteral("Default Equation Options"));
        window->collection()->setModified(false);
        window->fileClose();
        QCOMPARE(window->equationCollection()->count(), 0);
        QTest::keyClicks(bar(window.get()), QStringLiteral("sin x"));
        QCOMPARE(currentText(window.get()), QStringLiteral("sin x"));
        // The fonts of the characters as the bar shows them and as the entry stores them.
        auto fontsOf = [](QTextDocument *document) {
            QStringList fonts;
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QFont font = it.fragment().charFormat().font();
                    for (int i = 0; i < it.fragment().length(); ++i)
                        fonts << font.family() + QLatin1Char(' ') + QString::number(font.pointSizeF());
                }
            }
            return fonts;
        };
        const QStringList shown = fontsOf(bar(window.get())->document());
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown.count(shown.first()), 5);
        QTextDocument stored;
        stored.setHtml(window->equationCollection()->currentEntry()->text());
        QCOMPARE(fontsOf(&stored), shown);
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationlonguse-typed-after-close-")
                                                        + QString::fromUtf8(QTest::currentDataTag()).replace(' ', '-'));
    }

    // Open Recent opens the file chosen, also when the question before it is answered
    // with Save and the save rewrites the recent list.
    void openRecentAfterSave()
    {
        auto window = start();
        KwTestEquations::typeEntries(window.get(), {QStringLiteral("doc=1")});
        const QString doc = m_folder.filePath(QStringLiteral("doc.kwex"));
        const QString autoSaved = m_folder.filePath(QStringLiteral("auto.kwex"));
        m_dialogs.fileNames = QStringList{doc};
        QVERIFY(window->fileSaveAsEx());
        m_dialogs.answer = QMessageBox::Discard;
        window->fileNew();
        m_dialogs.answer = -1;
        QTest::keyClicks(bar(window.get()), QStringLiteral("auto=2"));
        QAction *recent = window->recentFileActions().first();
        QCOMPARE(recent->data().toString(), doc);

        m_dialogs.answer = QMessageBox::Save;
        m_dialogs.fileNames = QStringList{autoSaved};
        recent->trigger();
        QCOMPARE(window->currentFile(), doc);
        QCOMPARE(KwTestEquations::entryTexts(window.get()), QStringList{QStringLiteral("doc=1")});
        QCOMPARE(bar(window.get())->toPlainText(), QStringLiteral("doc=1"));
        auto other = KwTestEquations::start();
        other->openFile(autoSaved);
        QCOMPARE(KwTestEquations::entryTexts(other.get()), QStringList{QStringLiteral("auto=2")});
    }

    // Cancel in the preferences leaves the document as it was, however many pages were
    // visited (each stores its values when it is left).
    void preferencesCancelled()
    {
        auto window = start();
        KwGraphicCollection *collection = window->collection();
        const int copyBefore = collection->copyResolution();
        const double zoomBefore = window->equationCollection()->chosenZoom();
        bool shown = false;
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *tree = qobject_cast<KwTreeProperties *>(dialog);
            auto *general = dialog->findChild<KwGeneralPreferencesPage *>();
            if (!tree || !general)
                return int(QDialog::Rejected);
            shown = true;
            general->copyResolution()->setCurrentIndex(general->copyResolution()->findData(1200));
            general->viewZoom()->setCurrentIndex(general->viewZoom()->findData(1.25));
            tree->tree()->setCurrentRow(1);
            tree->tree()->setCurrentRow(0);
            tree->tree()->setCurrentRow(1);
            QTest::mouseClick(tree->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return dialog->result();
        };
        window->toolsPreferences();
        QVERIFY(shown);
        QCOMPARE(collection->copyResolution(), copyBefore);
        QCOMPARE(window->equationCollection()->chosenZoom(), zoomBefore);
        QCOMPARE(collection->viewScale(), 1.0);
        window->equationCollection()->saveBaseDocSettings();
        QCOMPARE(QSettings().value(QStringLiteral("BaseDoc/copyResolution")).toInt(), copyBefore);
    }

    // A change only stored in the graphics history, and a deleted entry, are changes the
    // file lacks: New asks first.
    void unsavedChangesAsked_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("copied and stored in the history") << QStringLiteral("green tick");
        QTest::newRow("entry deleted") << QStringLiteral("delete");
    }
    void unsavedChangesAsked()
    {
        QFETCH(QString, road);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QString path = m_folder.filePath(QStringLiteral("asked.kwe"));
        KwTestEquations::typeEntries(window.get(), {QStringLiteral("x^2+100000"), QStringLiteral("y=mx+c")});
        QVERIFY(window->saveFile(path));
        if (road == QLatin1String("green tick")) {
            QTest::keyClicks(bar(window.get()), QStringLiteral("+1"));
            window->greenTick();
        } else {
            deleteCurrentThumbnail(window.get());
        }
        m_dialogs.messages.clear();
        m_dialogs.answer = QMessageBox::Cancel;
        window->fileNew();
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.first().contains(QStringLiteral("Do you want to save")));
        QCOMPARE(window->equationCollection()->count(), road == QLatin1String("delete") ? 1 : 2);
    }

    // Changing the target over and over leaves the window with as many objects as before:
    // the Manage tool bar's separators go with each rebuild.
    void manageToolBarRebuilt()
    {
        auto window = start();
        window->connectToWord();
        window->connectBreak();
        const auto objects = [&window] {
            // Tool buttons of actions taken off the bar go from the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QMap<QString, int> count;
            for (QObject *object : window->findChildren<QObject *>())
                ++count[QString::fromLatin1(object->metaObject()->className())];
            return count;
        };
        const QMap<QString, int> before = objects();
        for (int i = 0; i < 50; ++i) {
            window->connectToWord();
            window->connectBreak();
        }
        QCOMPARE(objects(), before);
        QCOMPARE(window->manageToolBar()->actions().size(), 15);
    }

    // A refused Open (the older form or the current one) leaves a fresh, never saved
    // document as it was: its entry keeps its identifier and creation time, and its
    // changes, given up for the file that did not come, are still unsaved.
    void refusedOpenKeepsTheEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("untouched, .kwe") << QString() << -1 << QStringLiteral("kwe");
        QTest::newRow("untouched, .kwex") << QString() << -1 << QStringLiteral("kwex");
        QTest::newRow("typed, discarded, .kwe") << QStringLiteral("x") << int(QMessageBox::Discard) << QStringLiteral("kwe");
        QTest::newRow("typed, discarded, .kwex") << QStringLiteral("x") << int(QMessageBox::Discard) << QStringLiteral("kwex");
    }
    void refusedOpenKeepsTheEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, suffix);
        auto window = start();
        if (!typed.isEmpty())
            QTest::keyClicks(bar(window.get()), typed);
        m_dialogs.answer = answer;
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        QVERIFY(entry);
        const QString id = entry->id();
        const QDateTime created = entry->created();
        QTest::qWait(5); // a renewed creation time would differ
        const QByteArray bytes = suffix == QLatin1String("kwe")
            ? QByteArray("\0\0\0\1\7\2\1", 7) + QByteArray(64, 'x')
            : QByteArray("\0\0\0\4kwex\7\2\3", 11) + QByteArray(64, 'x');
        const QString path = KwTest::caseFile(QStringLiteral("refused.") + suffix, bytes);
        m_dialogs.fileNames = QStringList{path};
        window->fileOpen();
        // The question (for a typed document) and the one refusal.
        QCOMPARE(m_dialogs.messages.size(), typed.isEmpty() ? 1 : 2);
        QVERIFY(m_dialogs.messages.last().contains(QStringLiteral("Cannot read file")));
        QCOMPARE(window->equationCollection()->currentEntry(), entry);
        QCOMPARE(entry->id(), id);
        QCOMPARE(entry->created(), created);
        QCOMPARE(window->collection()->isModified(), !typed.isEmpty());
    }

    // Edit > Copy of a line wider than Qt's raster painter draws (it stops at 32,767
    // pixels) gives the whole line at the best resolution that fits, which the status bar
    // gives in whole dots per inch; its identifier marks still decode.
    void wideEntryCopiedWhole_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("copyDpi");
        QTest::newRow("2,161 characters at 12 pt, 300 dpi")
            << QStringLiteral("12") << repeatedTerms(120, QStringLiteral("+1")) << 1.5 << 300;
        QTest::newRow("the same line at 72 pt")
            << QStringLiteral("72") << repeatedTerms(120, QStringLiteral("+1")) << 1.5 << 300;
        QTest::newRow("397 characters, 1200 dpi")
            << QStringLiteral("12") << repeatedTerms(22, QStringLiteral("1")) << 1.5 << 1200;
        QTest::newRow("1,099 characters at 48 pt, 600 dpi")
            << QStringLiteral("48") << repeatedTerms(61, QStringLiteral("1")) << 1.5 << 600;
        QTest::newRow("3,997 characters at 8 pt, 1200 dpi")
            << QStringLiteral("8") << repeatedTerms(222, QStringLiteral("1")) << 1.5 << 1200;
        QTest::newRow("721 characters at 24 pt, 300% zoom, 450 dpi")
            << QStringLiteral("24") << repeatedTerms(40, QStringLiteral("1")) << 3.0 << 450;
    }
    void wideEntryCopiedWhole()
    {
        QFETCH(QString, size);
        QFETCH(QString, line);
        QFETCH(double, zoom);
        QFETCH(int, copyDpi);
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), zoom);
        QSettings().setValue(QStringLiteral("BaseDoc/copyResolution"), copyDpi);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        typeSize(window.get(), size);
        QGuiApplication::clipboard()->setText(line);
        window->editPaste();
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        QCOMPARE(KwTestEquations::plainOf(entry->text()), line);

        window->editCopy();
        const QImage picture = QGuiApplication::clipboard()->image();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() <= KwGraphicBase::maxImageSide && picture.height() <= KwGraphicBase::maxImageSide);
        const QString message = window->statusBar()->currentMessage();
        const QRegularExpressionMatch said = QRegularExpression(
            QStringLiteral("^The picture was made at (\\d+) dots per inch instead of (\\d+): ")).match(message);
        QVERIFY2(said.hasMatch(), qPrintable(message));
        const int made = said.captured(1).toInt();
        QCOMPARE(made, int(entry->lastRenderDpi()));
        QCOMPARE(said.captured(2).toInt(), copyDpi);
        // The whole line: its ink as wide as the laid-out text at the resolution it was made
        // at (cut at the painter's limit, it ended a third to two thirds of the way along).
        const QRect ink = KwTest::inkBox(picture);
        const double expected = entry->measured().width * made / double(currentDpi);
        QVERIFY2(ink.width() >= 0.97 * expected && ink.width() <= 1.03 * expected,
                 qPrintable(QStringLiteral("ink %1 of %2 pixels").arg(ink.width()).arg(expected)));
        QCOMPARE(decodeImageID(picture).id(), QUuid(entry->id()));
        const int shown = std::min(picture.width(), 2000);
        KwTest::saveImage(picture.copy(picture.width() - shown, 0, shown, picture.height()),
                          QStringLiteral("equationlonguse-copied-end-") + KwTest::rowTag());
        window->collection()->setModified(false);
    }

    // The film strip's and the history's thumbnails of an entry far longer than a cell
    // show its beginning at a readable size, not a stroke of a pixel or two.
    void longEntryThumbnailsShowTheirBeginning_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("wide");
        QTest::newRow("2,161 characters on one line") << repeatedTerms(120, QStringLiteral("+1")) << QStringLiteral("12") << true;
        // Its first, whole picture is two pixels high: too few to find the ink's top.
        QTest::newRow("1,801 characters at 999 pt") << repeatedTerms(100, QStringLiteral("1")) << QStringLiteral("999") << true;
        QTest::newRow("300 short lines") << QStringLiteral("y=x^2\n").repeated(300) << QStringLiteral("12") << false;
    }
    void longEntryThumbnailsShowTheirBeginning()
    {
        QFETCH(QString, text);
        QFETCH(QString, size);
        QFETCH(bool, wide);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        typeSize(window.get(), size);
        QGuiApplication::clipboard()->setText(text);
        window->editPaste();
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        QVERIFY(KwTestEquations::plainOf(entry->text()).startsWith(text.left(20)));
        // A second entry, so that the strip shows both cells; the first one picked again.
        window->newGraphic();
        QTest::keyClicks(bar(window.get()), QStringLiteral("x"));
        KwFilmStrip *strip = window->filmStrip();
        QVERIFY(strip->isVisible());
        QTest::mouseClick(strip->leftButton(), Qt::LeftButton);
        QCOMPARE(window->equationCollection()->currentEntry(), entry);
        KwGraphicThumbnails *thumbs = strip->thumbnails();
        const QSize cell(thumbs->thumbWidth(), thumbs->thumbHeight());

        const QRect thumbInk = KwTest::inkBox(onWhite(entry->thumbnail(cell.width(), cell.height())));
        KwTest::saveImage(entry->thumbnail(cell.width(), cell.height()),
                          QStringLiteral("equationlonguse-thumbnail-") + KwTest::rowTag());
        QVERIFY2(wide ? thumbInk.height() >= cell.height() / 3 : thumbInk.width() >= cell.width() / 3,
                 qPrintable(QStringLiteral("%1 x %2").arg(thumbInk.width()).arg(thumbInk.height())));
        // As the strip draws it in the window.
        const QImage shown = thumbs->grab().toImage();
        KwTest::saveImage(shown, QStringLiteral("equationlonguse-strip-") + KwTest::rowTag());
        const QRect cellInk = KwTest::inkBox(shown, QRect(QPoint(int(-thumbs->scroll()), 0), cell).adjusted(16, 4, -16, -4), 120);
        QVERIFY2(wide ? cellInk.height() >= cell.height() / 4 : cellInk.width() >= cell.width() / 4,
                 qPrintable(QStringLiteral("%1 x %2").arg(cellInk.width()).arg(cellInk.height())));

        // The history's thumbnail, stored with the entry.
        window->kwCloudSave(entry);
        const QImage stored = QImage::fromData(QByteArray::fromBase64(entry->thumbText().toLatin1()), "PNG");
        QVERIFY(!stored.isNull());
        const QRect storedInk = KwTest::inkBox(stored);
        QVERIFY2(wide ? storedInk.height() >= stored.height() / 3 && stored.height() >= 66 / 2
                      : storedInk.width() >= stored.width() / 3 && stored.width() >= 100 / 2,
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4").arg(storedInk.width()).arg(storedInk.height())
                                .arg(stored.width()).arg(stored.height())));
        window->collection()->setModified(false);
    }

    // Pastes and keys in the text bar stay within what Qt's text layout finishes (a text
    // it would lay out taller than 2^23 pixels never ends): the MathML copy of a
    // 5,976-character entry (168,545 characters) is refused with the reason at any size,
    // and so is a line that could be laid out past the height bound; a line within it is
    // taken. Each paste, and each key after it, takes a small part of a second of the
    // thread's time, and the Open of the entry's file too.
    void pastesStayWithinTheLayoutBound_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the entry's MathML at 12 pt") << QStringLiteral("12") << 1.5 << QStringLiteral("MathML") << true;
        QTest::newRow("the entry's MathML at 999 pt") << QStringLiteral("999") << 1.5 << QStringLiteral("MathML") << true;
        QTest::newRow("2,879 characters at 999 pt") << QStringLiteral("999") << 1.5 << QStringLiteral("2879") << true;
        QTest::newRow("2,000 characters at 999 pt") << QStringLiteral("999") << 1.5 << QStringLiteral("2000") << false;
        QTest::newRow("1,500 characters at 999 pt, 300% zoom") << QStringLiteral("999") << 3.0 << QStringLiteral("1500") << true;
        QTest::newRow("1,100 characters at 999 pt, 300% zoom") << QStringLiteral("999") << 3.0 << QStringLiteral("1100") << false;
        QTest::newRow("5,000 characters at 400 pt") << QStringLiteral("400") << 1.5 << QStringLiteral("5000") << false;
        QTest::newRow("39,000 characters at 12 pt") << QStringLiteral("12") << 1.5 << QStringLiteral("39000") << false;
        QTest::newRow("40,001 characters at 12 pt") << QStringLiteral("12") << 1.5 << QStringLiteral("40001") << true;
    }
    void pastesStayWithinTheLayoutBound()
    {
        QFETCH(QString, size);
        QFETCH(double, zoom);
        QFETCH(QString, pasted);
        QFETCH(bool, refused);
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), zoom);
        QSettings().setValue(QStringLiteral("BaseDoc/copyResolution"), 600);
        const QString line = repeatedTerms(332, QString()).left(5976);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = bar(window.get());
        QString clip;
        if (pasted == QLatin1String("MathML")) {
            // The 13 KB document of one entry, opened, all of it selected and copied as
            // MathML; the size chosen for the selection (refused at 999 points: the entry
            // could not be laid out at it).
            const QString path = m_folder.filePath(QStringLiteral("entry-5976.kwe"));
            {
                auto writer = KwTestEquations::start();
                KwTestEquations::typeEntries(writer.get(), {line});
                QVERIFY(writer->saveFile(path));
                writer->collection()->setModified(false);
            }
            m_dialogs.fileNames = QStringList{path};
            const qint64 opening = KwTest::threadCpuMs();
            window->fileOpen();
            const qint64 opened = KwTest::threadCpuMs() - opening;
            QVERIFY2(opened < 1000 * KwTest::slowdown, qPrintable(QString::number(opened)));
            QCOMPARE(edit->toPlainText(), line);
            window->editSelectAll();
            window->copyAsMathML();
            clip = QGuiApplication::clipboard()->text();
            QVERIFY(clip.size() > 100000);
            const QString before = window->equationCollection()->currentEntry()->text();
            typeSize(window.get(), size);
            if (size == QLatin1String("999")) {
                QCOMPARE(window->equationCollection()->currentEntry()->text(), before);
                QVERIFY2(window->statusBar()->currentMessage().contains(QStringLiteral("too large to show at its size")),
                         qPrintable(window->statusBar()->currentMessage()));
            }
            edit->setFocus();
            edit->selectAll();
        } else {
            typeSize(window.get(), size);
            clip = repeatedTerms(2300, QString()).left(pasted.toInt());
            QGuiApplication::clipboard()->setText(clip);
        }
        const QString held = edit->toPlainText();
        const QString entryHeld = window->equationCollection()->currentEntry()->text();
        m_dialogs.messages.clear();
        const qint64 pasting = KwTest::threadCpuMs();
        window->editPaste();
        QCoreApplication::processEvents();
        window->repaint();
        const qint64 paste = KwTest::threadCpuMs() - pasting;
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationlonguse-paste-") + KwTest::rowTag());
        QVERIFY2(paste < 1000 * KwTest::slowdown, qPrintable(QString::number(paste)));
        QTextDocument *document = edit->document();
        QVERIFY(document->documentLayout()->documentSize().height() < KwRichTextDocument::maximumLaidOutHeight);
        if (refused) {
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY2(m_dialogs.messages.first().startsWith(QStringLiteral("Paste|This text is too large to show")),
                     qPrintable(m_dialogs.messages.first()));
            QCOMPARE(edit->toPlainText(), held);
            QCOMPARE(window->equationCollection()->currentEntry()->text(), entryHeld);
        } else {
            QVERIFY(m_dialogs.messages.isEmpty());
            QCOMPARE(edit->toPlainText(), clip);
        }
        // Keys at the end and at the start of what the bar holds.
        for (const QTextCursor::MoveOperation place : {QTextCursor::End, QTextCursor::Start}) {
            edit->moveCursor(place);
            const qint64 typing = KwTest::threadCpuMs();
            QTest::keyClicks(edit, QStringLiteral("y"));
            QCoreApplication::processEvents();
            window->repaint();
            const qint64 key = KwTest::threadCpuMs() - typing;
            QVERIFY2(key < 250 * KwTest::slowdown, qPrintable(QString::number(key)));
        }
        window->collection()->setModified(false);
    }

    // No edit within the bounds takes a second: a fragment typed over a selection in the
    // middle of a line near one equation's length bound (each had taken seconds), of a text
    // of many equations, a key at the end of a long line, and at 999 points Edit > Paste of
    // what Copy As LibreOffice/OpenOffice Equation put on the clipboard. The thread's CPU
    // time, far above what each takes now and below what each took.
    void editsNearTheBoundsTakeLessThanASecond_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("bound"); // milliseconds of CPU
        for (const char *shape : {"|x|+", "x_+", "f(x)=", "x^2+1 "}) {
            QTest::addRow("over a selection of %s at 32,000", shape)
                << QString::fromLatin1(shape) << 32000 << QStringLiteral("over") << 1000;
        }
        QTest::newRow("over a selection of a text of many equations")
            << QStringLiteral("the gradient is 2/3 ") << 19000 << QStringLiteral("over") << 1000;
        QTest::newRow("a key at the end of 20,000") << QStringLiteral("(a+b)^2+sqrt(x)/2+") << 20000
            << QStringLiteral("key") << 100;
        QTest::newRow("paste at 999 points") << QStringLiteral("x=(-b+-sqrt(b^2-4ac))/2a") << 0
            << QStringLiteral("paste") << 1000;
    }
    void editsNearTheBoundsTakeLessThanASecond()
    {
        QFETCH(QString, shape);
        QFETCH(int, length);
        QFETCH(QString, edit);
        QFETCH(int, bound);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *text = bar(window.get());
        text->setFocus();
        if (edit == QLatin1String("paste")) {
            QTest::keyClicks(text, shape);
            text->selectAll();
            typeSize(window.get(), QStringLiteral("999"));
            text->setFocus();
            text->moveCursor(QTextCursor::End);
            window->copyAsLibre();
        } else {
            text->setPlainText(shape.repeated(length / shape.size() + 1).left(length));
            QCoreApplication::processEvents();
            QTextCursor cursor = text->textCursor();
            cursor.setPosition(edit == QLatin1String("key") ? length : length / 2);
            if (edit == QLatin1String("over"))
                cursor.setPosition(length / 2 + 40, QTextCursor::KeepAnchor);
            text->setTextCursor(cursor);
        }
        const QString before = text->toPlainText();
        const qint64 started = KwTest::threadCpuMs();
        if (edit == QLatin1String("paste"))
            window->editPaste();
        else
            QTest::keyClicks(text, edit == QLatin1String("key") ? QStringLiteral("x") : QStringLiteral("x+1"));
        QCoreApplication::processEvents();
        window->repaint();
        const qint64 spent = KwTest::threadCpuMs() - started;
        QVERIFY(text->toPlainText() != before);
        QVERIFY2(spent < bound * KwTest::slowdown, qPrintable(QStringLiteral("%1 ms").arg(spent)));
        window->collection()->setModified(false);
    }

    // A wide entry reached with the ordinary controls (a long line at a large typed size,
    // 300 % zoom, a fine clipboard resolution) gives every picture of it (thumbnail, Edit >
    // Copy, the history's thumbnail at Open) within the pixel bound; the status bar says when
    // a copy was made at a lower resolution. The process's peak memory is held too.
    void wideEntryPicturesBounded_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("copyDpi");
        QTest::addColumn<QString>("road");
        // As long a line as the bar takes at 999 points (2,879 characters could be laid
        // out taller than Qt's text layout ends at, and are refused).
        QTest::newRow("size 999, 2000 characters, new entry and undo: thumbnails")
            << QStringLiteral("999") << 2000 << 1.5 << 300 << QStringLiteral("thumbnail");
        QTest::newRow("size 72, 1787 characters: Edit > Copy")
            << QStringLiteral("72") << 1787 << 1.5 << 300 << QStringLiteral("copy");
        QTest::newRow("300% zoom, size 48, 600 characters, 1200 dpi: Edit > Copy")
            << QStringLiteral("48") << 600 << 3.0 << 1200 << QStringLiteral("copy");
        QTest::newRow("saved at 2997 pt, opened again: history thumbnails")
            << QStringLiteral("999") << 40 << 3.0 << 300 << QStringLiteral("open");
        if (!KwTest::sanitized) {
            QTest::newRow("too little memory left for the copy")
                << QStringLiteral("72") << 1787 << 1.5 << 300 << QStringLiteral("no memory");
        }
    }
    void wideEntryPicturesBounded()
    {
        QFETCH(QString, size);
        QFETCH(int, length);
        QFETCH(double, zoom);
        QFETCH(int, copyDpi);
        QFETCH(QString, road);
        // Without the bound these asked for 4 to 46 GB: refused here rather than taken
        // from the machine.
        KwTest::limitAddressSpace(qint64(3) << 30);
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), zoom);
        QSettings().setValue(QStringLiteral("BaseDoc/copyResolution"), copyDpi);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwTest::resetPeakResident();
        KwGraphicBase::resetLargestRenderedPixels();
        const qint64 before = KwTest::peakResidentBytes();

        typeSize(window.get(), size);
        QString line;
        while (line.size() < length)
            line += QStringLiteral("x+");
        line.truncate(length);
        // Lines under lines, so that even the bounded copy is large (64 megapixels): a
        // single line's picture, 32,767 pixels long, is a few megabytes.
        if (road == QLatin1String("no memory"))
            line = QVector<QString>(45, line.left(40)).toList().join(QLatin1Char('\n'));
        QGuiApplication::clipboard()->setText(line);
        window->editPaste();
        KwEquationWidget *wide = window->equationCollection()->currentEntry();
        QCOMPARE(KwTestEquations::plainOf(wide->text()), line);
        window->equationCollection()->repaint(); // laid out

        QImage picture;
        if (road == QLatin1String("thumbnail")) {
            window->newGraphic();
            // The new entry's own text, its own undo history: pasted, undone, redone.
            window->editPaste();
            window->editUndo();
            QCOMPARE(currentText(window.get()), QString());
            window->editRedo();
            QCOMPARE(currentText(window.get()), line);
            KwEquationWidget *added = window->equationCollection()->currentEntry();
            window->showFilmStrip();
            window->filmStrip()->thumbnails()->decStart(); // both cells in view
            window->filmStrip()->thumbnails()->repaint();
            for (KwEquationWidget *entry : {wide, added}) {
                picture = entry->thumbnail(112, 75);
                QVERIFY(!picture.isNull());
                QVERIFY(picture.width() <= 112 && picture.height() <= 75);
                bool drawn = false;
                for (int y = 0; y < picture.height(); ++y) {
                    for (int x = 0; x < picture.width(); ++x)
                        drawn = drawn || qAlpha(picture.pixel(x, y)) > 0;
                }
                QVERIFY(drawn);
            }
        } else if (road == QLatin1String("no memory")) {
            // No room for the bounded picture either: nothing is copied, and the status
            // bar says why.
            KwTest::limitAddressSpace(qint64(150) << 20);
            window->editCopy();
            KwTest::limitAddressSpace(qint64(3) << 30);
            QVERIFY(QGuiApplication::clipboard()->image().isNull());
            QVERIFY2(window->statusBar()->currentMessage().contains(QStringLiteral("Not enough memory")),
                     qPrintable(window->statusBar()->currentMessage()));
            // Nor does the baseline marker meant for the picture show on the screen.
            QVERIFY(!wide->exportDrawing());
        } else if (road == QLatin1String("copy")) {
            window->editCopy();
            picture = QGuiApplication::clipboard()->image();
            QVERIFY(!picture.isNull());
            QVERIFY(qint64(picture.width()) * picture.height() <= KwGraphicBase::maxImagePixels);
            QVERIFY2(window->statusBar()->currentMessage().contains(QStringLiteral("dots per inch instead of %1").arg(copyDpi)),
                     qPrintable(window->statusBar()->currentMessage()));
            QVERIFY(!KwTest::inkBox(picture.scaled(picture.width() / 8, picture.height() / 8)).isNull());
            // The identifier marks fit the border of the resolution the picture was made at.
            QCOMPARE(decodeImageID(picture).id(), QUuid(wide->id()));
        } else {
            const QString path = m_folder.filePath(QStringLiteral("2997pt.kwe"));
            QVERIFY(window->saveFile(path));
            QVERIFY(wide->text().contains(QStringLiteral("font-size:2997pt")));
            window->fileClose();
            m_dialogs.fileNames = QStringList{path};
            window->fileOpen();
            QCOMPARE(window->currentFile(), path);
            QCOMPARE(KwTestEquations::entryTexts(window.get()), QStringList{line});
            QVERIFY(!window->equationCollection()->currentEntry()->thumbText().isEmpty());
        }
        QVERIFY2(KwGraphicBase::largestRenderedPixels() <= KwGraphicBase::maxImagePixels,
                 qPrintable(QString::number(KwGraphicBase::largestRenderedPixels())));
        if (road == QLatin1String("thumbnail")) {
            // A thumbnail is made near its cell's size, never at the entry's full width.
            QVERIFY(KwGraphicBase::largestRenderedPixels()
                    <= qint64(KwGraphicBase::thumbnailOversampling * 112 + 100)
                        * (KwGraphicBase::thumbnailOversampling * 75 + 100));
        }
        const qint64 grown = KwTest::peakResidentBytes() - before;
        qInfo("%s: largest picture %lld pixels, peak grew by %lld MB", qPrintable(road),
              KwGraphicBase::largestRenderedPixels(), grown >> 20);
        if (!KwTest::sanitized)
            QVERIFY2(grown < (qint64(1200) << 20), qPrintable(QString::number(grown >> 20)));
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationlonguse-") + road);
    }
};

KW_TEST_MAIN(TestEquationLongUse)
#include "tst_equationlonguse.moc"
