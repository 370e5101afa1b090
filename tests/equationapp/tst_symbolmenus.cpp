// The symbol and construct menus of both programs side by side: the drawing program's
// text editor panel and the equation program's entry button bar, each found through its
// own buttons and menus, insert the same text for every entry they share, and differ
// only in the entries where the equation program has its own.
#include "kwtest.h"

#include "equation/options/kweoptions.h"
#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "foundation/seams/kwdialogs.h"
#include "text/editor/kwtexteditor.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

namespace {

// Names the construct dialog an entry opens and closes it, so nothing is inserted.
class ConstructNames : public KwDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        return QDialog::Rejected;
    }
    QString opened;
};

// An entry and the menu it stands in.
struct Entry
{
    QAction *action = nullptr;
    QString menu;
};

// Every entry reachable from the buttons, by action name, with the tooltip of its
// button or the title of its submenu.
QMap<QString, Entry> entriesOf(const QList<QToolButton *> &buttons)
{
    QMap<QString, Entry> entries;
    std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &title) {
        for (QAction *action : menu->actions()) {
            if (action->menu())
                walk(action->menu(), action->menu()->title());
            else if (!action->isSeparator())
                entries.insert(action->objectName(), {action, title});
        }
    };
    for (QToolButton *button : buttons) {
        if (button && button->menu())
            walk(button->menu(), button->toolTip());
    }
    return entries;
}

QList<QToolButton *> menuButtons(QWidget *host)
{
    QList<QToolButton *> buttons;
    for (const char *name : {"symbols", "greekLetters", "UCGreekLetters", "equationTools",
                             "wizards", "equationNumbers", "grids"})
        buttons << host->findChild<QToolButton *>(QLatin1String(name));
    return buttons;
}

// The drawing program's panel and the equation program's two bars, shown.
struct Hosts
{
    Hosts()
    {
        panel.loadDefaults(QStringLiteral("Default Text"));
        panel.show();
        bar.setTextEdit(text.textEdit());
        bar.setClearButton(text.clearButton());
        bar.connectControls();
        bar.setEntryOptions(&options);
        text.show();
        bar.show();
    }
    KwTextEditor panel;
    KwEOptions options;
    KwEEntryTextBar text;
    KwEEntryButtonBar bar;
};

// Triggers the entry on an emptied text edit; the text inserted and the construct
// dialog opened, if any.
QString outcome(QAction *action, QTextEdit *edit, ConstructNames &dialogs)
{
    edit->setPlainText(QString());
    dialogs.opened.clear();
    action->trigger();
    return dialogs.opened.isEmpty() ? edit->toPlainText() : dialogs.opened;
}

// Presses the button as a user does; its menu pops up and the entry with the given text
// is clicked.
bool chooseFromMenu(QToolButton *button, const QString &entryText)
{
    bool clicked = false;
    QTimer::singleShot(0, button, [&] {
        QMenu *menu = button->menu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
            menu->close();
            return;
        }
        for (QAction *action : menu->actions()) {
            if (action->text() == entryText) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                clicked = true;
                return;
            }
        }
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return clicked;
}

} // namespace

