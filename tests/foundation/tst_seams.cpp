/*
 * Replaces the program's dialogs, clock and keyboard state with fixed answers and checks that
 * callers get them, and that settings and home paths lie under the test sandbox. Each replacement
 * is installed through a static setter and taken out again at the end of its step, as it would
 * otherwise reach later tests.
 */
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace {
struct AnsweringDialogs : KwDialogs
{
    int answer = QMessageBox::No;
    QString lastText;
    int message(QWidget *, Icon, const QString &, const QString &text, int, int) override
    {
        lastText = text;
        return answer;
    }
};
}

class TstSeams : public QObject
{
    Q_OBJECT
private slots:
    void settingsStayInSandbox()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Probe/value"), 7);
        settings.sync();
        QVERIFY(settings.fileName().startsWith(KwTest::sandboxPath()));
        QVERIFY(QDir::homePath().startsWith(KwTest::sandboxPath()));
    }

    void dialogsAnsweredByReplacement()
    {
        AnsweringDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        dialogs.answer = QMessageBox::Yes;
        // The question goes through message() of the installed object, which notes the text and
        // returns the preset button; Yes becomes true and No false.
        QVERIFY(KwDialogs::question(nullptr, QStringLiteral("Q"), QStringLiteral("Sure?")));
        QCOMPARE(dialogs.lastText, QStringLiteral("Sure?"));
        dialogs.answer = QMessageBox::No;
        QVERIFY(!KwDialogs::question(nullptr, QStringLiteral("Q"), QStringLiteral("Again?")));
        KwDialogs::setInstance(nullptr);
    }

    void clockAndKeyboardOverrides()
    {
        const QDateTime fixed(QDate(2016, 1, 31), QTime(12, 0));
        KwClock::setSource([fixed] { return fixed; });
        QCOMPARE(KwClock::now(), fixed);
        KwClock::setSource({});
        // The year tells the real clock from the fixed one: 2016 left in place would fail here.
        QVERIFY(KwClock::now().date().year() >= 2024);

        KwKeyboard::setOverride(Qt::ShiftModifier);
        QCOMPARE(KwKeyboard::modifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier));
        KwKeyboard::clearOverride();
    }
};

KW_TEST_MAIN(TstSeams)
#include "tst_seams.moc"
