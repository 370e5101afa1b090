// A figure kind is one row: what the factory makes for its type, the class name its
// figures are stored under, the tool that draws it in the drawing window with its icon,
// and its properties dialog. The walk over the kinds names each kind whose row leaves
// one of them out, and a kind added in a row of its own (with its class) gets them all.
#include "kwdrawtestpage.h"
#include "kwtestfigure.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurekind.h"
#include "figures/framework/kwpropertiesdialog.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <memory>

namespace {

using namespace KwDrawTest;

QString kindName(const KwFigureKind &kind)
{
    return QStringLiteral("type %1 %2")
        .arg(kind.type)
        .arg(QString::fromLatin1(kind.className ? kind.className : "(makes no figure)"));
}

// What the window and the factory lack of a kind, one line per fault, each naming it.
QStringList kindFaults(const KwFigureKind &kind, KwDraw *window)
{
    QStringList faults;
    const auto fault = [&](const QString &text) { faults << kindName(kind) + QStringLiteral(": ") + text; };

    if (kind.className) {
        GADFactory registry;
        KwFigure *figure = registry.createFigure(kind.type, false, 0);
        if (!figure) {
            fault(QStringLiteral("the factory makes no figure"));
        } else {
            if (figure->className() != QLatin1String(kind.className))
                fault(QStringLiteral("its figure is stored as %1").arg(figure->className()));
            if (figure->type() != kind.typeStored())
                fault(QStringLiteral("its figure keeps type %1").arg(figure->type()));
            // The page shows the properties icon exactly for a figure with a dialog.
            const bool dialog = kind.showProperties && kind.showProperties != &noPropertiesDialog;
            if (figure->hasPropertiesDialog() != dialog)
                fault(dialog ? QStringLiteral("its row names a dialog the figure does not offer")
                             : QStringLiteral("the figure offers a dialog its row does not name"));
        }
        if (!kind.showProperties)
            fault(QStringLiteral("no dialog row (its opener, noPropertiesDialog or ownPropertiesDialog)"));
    }

    if (!kind.tool.isStated()) {
        fault(QStringLiteral("no tool row (its tool, or KwFigureKind::noTool)"));
        return faults;
    }
    if (kind.tool.isNone())
        return faults;
    const QString name = QString::fromLatin1(kind.tool.name);
    const QString icon = QStringLiteral(":/DrawTools/Resources/%1.png")
                             .arg(QString::fromLatin1(kind.tool.icon ? kind.tool.icon : kind.tool.name));
    if (!QFile::exists(icon))
        fault(QStringLiteral("no icon %1").arg(icon));
    QAction *action = window->toolAction(name);
    if (!action) {
        fault(QStringLiteral("no tool %1 in the window").arg(name));
        return faults;
    }
    if (window->actionForTool(kind.type) != action)
        fault(QStringLiteral("the tool %1 picks another type").arg(name));
    if (action->icon().isNull())
        fault(QStringLiteral("the tool %1 shows no icon").arg(name));
    if (action->text() != QCoreApplication::translate("KwDraw", kind.tool.text))
        fault(QStringLiteral("the tool reads %1").arg(action->text()));
    const bool shown = kind.tool.group == KwToolGroup::None
                           ? window->drawToolsToolbar()->actions().contains(action)
                           : window->toolMenu(kind.tool.group)->actions().contains(action);
    if (!shown)
        fault(QStringLiteral("the tool is neither in its button's menu nor on the tool bar"));
    return faults;
}

// The family of a test: a two-point figure with a class of its own and a dialog that
// counts its runs.
class KwFigFixture : public KwTestFigure
{
public:
    explicit KwFigFixture(int type) : KwTestFigure(type)
    {
        setType(type);
        setClassName(QStringLiteral("KwFigFixture"));
    }
    // Dragged out from its first point to its second, as a line.
    void setCreationPoint(GADAttractedPoint *point) override { KwFamily::placeTwoPoints(this, point); }
    bool creationClick() override
    {
        const int placed = currentControlPoint();
        setCurrentControlPoint(placed + 1);
        return placed == 1;
    }
    bool Near(const KwVector &p, double tolerance) const override
    {
        return geometry() && geometry()->isNear(p, tolerance);
    }
    bool hasPropertiesDialog() const override { return true; }
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &)
    {
        ++opened;
        shown = &figure;
        return 0;
    }
    static int opened;
    static KwFigure *shown;
};
int KwFigFixture::opened = 0;
KwFigure *KwFigFixture::shown = nullptr;

// Its one row: a type no kind has, drawn by dragging, unfilled, its tool last in the
// graph tools' menu (with the clock's icon).
const KwFigureKind fixtureKind{
    90, "KwFigFixture", makeKindOfType<KwFigFixture>, KwFigureKind::NoFill, 0, &KwFigFixture::showProperties,
    {"toolFixture", KW_TOOL_TEXT("Fixture Figure"), KW_TOOL_TEXT("A Figure Kind of the Test"), KwToolGroup::Graph,
     "toolClock"}};

KwFigure *onlyFigure(KwDraw *window)
{
    KwDrawWidget *page = pageOf(window);
    return page && page->figures().size() == 1 ? page->figures().at(0) : nullptr;
}

