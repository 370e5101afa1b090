#include "kwtest.h"
#include "kwtestglyphs.h"

#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "equation/richtext/kwrichtext.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/util/kwimageformats.h"

#include <QtCore/QSettings>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWizard>

#include <memory>

namespace {
// Answers every message without a person.
class SilentDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int defaultButton) override
    {
        return defaultButton;
    }
    int exec(QDialog *) override { return 0; }
};

// What the layout of an entry leaves, to be compared before and after a paint.
struct EntryState
{
    QRect page;
    KwEExtent measured;
    QList<int> lines;
    QSize collection;
    int builds = 0;
    bool exportDrawing = false;

    static EntryState of(KwEquationWidget *entry)
    {
        return {entry->pageRectangle(), entry->measured(), entry->linePositions(),
                entry->equationCollection()->size(), entry->richText().buildCount(),
                entry->exportDrawing()};
    }
    bool operator==(const EntryState &o) const
    {
        return page == o.page && measured == o.measured && lines == o.lines
            && collection == o.collection && builds == o.builds
            && exportDrawing == o.exportDrawing;
    }
};

} // namespace

// One entry of the equation program as the user meets it in the window: what a key,
// an option and an export do to its formatted text, and that painting only shows it.
class TestEquationWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<KwEquationWindow> start(bool shown = true)
    {
        auto window = std::make_unique<KwEquationWindow>();
        window->setArguments({QStringLiteral("KwEquation6")});
        window->startUp();
        window->interviewWizard()->hide();
        if (shown) {
            window->resize(900, 600);
            window->show();
        }
        return window;
    }

    SilentDialogs m_dialogs;

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Equation 6"));
        KwDialogs::setInstance(&m_dialogs);
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    }

    // Each key typed into the entry bar rebuilds the entry's formatted text once, and
    // the paint that shows it builds nothing.
    void oneKeyRebuildsTheTextOnce_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("a letter") << true << int(Qt::Key_Y) << QStringLiteral("x=1y");
        QTest::newRow("backspace") << true << int(Qt::Key_Backspace) << QStringLiteral("x=");
        QTest::newRow("a new line") << true << int(Qt::Key_Return) << QStringLiteral("x=1\n");
        QTest::newRow("a letter, formatted text") << false << int(Qt::Key_Y) << QStringLiteral("x=1y");
    }

    void oneKeyRebuildsTheTextOnce()
    {
        QFETCH(bool, automatic);
        QFETCH(int, key);
        QFETCH(QString, after);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        if (!automatic)
            window->buttonBar()->autoBox()->click();
        QTest::keyClicks(edit, QStringLiteral("x=1"));
        KwEquationCollection *collection = window->equationCollection();
        KwEquationWidget *entry = collection->currentEntry();
        collection->repaint();

        const int before = entry->richText().buildCount();
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(edit->toPlainText(), after);
        QCOMPARE(entry->richText().buildCount(), before + 1);
        QCOMPARE(entry->mode(), automatic ? KwEquationModes::automatic : KwEquationModes::formatted);
        const EntryState laidOut = EntryState::of(entry);
        collection->repaint();
        const QImage shown = window->grab().toImage();
        QCOMPARE(entry->richText().buildCount(), before + 1);
        QVERIFY(EntryState::of(entry) == laidOut);
        QVERIFY(!KwTest::inkBox(collection->grab().toImage(), QRect(), 120).isNull());
        if (key == Qt::Key_Y && automatic)
            KwTest::saveImage(shown, QStringLiteral("equationwidget-typed"));
    }

    // A paint draws the entry as its layout left it: twice painted, the same entry and
    // the same picture; the page, the collection's size and the display resolution are
    // settled by the typing, not by the paint, also when the paint is for a picture at
    // another resolution.
    void paintingLeavesTheEntryAsTheLayoutLeftIt()
    {
        const int screenDpi = currentDpi;
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        KwEquationCollection *collection = window->equationCollection();
        QTextEdit *edit = window->textBar()->textEdit();
        // Taller than the view: the collection grows with the text as it is typed.
        QString lines;
        for (int i = 1; i <= 30; ++i)
            lines += QStringLiteral("y\\%1=(x+%1)/%1\n").arg(i);
        edit->setPlainText(lines);
        KwEquationWidget *entry = collection->currentEntry();
        const int m = entry->markMargin();
        QVERIFY(entry->measured().height > collection->scrollArea()->viewport()->height());
        QVERIFY(collection->height() >= m + entry->measured().height);
        QApplication::processEvents();
        QVERIFY(collection->scrollArea()->verticalScrollBar()->isVisible());
        QCOMPARE(collection->width(), collection->scrollArea()->viewport()->width());
        QCOMPARE(entry->linePositions().size(), 32);
        QCOMPARE(entry->pageRectangle(),
                 KwEquationWidget::entryRect(m, entry->measured().width, entry->measured().height));

        const EntryState laidOut = EntryState::of(entry);
        const QImage first = collection->grab().toImage();
        QVERIFY(EntryState::of(entry) == laidOut);
        const QImage second = collection->grab().toImage();
        QVERIFY(EntryState::of(entry) == laidOut);
        QCOMPARE(first, second);
        const QRect ink = KwTest::inkBox(first, QRect(), 120);
        QVERIFY(!ink.isNull());
        QVERIFY(QRect(m, m, entry->measured().width, entry->measured().height)
                    .adjusted(-3, -3, 3, 3).contains(ink));
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationwidget-long"));

        // A paint on a picture of another resolution leaves the display resolution and
        // the entry as they were.
        QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
        picture.setDotsPerMeterX(int(240 / 0.0254));
        picture.setDotsPerMeterY(int(240 / 0.0254));
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            entry->paintPage(&painter, entry->pageRectangle());
        }
        QCOMPARE(currentDpi, screenDpi);
        QVERIFY(EntryState::of(entry) == laidOut);
        QVERIFY(!KwTest::inkBox(picture, QRect(), 120).isNull());
        const QImage thumbnail = entry->thumbnail(112, 75);
        QVERIFY(!thumbnail.isNull());
        QCOMPARE(currentDpi, screenDpi);
        QVERIFY(EntryState::of(entry) == laidOut);

        // Emptied, the collection is no larger than the view again.
        window->textBar()->clearButton()->click();
        QApplication::processEvents();
        QCOMPARE(collection->size(), collection->scrollArea()->viewport()->size());
    }

    // Copy As reads the entry's laid-out text as it is, also when the window never
    // painted it: nothing is built again and the entry's page stays.
    void copyAsReadsTheLaidOutText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("latex");
        QTest::newRow("power") << QStringLiteral("x^2") << QStringLiteral(R"(\begin{equation}{x}^{2}\end{equation})");
        QTest::newRow("fraction") << QStringLiteral("y=1/2")
                                  << QStringLiteral(R"(\begin{equation}{y}={\frac{1}{2}}\end{equation})");
        QTest::newRow("two lines")
            << QStringLiteral("a=1\nb=2")
            << QStringLiteral(R"(\begin{equation}\begin{aligned}{a}&=1 \\ {b}&=2\end{aligned}\end{equation})");
    }

    void copyAsReadsTheLaidOutText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, latex);
        auto window = start(false);
        window->textBar()->textEdit()->setPlainText(typed);
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        const EntryState laidOut = EntryState::of(entry);
        window->copyAsLaTeX();
        QCOMPARE(QGuiApplication::clipboard()->text(), latex);
        window->copyAsMathML();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("<mml:math")));
        QVERIFY(EntryState::of(entry) == laidOut);
    }

    // Options changed while the text stays as it is show at once, in the picture and
    // in the copies: the interview's multiplication sign, the button bar's column
    // vectors (on at first).
    void newOptionsShowWithTheTextUnchanged_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("interview, multiplication sign")
            << QStringLiteral("2*3") << QStringLiteral("interview")
            << QStringLiteral(R"(\begin{equation}2\times3\end{equation})")
            << QStringLiteral(R"(\begin{equation}2\cdot3\end{equation})");
        QTest::newRow("button bar, column vectors")
            << QStringLiteral("(1,2)") << QStringLiteral("column vectors")
            << QStringLiteral("\\begin{equation}{\\left(\\begin{matrix}{1}\\\\\n2\n\\end{matrix} \\right)}\\end{equation}")
            << QStringLiteral(R"(\begin{equation}{\left(1,2 \right)}\end{equation})");
    }

    void newOptionsShowWithTheTextUnchanged()
    {
        QFETCH(QString, typed);
        QFETCH(QString, change);
        QFETCH(QString, before);
        QFETCH(QString, after);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::keyClicks(window->textBar()->textEdit(), typed);
        KwEquationCollection *collection = window->equationCollection();
        KwEquationWidget *entry = collection->currentEntry();
        window->copyAsLaTeX();
        QCOMPARE(QGuiApplication::clipboard()->text(), before);
        const QImage shownBefore = collection->grab().toImage();
        const QString html = entry->text();

        if (change == QLatin1String("interview")) {
            window->rerunInterview();
            QWizard *wizard = window->interviewWizard();
            QVERIFY(wizard->isVisible());
            wizard->setField(QStringLiteral("multiply2"), true);
            wizard->accept();
            QCOMPARE(entry->options().multiplyStyle(), 1);
        } else {
            QPushButton *columns = window->buttonBar()->findChild<QPushButton *>(QStringLiteral("columnVector"));
            QVERIFY(columns);
            const bool detecting = entry->options().detectColumnVectors();
            columns->click();
            QCOMPARE(entry->options().detectColumnVectors(), !detecting);
        }
        QCOMPARE(entry->text(), html);
        window->copyAsLaTeX();
        QCOMPARE(QGuiApplication::clipboard()->text(), after);
        const QImage shownAfter = collection->grab().toImage();
        QVERIFY(shownAfter != shownBefore);
        QString name = QString::fromLatin1(QTest::currentDataTag());
        name.remove(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('-'));
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationwidget-option-") + name);
    }
    // An entry typed in the window, copied as a picture, exported or printed, and shown
    // again: its record, its layout and the window's pixels are what they were.
    // A power after a closing bracket or bar stands beside it and above its middle in
    // the preview and in the picture Edit > Copy puts on the clipboard: in Caladea (the
    // font "Use Current Text Font" gives, Cambria on the machines the program was made
    // for) and DejaVu Serif the 2 was drawn over the bracket and low.
    void scriptsBesideBracketsAsShown_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("typed");
        for (const char *family : {"", "DejaVu Serif", "Liberation Serif"}) {
            for (const char *typed : {"(a+b)^2", "|x|^2", "(x+1)^3", "(1-p)^(n-r)", "(x\\1+x\\2)^2"})
                QTest::addRow("%s %s", *family ? family : "program's font", typed)
                    << QString::fromLatin1(family) << QString::fromLatin1(typed);
        }
    }

    void scriptsBesideBracketsAsShown()
    {
        QFETCH(QString, family);
        QFETCH(QString, typed);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        if (!family.isEmpty())
            window->buttonBar()->fontNameBox()->setCurrentFont(QFont(family));
        QTest::keyClicks(edit, typed);
        KwEquationCollection *collection = window->equationCollection();
        collection->repaint();
        const QImage shown = collection->grab().toImage();
        const QString tag = QString::fromLatin1(QTest::currentDataTag())
                                .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationwidget-script-") + tag);
        // The entry is written in the chosen font.
        if (!family.isEmpty())
            QVERIFY2(collection->currentEntry()->text().contains(family), qPrintable(collection->currentEntry()->text()));
        const QString onScreen = KwTest::scriptBesideBracket(shown);
        QVERIFY2(onScreen.isEmpty(), qPrintable(QStringLiteral("preview: ") + onScreen));
        window->editCopy();
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        KwTest::saveImage(copied, QStringLiteral("equationwidget-script-copy-") + tag);
        const QString onCopy = KwTest::scriptBesideBracket(copied);
        QVERIFY2(onCopy.isEmpty(), qPrintable(QStringLiteral("copy: ") + onCopy));
    }

    void outputLeavesTheEntryAsShown_data()
    {
        QTest::addColumn<QString>("output");
        QTest::newRow("copy") << QStringLiteral("copy");
        QTest::newRow("picture export") << QStringLiteral("png");
        QTest::newRow("print") << QStringLiteral("print");
    }

    void outputLeavesTheEntryAsShown()
    {
        QFETCH(QString, output);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("y=(x^2+1)/(2x)"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("z=3"));
        KwEquationCollection *collection = window->equationCollection();
        KwEquationWidget *entry = collection->currentEntry();
        const auto layout = [entry] {
            QStringList lines;
            for (const KwTextLine *line : entry->richText().lines())
                lines << QStringLiteral("%1x%2-%3").arg(line->extent().width).arg(line->extent().height)
                                 .arg(line->extent().descent);
            return lines.join(' ') + QStringLiteral(" page %1,%2 %3x%4")
                                         .arg(entry->pageRectangle().x()).arg(entry->pageRectangle().y())
                                         .arg(entry->pageRectangle().width()).arg(entry->pageRectangle().height());
        };
        const QString record = entry->recordText(KwRecord::WriteVerbose);
        const QString laidOut = layout();
        const QImage first = collection->grab().toImage();
        QCOMPARE(layout(), laidOut);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (output == QLatin1String("copy")) {
            QApplication::clipboard()->clear();
            window->editCopy();
            QVERIFY(!QApplication::clipboard()->image().isNull());
        } else if (output == QLatin1String("png")) {
            const QString name = folder.filePath(QStringLiteral("entry.png"));
            QVERIFY(collection->exportImage(name, QString(), true, true, 1));
            QVERIFY(!KwTest::inkBox(QImage(name), QRect(), 120).isNull());
        } else {
            QImage printed(collection->size() * 2, QImage::Format_ARGB32_Premultiplied);
            printed.fill(Qt::white);
            printed.setDotsPerMeterX(qRound(collection->logicalDpiX() * 2 / 0.0254));
            printed.setDotsPerMeterY(qRound(collection->logicalDpiY() * 2 / 0.0254));
            QPainter painter(&printed);
            QVERIFY(collection->paintCurrent(&painter));
            painter.end();
            QVERIFY(!KwTest::inkBox(printed, QRect(), 120).isNull());
        }
        QCOMPARE(entry->recordText(KwRecord::WriteVerbose), record);
        QCOMPARE(layout(), laidOut);
        QVERIFY(!entry->exportDrawing());
        const QImage second = collection->grab().toImage();
        QCOMPARE(layout(), laidOut);
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationwidget-after-") + output);
        QCOMPARE(second, first);
        QVERIFY(!KwTest::inkBox(second, QRect(), 120).isNull());
    }

    // Every picture of an entry that leaves the program, in every face the system has,
    // shows the equation and nothing of the baseline marker: Edit > Copy's (transparent)
    // laid on black, white and a colour lightens no pixel of the background (its ink only
    // darkens it; the identifier's marks add one level at most); the inserted object's
    // picture took its baseline from the marker and then holds the row as drawn, the very
    // pixels of a rendering without the marker.
    void picturesShowNoBaselineMarker()
    {
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        KwEquationCollection *collection = window->equationCollection();
        const QList<QColor> backgrounds = {Qt::black, Qt::white, QColor(40, 90, 160)};
        QStringList faults;
        for (const QString &family : QFontDatabase().families()) {
            edit->clear();
            window->buttonBar()->fontNameBox()->setCurrentFont(QFont(family));
            QTest::keyClicks(edit, QStringLiteral("x_=(sum(i=1,n) x\\i)/n+y^2"));
            KwEquationWidget *entry = collection->currentEntry();
            window->editCopy();
            const QImage copied = QGuiApplication::clipboard()->image();
            QVERIFY(!copied.isNull());
            for (const QColor &background : backgrounds) {
                QImage laid(copied.size(), QImage::Format_RGB32);
                laid.fill(background);
                {
                    QPainter painter(&laid);
                    painter.drawImage(0, 0, copied);
                }
                int lightest = 0;
                for (int y = 0; y < laid.height(); ++y) {
                    const QRgb *line = reinterpret_cast<const QRgb *>(laid.constScanLine(y));
                    for (int x = 0; x < laid.width(); ++x) {
                        lightest = std::max({lightest, qRed(line[x]) - background.red(),
                                             qGreen(line[x]) - background.green(),
                                             qBlue(line[x]) - background.blue()});
                    }
                }
                if (lightest > 2)
                    faults << QStringLiteral("%1, Edit > Copy on %2: a pixel %3 levels lighter")
                                  .arg(family, background.name()).arg(lightest);
                if (background == backgrounds.last())
                    KwTest::saveImage(laid, QStringLiteral("equationwidget-copy-on-colour-") + family);
            }

            // The inserted object's picture, and the same entry rendered without the marker.
            entry->setExportDrawing(true);
            QImage marked = entry->render(300, collection->cropMargin(), true, false, false, 0);
            entry->setExportDrawing(false);
            const int baseline = baselineMarkerRow(marked);
            int lowering = 1;
            const QImage picture = entry->insertedObjectPicture(300, collection->cropMargin(), &lowering);
            const QImage plain = entry->render(300, collection->cropMargin(), true, false, false, 0);
            const int unit = 300 / 72;
            if (baseline < 2 || (picture.height() - baseline) % unit != 0
                || lowering != -(picture.height() - baseline) / unit)
                faults << QStringLiteral("%1: baseline %2 in a picture %3 tall, lowered %4 points")
                              .arg(family).arg(baseline).arg(picture.height()).arg(lowering);
            if (baselineMarkerRow(picture) >= 0
                || picture.copy(plain.rect()) != plain.convertToFormat(picture.format()))
                faults << family + QLatin1String(": the inserted object's picture is not as drawn");
        }
        for (const QString &fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.value(0)));
    }
};

KW_TEST_MAIN(TestEquationWidget)
#include "tst_equationwidget.moc"
