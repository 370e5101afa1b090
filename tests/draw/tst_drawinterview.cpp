/*
 * Drives the preference wizard of a real KwDraw window and checks which answers it shows, which it
 * stores and when it appears. The tests share QSettings: init() empties it before each test
 * function and each data row, storeGraph() seeds it, and savedGraph() reads back what the wizard
 * wrote. The presets tests cover the way from stored options to checked pictures, and the answers
 * tests cover the way from clicked pictures to stored options. Both are tables whose rows carry
 * functions that change or judge a KwOptionGraph4. Settings must be seeded before makeWindow() or
 * runInterview(), because the pictures are preset when the wizard opens.
 */
#include "kwtest.h"
#include "kwtestwizard.h"

#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawinterview.h"

#include "equation/options/kweoptions.h"
#include "graph/options/kwoptiongraph4.h"
#include "graph/wizard/kwgraphwizardpages.h"
#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QWizard>

#include <functional>
#include <memory>

namespace {

using GraphSetup = std::function<void(KwOptionGraph4 &)>;
using GraphCheck = std::function<bool(const KwOptionGraph4 &)>;

std::unique_ptr<KwDraw> makeWindow()
{
    auto window = std::make_unique<KwDraw>();
    // The list holds just the program name, as argv does when a program is started without
    // arguments. startUp() is what may open the interview, so tests look at the wizard only after
    // this helper returns.
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

// The picture of a field, clicked where a user clicks it.
void clickPicture(QWizard *wizard, const QString &field)
{
    // The same string serves as the object name of the button and as the wizard field name, so
    // data rows need one name for both uses. QTest delivers the click straight to the widget, so
    // the button's page need not be the current one.
    auto *button = wizard->findChild<QRadioButton *>(field);
    // A failure here returns from this helper only. It is recorded against the running test, but
    // the calling test function carries on with its next statement.
    QVERIFY2(button, qPrintable(field));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Next through every page, then Finish, through the wizard's own buttons.
void finish(QWizard *wizard)
{
    // Nineteen pages need eighteen clicks on Next, so 30 leaves room for more pages while still
    // ending the loop if a page refuses to advance. Visibility of Finish marks the last page,
    // which works only while the wizard itself is shown.
    for (int i = 0; i < 30 && !wizard->button(QWizard::FinishButton)->isVisible(); ++i)
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
    QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
}

KwOptionGraph4 savedGraph()
{
    // No load call is needed: the tests count on a newly constructed KwOptionGraph4 already
    // holding the stored defaults.
    KwOptionGraph4 options;
    return options;
}

// Begins with the current defaults and lets setup change a few of them, so whatever a row leaves
// alone keeps its default value. The group must be "KwG", the one the wizard's answers are saved
// under.
void storeGraph(const GraphSetup &setup)
{
    KwOptionGraph4 options;
    setup(options);
    options.saveSettings(QStringLiteral("KwG"));
}

} // namespace

// QTest columns and QFETCH pass values through the meta-type system, which does not know these
// std::function aliases by itself. The macro has to stand at global scope, hence after the
// anonymous namespace is closed.
Q_DECLARE_METATYPE(GraphSetup)
Q_DECLARE_METATYPE(GraphCheck)

class TstDrawInterview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A QSettings built without arguments takes its location from these two names, so they
        // must be set before init() or a window creates the first one.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
    }

    // QTest calls this before each test function and again before each data row. Without it, a row
    // that finishes the interview would leave it marked done, and the wizard would stay hidden in
    // the next row.
    void init()
    {
        QSettings settings;
        settings.clear();
        settings.sync();
    }

