/*
 * Each constructor here turns a small static table of picture, field name and grid cell into a
 * finished page: it passes the table to buildPicturePage and then registers the buttons it gets
 * back. Registration stays in the constructors because registerField is a protected member of
 * QWizardPage, out of reach of the free function. The object name of a button carries its field
 * name from one step to the other. Field names share one space across the whole wizard, so a new
 * one must differ from those of the other pages.
 */
#include "graph/wizard/kwgraphwizardpages.h"

#include <QtCore/QList>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

// The table is read during the call and no pointer to it is kept. The list gives access to the
// buttons but does not own them; the page does. A count of zero leaves a page with its question
// alone and returns an empty list.
QList<QRadioButton *> buildPicturePage(QWizardPage &page, const QString &title,
                                       const QString &question, const KwWizardPicture *pictures,
                                       int count)
{
    page.setTitle(title);
    // The label has no parent yet. It becomes a child of the page when the layout is installed at
    // the end, and is deleted with it.
    auto *label = new QLabel(question);
    label->setWordWrap(true);
    // The buttons carry no text, so the background colour is what makes the chosen picture stand
    // out. Set on the page, the rule reaches the radio buttons inside it.
    page.setStyleSheet(QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    auto *grid = new QGridLayout;
    // Both sizes fill a row of the same width: three pictures of 160 and two of 240 each make 480
    // pixels. Four pictures also get 240, which relies on their table using two columns. The size
    // is an upper bound, since Qt does not enlarge a smaller pixmap.
    const int iconSize = count == 3 ? 160 : 240;
    QList<QRadioButton *> buttons;
    for (int i = 0; i < count; ++i) {
        // Radio buttons with the same parent exclude each other, so giving them the page as parent
        // is what allows one answer per page. It also means that setting the checked button to
        // false has no effect; another one has to be set to true.
        auto *button = new QRadioButton(&page);
        button->setObjectName(QLatin1String(pictures[i].field));
        // The path is resolved at run time. A misspelt one still compiles and leaves a button
        // without a picture.
        button->setIcon(QIcon(QLatin1String(pictures[i].resource)));
        button->setIconSize(QSize(iconSize, iconSize));
        grid->addWidget(button, pictures[i].row, pictures[i].column);
        buttons << button;
    }
    auto *layout = new QVBoxLayout;
    layout->addWidget(label);
    layout->addLayout(grid);
    // Installing the layout hands it, the nested grid and the label to the page.
    page.setLayout(layout);
    return buttons;
}

KwGWizardPageShading::KwGWizardPageShading()
{
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwGRegion1.png", "shadeAgree", 0, 0},
        {":/Wizard/Resources/KwGRegion2.png", "shadeNotAgree", 0, 1}};
    // The count is written by hand here and on the other pages and must equal the number of rows:
    // a larger one reads past the table, a smaller one drops a picture together with its field.
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Inequation Shading"), tr("Which side should be shaded?"), pictures, 2);
    // Without a property name, registerField uses the default property of the widget class, which
    // is "checked" for buttons, so each field is a bool. The page holds the registrations until it
    // is added to a wizard.
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwGWizardPageDomainJoin::KwGWizardPageDomainJoin()
{
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwGDomainJoin1.png", "domainJoin", 0, 0},
        {":/Wizard/Resources/KwGDomainJoin2.png", "domainNotJoin", 0, 1}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Piecewise Defined Functions"),
                     tr("Should I join domain end points on piecewise defined functions?"), pictures, 2);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwGWizardPageDomainSize::KwGWizardPageDomainSize()
{
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwGDomainSize1.png", "domainSize1", 0, 0},
        {":/Wizard/Resources/KwGDomainSize2.png", "domainSize2", 0, 1},
        {":/Wizard/Resources/KwGDomainSize3.png", "domainSize3", 0, 2}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Domains and Point Discontinuities"),
                     tr("What size should I draw domain marks and point discontinuities?"), pictures, 3);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwGWizardPageOutOfRange::KwGWizardPageOutOfRange()
{
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwGOutOfRange1.png", "outOfRangeOn", 0, 0},
        {":/Wizard/Resources/KwGOutOfRange2.png", "outOfRangeOff", 0, 1}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Out of Range Arrows"),
                     tr("Should I add arrowheads to functions which leave the plane?"), pictures, 2);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwGWizardPageVerticalAsymptotes::KwGWizardPageVerticalAsymptotes()
{
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwGAsymptotes1.png", "vertAsymptotesOn", 0, 0},
        {":/Wizard/Resources/KwGAsymptotes2.png", "vertAsymptotesOff", 0, 1}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Vertical Asymptotes"), tr("Should I draw vertical asymptotes?"), pictures, 2);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwGWizardPageOtherAsymptotes::KwGWizardPageOtherAsymptotes()
{
    // The picture numbers run against the order here: number 2 is the one painted with the dashed
    // asymptote, so it belongs to "otherAsymptotesOn".
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwGAsymptotesOther2.png", "otherAsymptotesOn", 0, 0},
        {":/Wizard/Resources/KwGAsymptotesOther1.png", "otherAsymptotesOff", 0, 1}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Horizontal and Oblique Asymptotes"),
                     tr("Should I detect and draw horizontal and oblique asymptotes by default?  "
                        "Please note that sometimes I might detect asymptotes erroneously"),
                     pictures, 2);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwGWizardPageFeasibleRegion::KwGWizardPageFeasibleRegion()
{
    // The first picture shades the points that satisfy both inequations, the second the
    // half-planes that each inequation rules out.
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwGFeasible1.png", "feasibleRegionOn", 0, 0},
        {":/Wizard/Resources/KwGFeasible2.png", "feasibleRegionOff", 0, 1}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Systems of Inequations"),
                     tr("When drawing systems of inequations (for linear programming), should I graph "
                        "half-planes or just the feasible region?"),
                     pictures, 2);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwAWizardPageArrows::KwAWizardPageArrows()
{
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwAArrows1.png", "arrowsBoth", 0, 0},
        {":/Wizard/Resources/KwAArrows2.png", "arrowsPositive", 0, 1},
        {":/Wizard/Resources/KwAArrows3.png", "arrowsNone", 0, 2}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Axis Arrows"), tr("Select the style of axis arrows you prefer"), pictures, 3);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwAWizardPageGridEdge::KwAWizardPageGridEdge()
{
    // The refusing answer comes first here, unlike on the other two-picture pages, so code that
    // reads this page has to go by field name and not by position.
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwAGridEdge1.png", "gridEdgeOff", 0, 0},
        {":/Wizard/Resources/KwAGridEdge2.png", "gridEdgeOn", 0, 1}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Grid"), tr("Should I extend the grid to the edge of the plane?"), pictures, 2);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwAWizardPageOrigin::KwAWizardPageOrigin()
{
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwAOrigin1.png", "origin1", 0, 0},
        {":/Wizard/Resources/KwAOrigin2.png", "origin2", 0, 1},
        {":/Wizard/Resources/KwAOrigin3.png", "origin3", 0, 2}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Origin Marking"), tr("How do you prefer the origin to be marked?"), pictures, 3);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

KwAWizardPageBrokenScales::KwAWizardPageBrokenScales()
{
    // The one table that uses a second row. Its picture numbers start at 0, the picture for no
    // broken scale, and the painter picks the drawing by that digit.
    static const KwWizardPicture pictures[] = {
        {":/Wizard/Resources/KwABrokenScales0.png", "brokenNone", 0, 0},
        {":/Wizard/Resources/KwABrokenScales1.png", "broken1", 0, 1},
        {":/Wizard/Resources/KwABrokenScales2.png", "broken2", 1, 0},
        {":/Wizard/Resources/KwABrokenScales3.png", "broken3", 1, 1}};
    const QList<QRadioButton *> buttons = buildPicturePage(*this, tr("Broken Scales"),
                     tr("Should I allow broken scales?  If so, how would you like them shown?"), pictures, 4);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}