class TestSymbolMenus : public QObject
{
    Q_OBJECT

private:
    ConstructNames m_dialogs;

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    // Every entry both programs offer inserts the same text, or opens the same construct
    // dialog, from the same menu; the entries of the next test are the only exceptions.
    void sharedEntriesInsertTheSame()
    {
        Hosts hosts;
        const QMap<QString, Entry> panel = entriesOf(menuButtons(&hosts.panel));
        const QMap<QString, Entry> bar = entriesOf(menuButtons(&hosts.bar));
        QCOMPARE(panel.size(), 114);
        QCOMPARE(bar.size(), 115);
        const QSet<QString> ownInsertion{QStringLiteral("setAnd"), QStringLiteral("setOr")};
        const QSet<QString> ownMenu{QStringLiteral("es")};
        QStringList differing;
        for (auto it = panel.cbegin(); it != panel.cend(); ++it) {
            const QString &name = it.key();
            if (!bar.contains(name)) {
                differing << name + QStringLiteral(": not in the entry bar");
                continue;
            }
            const QString drawn = outcome(it->action, hosts.panel.textEdit(), m_dialogs);
            const QString typed = outcome(bar[name].action, hosts.text.textEdit(), m_dialogs);
            if (drawn.isEmpty())
                differing << name + QStringLiteral(": inserts nothing");
            if (drawn != typed && !ownInsertion.contains(name))
                differing << name + QStringLiteral(": \"%1\" and \"%2\"").arg(drawn, typed);
            if (it->menu != bar[name].menu && !ownMenu.contains(name))
                differing << name + QStringLiteral(": in \"%1\" and \"%2\"").arg(it->menu, bar[name].menu);
            if (it->action->text() != bar[name].action->text() && !ownInsertion.contains(name))
                differing << name + QStringLiteral(": labelled \"%1\" and \"%2\"")
                                        .arg(it->action->text(), bar[name].action->text());
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    }

    void entriesOfTheirOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("panelMenu");   // empty: the panel has no such entry
        QTest::addColumn<QString>("panelInserts");
        QTest::addColumn<QString>("barMenu");
        QTest::addColumn<QString>("barInserts");
        QTest::addColumn<QString>("barLabel");
        const QString symbols = QStringLiteral("Mathematical Symbols");
        QTest::newRow("set and") << "setAnd" << symbols << "and" << symbols << "$and"
                                 << "And/Intersection ($and)";
        QTest::newRow("set or") << "setOr" << symbols << "or" << symbols << "$or"
                                << "Or/Union ($or)";
        QTest::newRow("empty set") << "es" << symbols << "es" << "Set Operations" << "es"
                                   << "Empty Set (es)";
        QTest::newRow("reverse implies") << "reverseImplies" << "" << "" << symbols << "<=="
                                         << "Reverse Implies (<==)";
    }

    void entriesOfTheirOwn()
    {
        QFETCH(QString, name);
        QFETCH(QString, panelMenu);
        QFETCH(QString, panelInserts);
        QFETCH(QString, barMenu);
        QFETCH(QString, barInserts);
        QFETCH(QString, barLabel);
        Hosts hosts;
        const QMap<QString, Entry> panel = entriesOf(menuButtons(&hosts.panel));
        const QMap<QString, Entry> bar = entriesOf(menuButtons(&hosts.bar));
        QCOMPARE(panel.contains(name), !panelMenu.isEmpty());
        if (panel.contains(name)) {
            QCOMPARE(panel[name].menu, panelMenu);
            QCOMPARE(outcome(panel[name].action, hosts.panel.textEdit(), m_dialogs), panelInserts);
        }
        QVERIFY(bar.contains(name));
        QCOMPARE(bar[name].menu, barMenu);
        QCOMPARE(bar[name].action->text(), barLabel);
        QCOMPARE(outcome(bar[name].action, hosts.text.textEdit(), m_dialogs), barInserts);
    }

    // The same entry chosen from each program's popped-up menu with the mouse.
    void chosenWithTheMouse_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("plus minus") << "symbols" << "Plus Minus (+-)" << "+-";
        QTest::newRow("theta") << "greekLetters" << "Lowercase Theta (th)" << "th";
        QTest::newRow("equation number") << "equationNumbers" << "Equation 3 (3)" << " (3) ";
    }

    void chosenWithTheMouse()
    {
        QFETCH(QString, button);
        QFETCH(QString, entry);
        QFETCH(QString, inserted);
        Hosts hosts;
        hosts.panel.textEdit()->setPlainText(QString());
        hosts.text.textEdit()->setPlainText(QString());
        QVERIFY(chooseFromMenu(hosts.panel.findChild<QToolButton *>(button), entry));
        QVERIFY(chooseFromMenu(hosts.bar.findChild<QToolButton *>(button), entry));
        QCOMPARE(hosts.panel.textEdit()->toPlainText(), inserted);
        QCOMPARE(hosts.text.textEdit()->toPlainText(), inserted);
        if (button == QLatin1String("symbols")) {
            KwTest::saveImage(hosts.panel.grab().toImage(), QStringLiteral("symbolmenus-panel"));
            KwTest::saveImage(hosts.text.grab().toImage(), QStringLiteral("symbolmenus-entrytext"));
        }
    }
};

KW_TEST_MAIN(TestSymbolMenus)
#include "tst_symbolmenus.moc"