    // The first run shows the nineteen pages in their order; once accepted it is marked
    // done and a later start shows nothing; the Tools command runs it again.
    void runsOnceThenMarkedDone()
    {
        auto window = makeWindow();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(wizard->isVisible());
        QVERIFY(!wizard->isModal());
        QCOMPARE(wizard->windowTitle(), QStringLiteral("Kw Draw Preferences"));
        // pageIds() returns the ids in ascending order, so comparing by index also demands that
        // the ids rise in the order of the titles below.
        const QList<int> ids = wizard->pageIds();
        QCOMPARE(ids.size(), 19);
        const QStringList titles = {"Initial Preference Selection", "Inequation Shading",
            "Piecewise Defined Functions", "Domains and Point Discontinuities", "Out of Range Arrows",
            "Vertical Asymptotes", "Horizontal and Oblique Asymptotes", "Systems of Inequations",
            "Axis Arrows", "Grid", "Origin Marking", "Broken Scales", "Standard Equation Font",
            "Combinations and Permutations", "Integral Style", "Decimal Point Location",
            "Multiplication Sign", "Negative Numbers", "Lowercase Vectors"};
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(wizard->page(ids[i])->title(), titles[i]);
        QVERIFY(dynamic_cast<KwDWizardPageIntro *>(wizard->page(ids[0])));
        QCOMPARE(wizard->page(ids[0])->findChildren<QLabel *>().size(), 3);

        finish(wizard);
        QVERIFY(!wizard->isVisible());
        // The done mark is checked both in the running window's collection and in the settings,
        // since the later start can only learn of it from the settings.
        QVERIFY(window->collection()->interviewed());
        QVERIFY(QSettings().value(QStringLiteral("BaseDoc/interviewed")).toBool());
        // No picture was clicked on the way through, so these keys show that accepting the wizard
        // writes the preset answers as well.
        QVERIFY(QSettings().contains(QStringLiteral("KwG/FRAgree")));
        QVERIFY(QSettings().contains(QStringLiteral("KwS/General_StartGraphType")));

        // runInterview() respects the done mark and must leave the wizard hidden, while the action
        // below opens it regardless of the mark.
        window->runInterview();
        QVERIFY(!wizard->isVisible());
        window->action(KwMainWindow::RerunInterview)->trigger();
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->pageIds().size(), 19);
        // Again from its first page, not the last one it was finished on.
        QCOMPARE(wizard->currentId(), wizard->startId());
        // A real click on Next proves that the restarted wizard can be walked again, beyond merely
        // reporting the start page as current.
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QCOMPARE(wizard->currentId(), ids[1]);
        // Running the interview again does not take back the done mark. The cancel that follows
        // must not either, as the new window below stays without a wizard.
        QVERIFY(window->collection()->interviewed());
        wizard->reject();

