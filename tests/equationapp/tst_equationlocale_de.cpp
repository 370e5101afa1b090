/*
 * Types equations into a live equation window and checks what reaches the clipboard and the status
 * bar. Each test builds its own window through start(), while the settings and clipboard it relies
 * on are shared by the process and reset by init(). The class sets no locale itself, so the
 * expected commas depend on the process already running under a German one.
 */
#include "kwtest.h"
#include "kwtestofficewindow.h"

#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwindow.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWizard>

#include <memory>

// Under de_DE a teacher's equation evaluates and copies the same whichever decimal point
// it was typed with: a '.' between digits is a decimal point here too (it has no other
// meaning where the point is a comma), so a colleague's 1.5 is one number, shown and
// evaluated in the decimal comma, and copied as one number.
class TestEquationLocaleDe : public QObject
{
    Q_OBJECT

    std::unique_ptr<KwEquationWindow> start()
    {
        auto window = std::make_unique<KwEquationWindow>();
        window->setArguments({QStringLiteral("KwEquation6")});
        window->startUp();
        window->resize(1000, 700);
        window->show();
        // Hidden only after startUp(), so that the wizard cannot cover the window or hold the
        // focus the typed keys need.
        window->interviewWizard()->hide();
        return window;
    }

    // Registered by address in initTestCase(), so it has to outlive every window that may ask a
    // question.
    KwTestDialogs m_dialogs;

private slots:
    void initTestCase()
    {
        // Both names choose the store that a default QSettings opens, so they must be set before
        // init() clears it.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Equation 6"));
        KwDialogs::setInstance(&m_dialogs);
    }

    // Qt Test runs this before every data row too, so no row can pass on a result the row before
    // it left on the clipboard.
    void init()
    {
        QSettings settings;
        settings.clear();
        // Written after clear(), which would remove it.
        settings.setValue(QStringLiteral("BaseDoc/interviewed"), true);
        settings.sync();
        QGuiApplication::clipboard()->clear();
    }

    // Ctrl+E on the right side of y = ...; the values by python's fractions:
    // 3/2 + 2/3 = 13/6 = 2.1666666666..., 8 places shown.
    void evaluatesEitherPoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("point") << "1.5+2/3" << "2,16666667";
        QTest::newRow("comma") << "2,5+1" << "3,5";
        QTest::newRow("both") << "1.5+0,25" << "1,75";
        QTest::newRow("many places") << "3.14159*2" << "6,28318";
        QTest::newRow("product of points") << "0.5*0.25" << "0,125";
    }

    void evaluatesEitherPoint()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        auto window = start();
        window->activateWindow();
        // Activation arrives through the event loop, hence the polling check.
        QTRY_VERIFY(window->isActiveWindow());
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("y = ") + text);
        QTextCursor cursor = edit->textCursor();
        // "y = " fills positions 0 to 3, so 4 is the first character of the right side; for 2,5+1
        // the selection runs from 4 to 9.
        cursor.setPosition(4);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationlocale-de-evaluate-") + KwTest::rowTag());
        QCOMPARE(QGuiApplication::clipboard()->text(), result);
        QCOMPARE(window->statusBar()->currentMessage(), result + QStringLiteral(" copied to the clipboard"));
    }

    // Copy As MathML of x=1.5+2/3: the number is one element, in the decimal comma, and
    // xmllint reads the document; LaTeX braces the comma.
    void copiesOneNumber()
    {
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("x=1.5+2/3"));
        window->equationCollection()->repaint();
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationlocale-de-typed"));
        QAction *mathml = nullptr;
        QAction *latex = nullptr;
        for (QAction *action : window->copyAsMenu()->actions()) {
            if (action->text() == QLatin1String("Copy As MathML"))
                mathml = action;
            if (action->text() == QLatin1String("Copy As LaTeX"))
                latex = action;
        }
        // The actions are found by their exact menu text; a renamed one stays null and stops the
        // test here, before trigger().
        QVERIFY(mathml && latex);
        mathml->trigger();
        const QString copied = QString::fromUtf8(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")));
        QVERIFY2(copied.contains(QStringLiteral("<mml:mn>1,5</mml:mn>")), qPrintable(copied));
        QVERIFY2(!copied.contains(QStringLiteral("<mml:mtext>.</mml:mtext>")), qPrintable(copied));
        // The three are 1,5 and 2 and 3; a number split at its point would give four.
        QCOMPARE(copied.count(QRegularExpression(QStringLiteral("<mml:mn>"))), 3);
        // Where xmllint is not installed this check is skipped and the test goes on.
        if (QFile::exists(QStringLiteral("/usr/bin/xmllint"))) {
            QProcess xmllint;
            xmllint.start(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
            QVERIFY(xmllint.waitForStarted());
            xmllint.write(copied.toUtf8());
            // Ends xmllint's standard input; without it the process would wait for more and
            // waitForFinished() would time out.
            xmllint.closeWriteChannel();
            QVERIFY(xmllint.waitForFinished(60000));
            QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
        }
        latex->trigger();
        const QString tex = QApplication::clipboard()->text();
        // In TeX's math mode a bare comma is punctuation with a space after it; the braces keep
        // 1,5 together.
        QVERIFY2(tex.contains(QStringLiteral("1{,}5")), qPrintable(tex));
    }
};

KW_TEST_MAIN(TestEquationLocaleDe)
#include "tst_equationlocale_de.moc"