QString shape(const KwFigure *figure)
{
    return QStringLiteral("%1 (%2, %3) (%4, %5)")
        .arg(figure->type())
        .arg(figure->controlPoints().position(0).x)
        .arg(figure->controlPoints().position(0).y)
        .arg(figure->controlPoints().position(1).x)
        .arg(figure->controlPoints().position(1).y);
}

} // namespace

class TestDrawFigureKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase()
    {
        m_window.reset();
        KwDialogs::setInstance(nullptr);
    }
    void init() { KwTest::resetGlobals(); }

    void everyKindHasItsRows_data();
    void everyKindHasItsRows();
    // After the walk: the kind it adds is no program's.
    void kindAddedInOneRow();

private:
    SilentDialogs m_dialogs;
    std::unique_ptr<KwDraw> m_window;
};

void TestDrawFigureKinds::everyKindHasItsRows_data()
{
    QTest::addColumn<int>("type");
    // The window registers the kinds of the layers above the figures (the text boxes).
    if (!m_window)
        m_window = makeWindow();
    for (const KwFigureKind *kind : GADFactory::kinds())
        QTest::newRow(qPrintable(kindName(*kind))) << kind->type;
}

// Every kind: a figure of its class stored under its name, a dialog row or an explicit
// none (and the properties icon shown exactly then), a tool row or an explicit none,
// and for a tool its action with its icon in its button's menu.
void TestDrawFigureKinds::everyKindHasItsRows()
{
    QFETCH(int, type);
    const KwFigureKind *kind = GADFactory::kind(type);
    QVERIFY(kind);
    const QStringList faults = kindFaults(*kind, m_window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestDrawFigureKinds::kindAddedInOneRow()
{
    m_window.reset();
    GADFactory::registerKinds(&fixtureKind, 1);

    // The stored types list it.
    bool listed = false;
    for (const KwFigureKind *kind : GADFactory::kinds())
        listed = listed || kind->type == fixtureKind.type;
    QVERIFY(listed);
    QCOMPARE(GADFactory::className(90), QStringLiteral("KwFigFixture"));
    QVERIFY(GADFactory::canCreate(90));

    // The tool table gives it its tool, last of its group, and the walk finds nothing
    // missing.
    auto window = makeWindow();
    QVector<KwDrawActionTable::ToolRow> graphTools;
    for (const KwDrawActionTable::ToolRow &row : KwDrawActionTable::toolRows()) {
        if (row.group == KwToolGroup::Graph)
            graphTools.append(row);
    }
    QVERIFY(!graphTools.isEmpty());
    QCOMPARE(QString::fromLatin1(graphTools.last().name), QStringLiteral("toolFixture"));
    QCOMPARE(graphTools.last().tool, 90);
    QStringList faults = kindFaults(fixtureKind, window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QAction *tool = window->toolAction(QStringLiteral("toolFixture"));
    QCOMPARE(window->toolMenu(KwToolGroup::Graph)->actions().last(), tool);
    QCOMPARE(tool->toolTip(), QStringLiteral("A Figure Kind of the Test"));

    // The user's road: the tool, a drag on the page, the figure's properties.
    window->resize(900, 700);
    tool->trigger();
    KwDrawWidget *page = pageOf(window.get());
    QCOMPARE(page->tool(), 90);
    QWidget *widget = window->drawCollection();
    drag(widget, QPoint(150, 150), QPoint(400, 300));
    KwFigure *figure = onlyFigure(window.get());
    QVERIFY(figure);
    QCOMPARE(figure->type(), 90);
    QCOMPARE(figure->className(), QStringLiteral("KwFigFixture"));
    QCOMPARE(figure->editData()->brush().style(), Qt::NoBrush);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({figure});
    KwFigFixture::opened = 0;
    page->editFigureProperties();
    QCOMPARE(KwFigFixture::opened, 1);
    QCOMPARE(KwFigFixture::shown, figure);
    page->clearSelection();

    // Saved in either form and opened, the page holds it again.
    const QString drawn = shape(figure);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char *suffix : {"kwdx", "kwd"}) {
        const QString path = folder.filePath(QStringLiteral("fixture.") + QLatin1String(suffix));
        QVERIFY(QLatin1String(suffix) == QLatin1String("kwdx") ? window->writeFile(path, false)
                                                                : window->saveFile(path));
        window->collection()->setModified(false);
        window->fileClose();
        window->openFile(path);
        QCOMPARE(window->currentFile(), path);
        KwFigure *read = onlyFigure(window.get());
        QVERIFY2(read, suffix);
        QVERIFY(dynamic_cast<KwFigFixture *>(read));
        QCOMPARE(shape(read), drawn);
    }

    // A row that leaves its tool and its dialog out is named by the walk for both.
    KwFigureKind forgetful = fixtureKind;
    forgetful.type = 91;
    forgetful.tool = KwFigureTool();
    forgetful.showProperties = nullptr;
    faults = kindFaults(forgetful, window.get());
    QCOMPARE(faults.size(), 3);
    QCOMPARE(faults.filter(QStringLiteral("type 91 KwFigFixture: no tool row")).size(), 1);
    QCOMPARE(faults.filter(QStringLiteral("type 91 KwFigFixture: no dialog row")).size(), 1);
    // Unregistered, the factory makes nothing of it.
    QCOMPARE(faults.filter(QStringLiteral("type 91 KwFigFixture: the factory makes no figure")).size(), 1);
}

KW_TEST_MAIN(TestDrawFigureKinds)
#include "tst_drawfigurekinds.moc"
