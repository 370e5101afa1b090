// Every dialog of the drawing program, opened from its window as a teacher opens it (the
// menus, each figure's properties) and as the openers of the others make them, swept on
// each of its pages: every item of every combo box reads whole on screens at 100, 150 and
// 200 %. Each screen is a process of its own started as the program starts.
#include "kwdrawtestdialogs.h"
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestscreenfit.h"

#include "shell/app/kwapplication.h"
#include "shell/office/kwscripthost.h"
#include "shell/properties/kwtreeproperties.h"

#include "foundation/seams/kwurlopener.h"

#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabWidget>

namespace {

using namespace KwDrawTest;

QString dialogName(const QWidget *dialog)
{
    QString name = QString::fromLatin1(dialog->metaObject()->className());
    if (!dialog->windowTitle().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(dialog->windowTitle());
    return name;
}

// Shows the dialog and runs each on every page it has: each entry of a page tree, each
// tab of a tab widget, or the dialog as it stands.
void onEveryPage(QWidget *dialog, const std::function<void()> &each)
{
    if (!dialog->isVisible())
        dialog->show();
    QTest::qWaitForWindowExposed(dialog);
    QApplication::processEvents();
    if (auto *tree = qobject_cast<KwTreeProperties *>(dialog)) {
        for (int row = 0; row < tree->tree()->count(); ++row) {
            tree->tree()->setCurrentRow(row);
            QApplication::processEvents();
            each();
        }
        return;
    }
    const QList<QTabWidget *> tabs = dialog->findChildren<QTabWidget *>();
    if (!tabs.isEmpty()) {
        for (QTabWidget *tab : tabs) {
            for (int i = 0; i < tab->count(); ++i) {
                tab->setCurrentIndex(i);
                QApplication::processEvents();
                each();
            }
        }
        return;
    }
    each();
}

// The items of the dialog's shown combo boxes that the box cannot show whole when it is
// the current one: its text (with its icon) is wider than the box's text field. A font
// box lists the fonts of the machine and is not held to them.
QStringList cutComboItems(QWidget *dialog)
{
    QStringList cut;
    for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        if (!combo->isVisibleTo(dialog) || qobject_cast<QFontComboBox *>(combo))
            continue;
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            if (text.isEmpty())
                continue;
            const bool icon = !combo->itemIcon(i).isNull();
            int room = 0;
            if (combo->isEditable()) {
                // The line edit's own margins: a frame's pixel and its text margin of two.
                room = combo->lineEdit()->contentsRect().width() - 4;
            } else {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.currentText = text;
                option.currentIcon = combo->itemIcon(i);
                option.iconSize = combo->iconSize();
                room = combo->style()
                           ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                           .width();
            }
            const int needed = combo->fontMetrics().horizontalAdvance(text)
                + (icon ? combo->iconSize().width() + 4 : 0);
            if (room < needed)
                cut << QStringLiteral("%1: %2 \"%3\" %4 of %5 px")
                           .arg(dialogName(dialog), combo->objectName(), text)
                           .arg(room)
                           .arg(needed);
        }
    }
    return cut;
}

} // namespace

class TestDrawDialogSweeps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        KwUrlOpener::setHandler([](const QUrl &) { return true; });
        KwScriptHost::setInstance(&m_host);
    }
    void cleanupTestCase()
    {
        KwDialogs::setInstance(nullptr);
        KwUrlOpener::setHandler({});
        KwScriptHost::setInstance(nullptr);
    }

    void combosShowEveryItemWhole_data();
    void combosShowEveryItemWhole();
    // Run in a process of its own by the case above.
    void childChecksTheCombos();

private:
    // Runs check on every dialog of the program, on every page, and names the dialogs.
    int sweepEveryDialog(KwDraw *window, const std::function<void(QWidget *)> &check);

    SweepingDialogs m_dialogs;
    KwRecordingScriptHost m_host;
};

int TestDrawDialogSweeps::sweepEveryDialog(KwDraw *window, const std::function<void(QWidget *)> &check)
{
    QSet<QString> seen;
    int swept = 0;
    auto sweep = [&](QWidget *dialog) {
        // A dialog opened the same way again (the line dialog of each kind of line) is
        // swept once.
        const QString key = dialogName(dialog);
        if (seen.contains(key))
            return;
        seen << key;
        ++swept;
        onEveryPage(dialog, [&] { check(dialog); });
        dialog->hide();
    };
    m_dialogs.visit = sweep;
    openMenuDialogs(window, [&](QWidget *top, const QString &) { sweep(top); });
    openFigureDialogs(window, [&](QWidget *top, int) { sweep(top); });
    DialogFixtures fixtures;
    for (const MadeDialog &row : madeDialogs() + statisticsOptions()) {
        std::unique_ptr<QDialog> dialog(row.make(fixtures));
        sweep(dialog.get());
    }
    m_dialogs.visit = nullptr;
    return swept;
}

void TestDrawDialogSweeps::combosShowEveryItemWhole_data()
{
    QTest::addColumn<int>("fontDpi");
    QTest::addColumn<QString>("scale");
    QTest::newRow("100 %") << 96 << QString();
    // 1920 x 1080 with 144-dpi fonts.
    QTest::newRow("150 %") << 144 << QString();
    QTest::newRow("200 %") << 96 << QStringLiteral("2");
}

void TestDrawDialogSweeps::combosShowEveryItemWhole()
{
    QFETCH(int, fontDpi);
    QFETCH(QString, scale);
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childChecksTheCombos"), fontDpi, scale, true, &output);
    QVERIFY2(code == 0, qPrintable(output));
    QVERIFY2(KwTest::reported(output, QStringLiteral("dialogs")).toInt() > 60, qPrintable(output));
}

void TestDrawDialogSweeps::childChecksTheCombos()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by combosShowEveryItemWhole in a process of its own");
    auto window = makeShownWindow();
    QVERIFY(window);
    QStringList cut;
    const int swept = sweepEveryDialog(window.get(), [&](QWidget *dialog) {
        for (const QString &item : cutComboItems(dialog))
            if (!cut.contains(item))
                cut << item;
    });
    qInfo("swept: dialogs=%d", swept);
    for (const QString &item : qAsConst(cut))
        qWarning("cut: %s", qPrintable(item));
    QVERIFY2(cut.isEmpty(), "items cut");
}

int main(int argc, char **argv)
{
    // A process started by runOnScreen for the program's own scaling sets it as the
    // program does, before the application object.
    if (qEnvironmentVariableIntValue("KW_PROGRAM_SCALING") == 1) {
        KwApplication::prepareScaling();
        qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    }
    KwTest::prepareEnvironment();
    QApplication app(argc, argv);
    KwTest::prepareApplication();
    TestDrawDialogSweeps test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drawdialogsweeps.moc"