        // The first window is destroyed before the second is made, so the second has to find the
        // done mark in the settings. The wizard pointer is not used after this point.
        window.reset();
        auto next = makeWindow();
        QVERIFY(!next->interviewWizard()->isVisible());
    }

    // Next stays where it is from page to page (in the window and on the screen), so
    // that repeated clicks go through the pages instead of landing on an option.
    void nextButtonStaysPut()
    {
        auto window = makeWindow();
        QWizard *wizard = window->interviewWizard();
        // Positions on the screen mean something only once the window system has shown the window.
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        // The helper walks the pages and returns an empty string on success; otherwise the text
        // becomes the failure message.
        const QString moved = KwTest::walkKeepsNextPut(wizard);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        wizard->reject();
    }

    // Cancel writes nothing and leaves the interview to run at the next start.
    void cancelWritesNothing()
    {
        auto window = makeWindow();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(wizard->isVisible());
        // One answer is changed first, so that there is something Cancel could wrongly save.
        clickPicture(wizard, QStringLiteral("shadeAgree"));
        QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
        QVERIFY(!wizard->isVisible());
        QVERIFY(!window->collection()->interviewed());
        QSettings settings;
        // Other groups may exist after a start, so the test looks for the answer groups by name
        // instead of expecting empty settings. The prefix test catches "KwG" and longer names that
        // begin with it.
        for (const QString &group : settings.childGroups())
            QVERIFY2(!group.startsWith(QLatin1String("KwG")) && group != QLatin1String("KwS")
                         && group != QLatin1String("Default Equation Options"),
                     qPrintable(group));
        // A missing key gives false as well, so this holds whether the flag was never written or
        // was written as false.
        QVERIFY(!settings.value(QStringLiteral("BaseDoc/interviewed")).toBool());
        window.reset();
        // The temporary window lives until the end of this full expression, long enough for its
        // wizard to be asked.
        QVERIFY(makeWindow()->interviewWizard()->isVisible());
    }

    // Each row stores some options and names the fields that must then be true and those that must
    // be false. The function and axis rows change only functionOptions[0] and the x axis, so these
    // alone must decide the pictures.
    void presets_data()
    {
        QTest::addColumn<GraphSetup>("setup");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("unchecked");
        // The typed parameters turn lambdas into GraphSetup and brace lists into QStringList.
        // QTest requires each streamed value to have exactly the type of its column.
        const auto row = [](const char *name, GraphSetup setup, QStringList on, QStringList off) {
            QTest::newRow(name) << setup << on << off;
        };
        row("agree, join, feasible", [](KwOptionGraph4 &o) { o.setFrAgree(true); o.setJoinDomainJumps(true); o.setFrOnly(true); },
            {"shadeAgree", "domainJoin", "feasibleRegionOn"}, {"shadeNotAgree", "domainNotJoin", "feasibleRegionOff"});
        row("not agree, no join, half planes", [](KwOptionGraph4 &o) { o.setFrAgree(false); o.setJoinDomainJumps(false); o.setFrOnly(false); },
            {"shadeNotAgree", "domainNotJoin", "feasibleRegionOff"}, {"shadeAgree", "domainJoin", "feasibleRegionOn"});
        row("end circles 8", [](KwOptionGraph4 &o) { o.functionOptions[0].setEndCircleSize(8); },
            {"domainSize3"}, {"domainSize1", "domainSize2"});
        // A stored size without a picture leaves the whole question open: 8 checks domainSize3,
        // but 4 checks none of the three.
        row("end circles 4", [](KwOptionGraph4 &o) { o.functionOptions[0].setEndCircleSize(4); },
            {}, {"domainSize1", "domainSize2", "domainSize3"});
        row("function flags off", [](KwOptionGraph4 &o) {
                o.functionOptions[0].setShowFunctionArrows(false);
                o.functionOptions[0].setVAsym(false);
                o.functionOptions[0].setHAsym(true);
            },
            {"outOfRangeOff", "vertAsymptotesOff", "otherAsymptotesOn"}, {"outOfRangeOn", "vertAsymptotesOn", "otherAsymptotesOff"});
        row("arrows both ends", [](KwOptionGraph4 &o) {
                o.plane().xOpt().setShowPositiveArrow(true);
                o.plane().xOpt().setShowNegativeArrow(o.plane().xOpt().showPositiveArrow());
                o.plane().xOpt().setExpandScaleForArrows(o.plane().xOpt().showNegativeArrow());
            },
            {"arrowsBoth"}, {"arrowsPositive", "arrowsNone"});
        row("arrows positive end", [](KwOptionGraph4 &o) {
                o.plane().xOpt().setShowPositiveArrow(true);
                o.plane().xOpt().setExpandScaleForArrows(o.plane().xOpt().showPositiveArrow());
                o.plane().xOpt().setShowNegativeArrow(false);
            },
            {"arrowsPositive"}, {"arrowsBoth", "arrowsNone"});
        // Only the expand flag is cleared here, and that is enough for arrowsNone whatever the two
        // arrow flags say.
        row("arrows hidden", [](KwOptionGraph4 &o) { o.plane().xOpt().setExpandScaleForArrows(false); },
            {"arrowsNone"}, {"arrowsBoth", "arrowsPositive"});
        row("grid to edge", [](KwOptionGraph4 &o) { o.plane().xOpt().setLargeGrid(true); }, {"gridEdgeOn"}, {"gridEdgeOff"});
        // Picture numbers and stored styles do not run in step: 0 checks origin1, 1 checks origin2
        // and 4 checks origin3, while 2 and 3 check nothing.
        row("origin 0", [](KwOptionGraph4 &o) { o.plane().setShowOriginStyle(0); }, {"origin1"}, {"origin2", "origin3"});
        row("origin 1", [](KwOptionGraph4 &o) { o.plane().setShowOriginStyle(1); }, {"origin2"}, {"origin1", "origin3"});
        row("origin 2", [](KwOptionGraph4 &o) { o.plane().setShowOriginStyle(2); }, {}, {"origin1", "origin2", "origin3"});
        row("origin 3", [](KwOptionGraph4 &o) { o.plane().setShowOriginStyle(3); }, {}, {"origin1", "origin2", "origin3"});
        row("origin 4", [](KwOptionGraph4 &o) { o.plane().setShowOriginStyle(4); }, {"origin3"}, {"origin1", "origin2"});
        row("no broken scale", [](KwOptionGraph4 &o) { o.plane().xOpt().setAllowBreakScale(false); },
            {"brokenNone"}, {"broken1", "broken2", "broken3"});
        // The stored break types are not in picture order either: 0 checks broken2 and 4 checks
        // broken3.
        row("broken style 0", [](KwOptionGraph4 &o) { o.plane().xOpt().setAllowBreakScale(true); o.plane().xOpt().setBreakType(0); },
            {"broken2"}, {"brokenNone", "broken1", "broken3"});
        row("broken style 4", [](KwOptionGraph4 &o) { o.plane().xOpt().setAllowBreakScale(true); o.plane().xOpt().setBreakType(4); },
            {"broken3"}, {"brokenNone", "broken1", "broken2"});
        // Type 2 has no picture, and brokenNone must stay off too, because broken scales are
        // allowed here.
        row("broken style 2", [](KwOptionGraph4 &o) { o.plane().xOpt().setAllowBreakScale(true); o.plane().xOpt().setBreakType(2); },
            {}, {"brokenNone", "broken1", "broken2", "broken3"});
    }

    // Each run presets the pictures from the stored graph defaults, also over the
    // pictures an earlier run left checked.
    void presets()
    {
        QFETCH(GraphSetup, setup);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, unchecked);
        auto window = makeWindow();
        QWizard *wizard = window->interviewWizard();
        // Leaves wrong answers behind on purpose. The unchecked fields are set last, so among
        // pictures that exclude each other a wrong one stays on: for "origin 0" that is origin3,
        // and the second run must move the choice to origin1. For "origin 2" the second run must
        // clear it altogether.
        for (const QString &field : checked + unchecked)
            wizard->setField(field, true);
        // Cancelling keeps these answers out of the settings and the interview not yet done, which
        // lets runInterview() below open it again.
        wizard->reject();
        // Stored while the window already exists, so the second run passes only if it reads the
        // defaults afresh instead of reusing those from startup.
        storeGraph(setup);
        window->runInterview();
        QVERIFY(wizard->isVisible());
        for (const QString &field : checked)
            QVERIFY2(wizard->field(field).toBool(), qPrintable(field));
        for (const QString &field : unchecked)
            QVERIFY2(!wizard->field(field).toBool(), qPrintable(field));
        wizard->reject();
    }

    // Each row gives the options stored beforehand, the pictures to click and a predicate that the
    // resulting options must satisfy. An empty click list tests what finishing does to questions
    // nobody answered.
    void answers_data()
    {
        QTest::addColumn<GraphSetup>("setup");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<GraphCheck>("check");
        const auto row = [](const char *name, GraphSetup setup, QStringList clicks, GraphCheck check) {
            QTest::newRow(name) << setup << clicks << check;
        };
        const GraphSetup none = [](KwOptionGraph4 &) {};
        // Rows capture this helper by value because their predicates run after answers_data() has
        // returned, when a reference to a local would dangle.
        const auto allFunctions = [](const KwOptionGraph4 &o, std::function<bool(const KwOptionFunction4 &)> test) {
            for (const KwOptionFunction4 &f : o.functionOptions) {
                if (!test(f))
                    return false;
            }
            return true;
        };
        row("shading and regions", none, {"shadeAgree", "domainNotJoin", "feasibleRegionOff"},
            [](const KwOptionGraph4 &o) { return o.frAgree() && !o.joinDomainJumps() && !o.frOnly(); });
        // The first two values come from the setup, while joinDomainJumps is not set there and so
        // must come out true from the defaults.
        row("answers left as preset", [](KwOptionGraph4 &o) { o.setFrAgree(true); o.setFrOnly(false); },
            {}, [](const KwOptionGraph4 &o) { return o.frAgree() && !o.frOnly() && o.joinDomainJumps(); });
        // One picture sets both the end circles and the point discontinuities, and does so in each
        // entry of functionOptions, not just in the first one that the presets look at.
        row("domain size 5 in all ten", none, {"domainSize2"}, [allFunctions](const KwOptionGraph4 &o) {
            return allFunctions(o, [](const KwOptionFunction4 &f) { return f.endCircleSize() == 5 && f.pointDiscontinuitySize() == 5; });
        });
        // The stored 4 matches no picture, so the question stays open, and finishing then writes 3
        // everywhere instead of keeping the 4. The origin question behaves differently: an open
        // choice there keeps the stored style.
        row("domain size left open is 3", [](KwOptionGraph4 &o) { o.functionOptions[0].setEndCircleSize(4); }, {},
            [allFunctions](const KwOptionGraph4 &o) {
                return allFunctions(o, [](const KwOptionFunction4 &f) { return f.endCircleSize() == 3 && f.pointDiscontinuitySize() == 3; });
            });
        row("function flags in all ten", none, {"outOfRangeOff", "vertAsymptotesOff", "otherAsymptotesOn"},
            [allFunctions](const KwOptionGraph4 &o) {
                return allFunctions(o, [](const KwOptionFunction4 &f) { return !f.showFunctionArrows() && !f.vAsym() && f.hAsym(); });
            });
        // Hiding the arrows clears only the expand flag. The flags for the two ends survive, so
        // the earlier choice of ends is not lost.
        row("arrows hidden keep their ends",
            [](KwOptionGraph4 &o) {
                for (KwOptionAxis5 *a : {&o.plane().xOpt(), &o.plane().yOpt()}) {
                    a->setShowPositiveArrow(true);
                    a->setShowNegativeArrow(a->showPositiveArrow());
                    a->setExpandScaleForArrows(a->showNegativeArrow());
                }
            },
            {"arrowsNone"}, [](const KwOptionGraph4 &o) {
                return !o.plane().xOpt().expandScaleForArrows() && !o.plane().yOpt().expandScaleForArrows()
                       && o.plane().xOpt().showNegativeArrow() && o.plane().yOpt().showPositiveArrow();
            });
        // The negative arrow is stored on the y axis only, and the answer must remove it there as
        // well, which shows that one picture is written to both axes.
        row("arrows positive on both axes", [](KwOptionGraph4 &o) { o.plane().yOpt().setShowNegativeArrow(true); }, {"arrowsPositive"},
            [](const KwOptionGraph4 &o) {
                return o.plane().yOpt().expandScaleForArrows() && !o.plane().yOpt().showNegativeArrow() && o.plane().yOpt().showPositiveArrow()
                       && !o.plane().xOpt().showNegativeArrow();
            });
        row("grid to edge on both axes", none, {"gridEdgeOn"},
            [](const KwOptionGraph4 &o) { return o.plane().xOpt().largeGrid() && o.plane().yOpt().largeGrid(); });
        // The reverse of the preset for style 4: storing the picture's own number, 3, would select
        // a different style.
        row("third origin stores 4", none, {"origin3"}, [](const KwOptionGraph4 &o) { return o.plane().showOriginStyle() == 4; });
        // The origin labelled by an axis has no picture and stays so when none is chosen.
        row("origin style 3 kept without a choice", [](KwOptionGraph4 &o) { o.plane().setShowOriginStyle(3); }, {},
            [](const KwOptionGraph4 &o) { return o.plane().showOriginStyle() == 3; });
        row("broken scale as a gap", none, {"broken3"}, [](const KwOptionGraph4 &o) {
            return o.plane().xOpt().allowBreakScale() && o.plane().yOpt().allowBreakScale() && o.plane().xOpt().breakType() == 4
                   && o.plane().yOpt().breakType() == 4;
        });
        // The answer turns broken scales off on both axes but leaves the x axis break type at its
        // stored 0.
        row("no broken scale keeps the style",
            [](KwOptionGraph4 &o) { o.plane().xOpt().setAllowBreakScale(true); o.plane().xOpt().setBreakType(0); }, {"brokenNone"},
            [](const KwOptionGraph4 &o) { return !o.plane().xOpt().allowBreakScale() && !o.plane().yOpt().allowBreakScale() && o.plane().xOpt().breakType() == 0; });
    }

    // Clicked pictures become the graph defaults saved under "KwG".
    void answers()
    {
        QFETCH(GraphSetup, setup);
        QFETCH(QStringList, clicks);
        QFETCH(GraphCheck, check);
        // Must come before makeWindow(), because the wizard presets its pictures during startup,
        // and rows without clicks depend on those presets.
        storeGraph(setup);
        auto window = makeWindow();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(wizard->isVisible());
        // The clicks all happen while the wizard is still on its first page; finish() then walks
        // the pages without touching the answers.
        for (const QString &field : clicks)
            clickPicture(wizard, field);
        finish(wizard);
        // The same predicate is applied to the settings and then to the defaults held by the
        // running window, so the two cannot drift apart unnoticed.
        QVERIFY(check(savedGraph()));
        QVERIFY(check(window->interviewDefaults().graphOptions()));
    }

    // With two size fields true the larger wins.
    void domainSizesTwoAndThreeGiveEight()
    {
        auto window = makeWindow();
        QWizard *wizard = window->interviewWizard();
        wizard->setField(QStringLiteral("domainSize2"), true);
        // Radio buttons with the same parent normally switch each other off. Taking domainSize3
        // out of that rule lets it be checked while domainSize2 stays checked, which the check on
        // domainSize2 below confirms before finishing.
        wizard->findChild<QRadioButton *>(QStringLiteral("domainSize3"))->setAutoExclusive(false);
        wizard->setField(QStringLiteral("domainSize3"), true);
        QVERIFY(wizard->field(QStringLiteral("domainSize2")).toBool());
        finish(wizard);
        const KwOptionGraph4 saved = savedGraph();
        for (const KwOptionFunction4 &f : saved.functionOptions) {
            QCOMPARE(f.endCircleSize(), 8);
            QCOMPARE(f.pointDiscontinuitySize(), 8);
        }
    }

    // An equation font of Arial checks "Arial / Helvetica", which stores Helvetica.
    void arialIsStoredAsHelvetica()
    {
        // Stored before the window exists, so that the wizard finds the font when it presets its
        // fields.
        QSettings().setValue(QStringLiteral("Default Equation Options/Font"),
                             QVariant::fromValue(QFont(QStringLiteral("Arial"), 13)));
        auto window = makeWindow();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(wizard->field(QStringLiteral("arialHelvetica")).toBool());
        QVERIFY(!wizard->field(QStringLiteral("cambria")).toBool());
        QCOMPARE(wizard->field(QStringLiteral("fontSize")).toInt(), 13);
        finish(wizard);
        const QFont stored = QSettings().value(QStringLiteral("Default Equation Options/Font")).value<QFont>();
        // Only the family name is replaced; the size of 13 passes through the fontSize field
        // unchanged.
        QCOMPARE(stored.family(), QStringLiteral("Helvetica"));
        QCOMPARE(stored.pointSize(), 13);
    }

    // The pictures of every page, put side by side for a person to look at.
    void pictures()
    {
        const QStringList names = {"KwGRegion1", "KwGRegion2", "KwGDomainJoin1", "KwGDomainJoin2",
            "KwGDomainSize1", "KwGDomainSize2", "KwGDomainSize3", "KwGOutOfRange1", "KwGOutOfRange2",
            "KwGAsymptotes1", "KwGAsymptotes2", "KwGAsymptotesOther1", "KwGAsymptotesOther2",
            "KwGFeasible1", "KwGFeasible2", "KwAArrows1", "KwAArrows2", "KwAArrows3", "KwAGridEdge1",
            "KwAGridEdge2", "KwAOrigin1", "KwAOrigin2", "KwAOrigin3", "KwABrokenScales0",
            "KwABrokenScales1", "KwABrokenScales2", "KwABrokenScales3"};
        // Six columns by five rows give 30 cells for the 27 names. A cell of 190 pixels holds a
        // picture of 183 with a margin of 3 at the left and top. Index 26, for example, lands in
        // column 2, row 4, at (383, 763). More than 30 names would need another row.
        QImage sheet(6 * 190, 5 * 190, QImage::Format_RGB32);
        sheet.fill(Qt::gray);
        QPainter painter(&sheet);
        for (int i = 0; i < names.size(); ++i) {
            const QPixmap picture(QStringLiteral(":/Wizard/Resources/%1.png").arg(names[i]));
            // A picture missing from the resources loads as a null pixmap of size 0 by 0, so this
            // also catches a wrong name.
            QCOMPARE(picture.size(), QSize(183, 183));
            const QImage image = picture.toImage();
            // Every picture shows something, and the pairs that answer one question differ.
            QVERIFY2(!KwTest::inkBox(image).isNull(), qPrintable(names[i]));
            painter.drawPixmap((i % 6) * 190 + 3, (i / 6) * 190 + 3, picture);
        }
        // Painting is ended before the sheet is saved, so that no painter is still active on the
        // image.
        painter.end();
        KwTest::saveImage(sheet, QStringLiteral("interview_pictures"));
        // Two images that both fail to load compare as equal, so a missing pair fails the check
        // instead of passing it.
        const auto differ = [](const char *a, const char *b) {
            return QImage(QStringLiteral(":/Wizard/Resources/%1.png").arg(QLatin1String(a)))
                   != QImage(QStringLiteral(":/Wizard/Resources/%1.png").arg(QLatin1String(b)));
        };
        QVERIFY(differ("KwGRegion1", "KwGRegion2"));
        QVERIFY(differ("KwAOrigin1", "KwAOrigin3"));
        QVERIFY(differ("KwABrokenScales1", "KwABrokenScales3"));
        // The shaded side of the first shading picture lies above the line y = x.
        const QImage agree(QStringLiteral(":/Wizard/Resources/KwGRegion1.png"));
        // Image rows count downwards. With the origin near the middle, about (91, 91), the pixel
        // (40, 60) lies left of and above it, over the line, and must be clearly greener than red.
        // The pixel (140, 130) lies under the line and must be pure white.
        QVERIFY(qGreen(agree.pixel(40, 60)) > qRed(agree.pixel(40, 60)) + 30);
        QCOMPARE(agree.pixel(140, 130), qRgb(255, 255, 255));

        // The window's interview shows these pictures on its pages, the origin's as the
        // user meets it.
        auto window = makeWindow();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        // Stops at the page with the wanted title. The limit ends the walk if that title never
        // comes, and the comparison after the loop then reports it.
        for (int i = 0; i < 30 && wizard->currentPage()->title() != QLatin1String("Origin Marking"); ++i)
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QCOMPARE(wizard->currentPage()->title(), QStringLiteral("Origin Marking"));
        KwTest::saveImage(wizard->grab().toImage(), QStringLiteral("interview_origin_page"));
        for (int n = 1; n <= 3; ++n) {
            auto *button = wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("origin%1").arg(n));
            QVERIFY(button && button->isVisible());
            // The icon is asked for at the picture's own size, so no scaling alters its pixels.
            // Both images are converted to one format because QImage treats images of different
            // formats as unequal even when they look the same.
            const QImage shown = button->icon().pixmap(183, 183).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage stored = QImage(QStringLiteral(":/Wizard/Resources/KwAOrigin%1.png").arg(n))
                                      .convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown, stored);
        }
        wizard->reject();
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class, for the test to link.
KW_TEST_MAIN(TstDrawInterview)
#include "tst_drawinterview.moc"
