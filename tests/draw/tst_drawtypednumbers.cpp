// A number typed into a dialog of the drawing window that the field cannot read, as a
// teacher mistypes it: OK leaves the dialog open, the message names the field and says
// what it takes, the field has the focus with the text selected, and Cancel then leaves
// the drawing as it was, without an undo step. An axis minimum, an integral's upper
// bound, a table's step, a line's length, a ruler's factor and a tangent's point, under
// C and (in a process of its own) where the decimal point is a comma.
#include "kwdrawtestcontrols.h"
#include "kwdrawtestgraph.h"
#include "kwtest.h"

#include "figures/instruments/kwfigruler.h"
#include "figures/lines/kwfigline.h"
#include "foundation/number/kwlocaleseparators.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/overlays/kwtangentline.h"
#include "shell/properties/kwtreeproperties.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>

#include <functional>

namespace {

using namespace KwDrawTest;

// A text in this machine's decimals: "." stands for its decimal point.
QString decimals(const char *text)
{
    QString typed = QString::fromLatin1(text);
    typed.replace(QLatin1Char('.'), KwLocaleSeparators().decimalPoint());
    return typed;
}

// The window with a graph of y = x^2 over -6 .. 6, an integral from -1.5 to -0.5 and a
// tangent at 2 on it.
struct Drawing : GraphOnPage
{
    Drawing()
        : GraphOnPage(QPoint(560, 500), [](KwDraw *window) {
              window->resize(1100, 800);
              window->show();
          }, [](KwGraphScene &g) {
              auto *line = new KwTangentLine(&g.options().derivative());
              line->setF1(0);
              line->setStyle(0);
              line->setAt(QStringLiteral("2"));
              g.addTangentLine(line);
              auto *area = new KwIntegralFunction(g.options().integral());
              area->setF1(0);
              area->setLow(QStringLiteral("-1.5"));
              area->setHigh(QStringLiteral("-0.5"));
              g.addIntegral(area);
          })
    {
    }
    // A figure dragged out with the tool beside the graph.
    void drawBeside(int tool)
    {
        page->clearSelection();
        window->chooseTool(tool);
        drag(widget, QPoint(650, 300), QPoint(950, 300));
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        widget->grab();
    }
    // Every figure of the page as its record text: what Cancel must leave as it was.
    QString pageText() const
    {
        QString text;
        for (KwFigure *f : page->figures())
            text += f->toRecordText(0);
        return text;
    }
    KwFigure *figureOfType(int type) const
    {
        for (KwFigure *f : page->figures())
            if (f->type() == type)
                return f;
        return nullptr;
    }
    void editFigure(int type)
    {
        page->setSelection({figureOfType(type)});
        page->editFigureProperties();
        page->clearSelection();
    }
};

struct TypedCase
{
    const char *name;
    const char *field;
    const char *typed; // "." stands for the machine's decimal point
    const char *fieldName;
    // What the dialog needs on the page (made as a teacher makes it), then its opening.
    std::function<void(Drawing &)> prepare;
    std::function<void(Drawing &)> open;
    // What the drawing holds that the field edits.
    std::function<QString(Drawing &)> held;
};

const TypedCase typedCases[] = {
    {"axis minimum", "xMin", "-3.5.1", "Minimum", nullptr,
     [](Drawing &d) {
         d.page->setSelection({d.figure});
         d.page->editFigureProperties();
     },
     [](Drawing &d) { return d.graph().options().plane().xOpt().min(); }},
    {"integral upper bound", "highBound", "1.5x", "Upper bound", nullptr,
     [](Drawing &d) { d.doubleClick(d.at(-1, 0.3)); },
     [](Drawing &d) { return d.graph().integrals().integral(0)->high(); }},
    {"table step", "increment", "0..5", "Increment",
     [](Drawing &d) {
         d.page->setSelection({d.figure});
         d.widget->grab();
         d.choose("table");
         clickAt(d.widget, d.at(-2, 4));
         d.choose("select");
         d.widget->grab();
     },
     [](Drawing &d) {
         const KwTableOfValues *table = d.graph().tables().table(0);
         QTEST_ASSERT(table);
         const QRect box = d.graph().view().tableBox(0);
         d.menuEntry(d.atPixel(QPointF(box.center()) / table->scale()), QStringLiteral("Edit Table Properties..."));
     },
     [](Drawing &d) {
         const KwTableOfValues *t = d.graph().tables().table(0);
         return t ? t->inc() + QLatin1Char(' ') + QString::number(t->isAuto()) : QString();
     }},
    {"line length", "length", "5.2.5cm", "Length", [](Drawing &d) { d.drawBeside(1); },
     [](Drawing &d) { d.editFigure(1); },
     [](Drawing &d) { return static_cast<KwFigLine *>(d.figureOfType(1))->lengthWithUnits(); }},
    {"ruler factor", "scaleFactor", "2.5.5", "Scale Factor", [](Drawing &d) { d.drawBeside(7); },
     [](Drawing &d) { d.editFigure(7); },
     [](Drawing &d) { return QString::number(static_cast<KwFigRuler *>(d.figureOfType(7))->style().scaleFactor()); }},
    {"tangent point", "at", "1.5.2", "at", nullptr,
     [](Drawing &d) { d.doubleClick(d.at(1.2, 0.8)); },
     [](Drawing &d) { return d.graph().derivatives().tangent(0)->at(); }},
};

} // namespace

class TestDrawTypedNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        m_dialogs.messages.clear();
        m_dialogs.drive = nullptr;
    }

    void typedNumberIsRefused_data();
    void typedNumberIsRefused();
    void refusedWhereTheDecimalPointIsAComma();

private:
    AnsweringDialogs m_dialogs;
};

void TestDrawTypedNumbers::typedNumberIsRefused_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(typedCases)); ++i)
        QTest::newRow(typedCases[i].name) << i;
}

void TestDrawTypedNumbers::typedNumberIsRefused()
{
    QFETCH(int, index);
    const TypedCase &c = typedCases[index];
    Drawing drawing;
    const QString typed = decimals(c.typed);
    bool opened = false;
    bool stayedOpen = false;
    QString focused;
    QString selected;
    m_dialogs.drive = [&](QDialog *dialog) {
        if (auto *tree = qobject_cast<KwTreeProperties *>(dialog)) {
            const auto items = tree->tree()->findItems(QStringLiteral("Scales"), Qt::MatchExactly);
            QTEST_ASSERT(items.size() == 1);
            tree->tree()->setCurrentItem(items.first());
        }
        // A table steps by the typed increment once it is not automatic.
        if (auto *automatic = dialog->findChild<QCheckBox *>(QStringLiteral("Automatic")); automatic && automatic->isChecked())
            clickButton(automatic);
        QLineEdit *edit = shownChild<QLineEdit>(dialog, QLatin1String(c.field));
        if (!edit)
            return;
        opened = true;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        selected = edit->selectedText();
        KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("drawtypednumbers-") + KwTest::rowTag());
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    };
    if (c.prepare) {
        // A dialog the making opens (the table's) is taken as it stands.
        const auto drive = m_dialogs.drive;
        m_dialogs.drive = [](QDialog *dialog) {
            auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        };
        c.prepare(drawing);
        m_dialogs.drive = drive;
    }
    const QString before = c.held(drawing);
    const QString page = drawing.pageText();
    c.open(drawing);
    QVERIFY2(opened, "the dialog with the field did not open");
    QVERIFY2(stayedOpen, "OK took the text");
    QCOMPARE(m_dialogs.messages.size(), 1);
    const QString message = m_dialogs.messages.first();
    QVERIFY2(message.contains(QLatin1Char('"') + typed + QLatin1Char('"')), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String(c.fieldName)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("It takes")), qPrintable(message));
    QCOMPARE(focused, QLatin1String(c.field));
    QCOMPARE(selected, typed);
    // Nothing was stored.
    QCOMPARE(c.held(drawing), before);
    QVERIFY(drawing.pageText() == page);
}

// The same cases on a machine whose decimal point is a comma.
void TestDrawTypedNumbers::refusedWhereTheDecimalPointIsAComma()
{
    if (KwLocaleSeparators().decimalPoint() != QLatin1Char('.'))
        QSKIP("run by the case that starts it");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LANG", "LC_NUMERIC"})
        env.insert(QLatin1String(name), QStringLiteral("de_DE.UTF-8"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("typedNumberIsRefused")});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Totals: %1 passed").arg(int(std::size(typedCases)) + 2)),
             qPrintable(output));
}

KW_TEST_MAIN(TestDrawTypedNumbers)
#include "tst_drawtypednumbers.moc"
