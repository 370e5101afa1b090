#include "figures/framework/gadfactory.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/kwfigureslog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QSet>

namespace {

// Creation modes by ranges of type numbers (no type has mode 7); every type outside
// the table (negative or above 78) is mode 11.
const KwCreationModeRow creationModeRows[] = {
    {0, 0, 1},
    {1, 1, 0},
    {2, 2, 0},
    {3, 3, 8},
    {4, 9, 0},
    {10, 10, 8},
    {11, 11, 0},
    {12, 12, 2},
    {13, 13, 0},
    {14, 18, 8},
    {19, 19, 10},
    {20, 20, 0},
    {21, 21, 0},
    {22, 26, 12},
    {27, 27, 13},
    {28, 28, 5},
    {29, 29, 6},
    {30, 35, 8},
    {36, 36, 10},
    {37, 37, 0},
    {38, 38, 0},
    {39, 39, 5},
    {40, 40, 9},
    {41, 41, 8},
    {42, 42, 8},
    {43, 43, 0},
    {44, 47, 8},
    {48, 48, 4},
    {49, 49, 8},
    {50, 52, 0},
    {53, 53, 3},
    {54, 65, 0},
    {66, 70, 11},
    {71, 71, 8},
    {72, 72, 8},
    {73, 73, 0},
    {74, 74, 8},
    {75, 75, 0},
    {76, 76, 8},
    {77, 77, 0},
    {78, 78, 8},
};

// Tool codes of the old drawing files with the debug text each one logs.
const KwLegacyToolRow legacyToolRows[] = {
    {32700, 67, "KwDTOOL_SystemGroup"},
    {32702, 1, "KwDTOOL_Line"},
    {32703, 11, "KwDTOOL_CircleBoundingRect"},
    {32705, 13, "KwDTOOL_Rectangle"},
    {32733, 8, "KwDTOOL_CircleCentreRadius"},
    {32734, 10, "KwDTOOL_CircleThreePoint"},
    {32735, 9, "KwDTOOL_CircleDiameter"},
    {32747, 2, "KwDTOOL_LineMidPoint"},
    {32790, 69, "Line"},
    {32791, 53, "KwDTOOL_FloodFill"},
    {32793, 39, "KwDTOOL_SmoothedCurve"},
    {32796, 36, "KwDTOOL_Polygon"},
    {32797, 40, "KwDTOOL_BezierCurve"},
    {32798, 20, "KwDTOOL_RectangleRounded"},
    {32799, 43, "Line"},
    {32800, 41, "Line"},
    {32801, 42, "Line"},
    {32802, 43, "Line"},
    {32803, 45, "Line"},
    {32805, 44, "Line"},
    {32806, 46, "Line"},
    {32807, 48, "Line"},
    {32808, 23, "Line"},
    {32810, 54, "Line"},
    {32811, 55, "Line"},
    {32812, 56, "Line"},
    {32813, 57, "Line"},
    {32814, 58, "Line"},
    {32816, 59, "Line"},
    {32831, 65, "Line"},
    {32839, 60, "Line"},
    {32901, 66, "KwDTOOL_SystemRegion"},
    {32927, 7, "KwDTOOL_Ruler"},
    {32931, 50, "KwDTOOL_Protractor180"},
    {32932, 51, "KwDTOOL_Protractor360"},
    {32933, 48, "Line"},
    {32937, 21, "KwDTOOL_Picture"},
    {32940, 47, "Line"},
    {32941, 30, "Line"},
    {32942, 12, "KwDTOOL_CircleCompass"},
    {32970, 68, "Line"},
    {32993, 37, "Line"},
    {32995, 38, "Line"},
    {32998, 61, "KwDTOOL_UnitCircle"},
    {33000, 62, "Line"},
    {33001, 28, "Line"},
    {33011, 3, "KwDTOOL_LineThreePoint"},
    {33023, 27, "KwDTOOL_MarkedPoint"},
    {33057, 14, "KwDTOOL_RectangleAngled"},
    {34005, 31, "Line"},
    {34006, 32, "Line"},
    {34007, 33, "Line"},
    {34008, 34, "Line"},
    {34009, 35, "Line"},
    {34010, 15, "Line"},
    {34011, 16, "Line"},
    {34012, 17, "Line"},
    {34013, 18, "Line"},
    {34014, 19, "Line"},
    {34206, 52, "KwDTOOL_Bearings"},
    {34207, 63, "Line"},
};

QHash<QString, GADFigureMaker> &makers()
{
    static QHash<QString, GADFigureMaker> table;
    return table;
}

void ensureFamiliesRegistered()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // A maker named before the families register (a test's stand-in family) stays.
    const QHash<QString, GADFigureMaker> earlier = makers();
    registerFigureFamilies();
    for (auto it = earlier.cbegin(); it != earlier.cend(); ++it)
        makers().insert(it.key(), it.value());
}

} // namespace

GADFactory::GADFactory()
{
    m_Figures.reserve(1000);
}

GADFactory::~GADFactory()
{
    clear();
}

GADFactory &GADFactory::global()
{
    // Never destroyed: a document that outlives the application object (a static one)
    // still releases its figures into a registry that stands, and finds it empty.
    static GADFactory *registry = new GADFactory;
    // Figures may own widgets (a statistics figure its window), which must go while the
    // application object still stands, not among the static destructors after it.
    static const bool clearedWithApplication = [] {
        qAddPostRoutine([] { registry->clear(); });
        return true;
    }();
    Q_UNUSED(clearedWithApplication);
    return *registry;
}

void GADFactory::registerMaker(const QString &className, GADFigureMaker maker)
{
    makers().insert(className, maker);
}

QString GADFactory::className(int type)
{
    const KwFigureTypeRow *row = figureTypeRow(type);
    return row && row->className ? QString::fromLatin1(row->className) : QString();
}

bool GADFactory::canCreate(int type)
{
    ensureFamiliesRegistered();
    const QString name = className(type);
    return !name.isEmpty() && makers().contains(name);
}

KwFigure *GADFactory::createFigure(int type, bool creationFlag, int requestedId)
{
    return makeFigure(type, requestedId, nullptr, creationFlag);
}

KwFigure *GADFactory::createFigure(int type, const KwEditData &style)
{
    return makeFigure(type, 0, &style, false);
}

KwFigure *GADFactory::makeFigure(int type, int requestedId, const KwEditData *style, bool creationFlag)
{
    ensureFamiliesRegistered();
    int id = m_Figures.size();
    if (requestedId != 0)
        id = isIdInUse(requestedId) ? -1 : requestedId;
    qCDebug(kwFiguresLog) << "Creating figureID" << uint(id);

    const KwFigureTypeRow *row = figureTypeRow(type);
    if (!row || !row->className)
        return nullptr;
    const GADFigureMaker maker = makers().value(QString::fromLatin1(row->className));
    if (!maker)
        return nullptr;
    KwFigure *figure = maker(type);
    if (!figure)
        return nullptr;

    if (style)
        figure->copyStyleRecord(figure->editData(), style);
    else if (row->styleDefaults == KwFigureTypeRow::CreationFlagDefaults)
        figure->loadStyleDefaults(creationFlag);
    else if (row->styleDefaults == KwFigureTypeRow::ForcedDefaults)
        figure->loadStyleDefaults(true);
    if (figure->editData()) {
        if (row->noFill)
            figure->editData()->m_brush.setStyle(Qt::NoBrush);
        if (row->noPen)
            figure->editData()->m_pen.setStyle(Qt::NoPen);
    }
    figure->setType(row->storedType);
    figure->setUniqueId(uint(id));
    figure->setFactory(this);
    // Listed before afterCreation, so that figures it makes in turn (the members of a
    // diagram) take the next IDs rather than this one.
    m_Index.insert(figure, m_Figures.size());
    m_Figures.append(figure);
    figure->afterCreation();
    return figure;
}

KwFigure *GADFactory::figureFromId(int id) const
{
    if (id < 0 || id >= m_Figures.size()) {
        qCDebug(kwFiguresLog) << "Figure Not Found from ID";
        return nullptr;
    }
    return m_Figures.at(id);
}

void GADFactory::releaseFigures(const QVector<KwFigure *> &roots)
{
    QSet<KwFigure *> released;
    QVector<KwFigure *> order;
    QVector<KwFigure *> pending = roots;
    while (!pending.isEmpty()) {
        KwFigure *figure = pending.takeLast();
        if (!owns(figure) || released.contains(figure))
            continue;
        released.insert(figure);
        order.append(figure);
        if (auto *group = dynamic_cast<KwGroupMembers *>(figure)) {
            pending += group->groupMembers().items();
            pending += group->groupMembers().removedItems();
        }
    }
    if (order.isEmpty())
        return;
    // Out of the registry first, so that a destructor asking it finds nothing half gone.
    for (KwFigure *figure : qAsConst(order)) {
        m_Figures[m_Index.take(figure)] = nullptr;
        m_Copies.remove(figure);
    }
    // findCopyOf compares addresses, and a freed source's address may be given again.
    QVector<KwFigure *> orphans;
    for (KwFigure *copy : qAsConst(m_Copies)) {
        if (released.contains(copy->copySource()))
            orphans.append(copy);
    }
    for (KwFigure *copy : qAsConst(orphans))
        copy->setCopySource(nullptr);
    for (KwFigure *figure : qAsConst(order))
        delete figure;
}

bool GADFactory::isIdInUse(int id) const
{
    for (const KwFigure *figure : m_Figures) {
        if (figure && figure->uniqueId() == uint(id))
            return true;
    }
    return false;
}

int GADFactory::indexOf(const KwFigure *figure) const
{
    return m_Index.value(figure, -1);
}

KwFigure *GADFactory::findCopyOf(const KwFigure *source) const
{
    KwFigure *first = nullptr;
    for (KwFigure *copy : m_Copies) {
        if (copy->copySource() == source && (!first || indexOf(copy) < indexOf(first)))
            first = copy;
    }
    return first;
}

void GADFactory::noteCopySource(KwFigure *figure)
{
    if (!owns(figure))
        return;
    if (figure->copySource())
        m_Copies.insert(figure);
    else
        m_Copies.remove(figure);
}

int GADFactory::registerFigure(KwFigure *figure)
{
    int index = indexOf(figure);
    if (index < 0) {
        index = m_Figures.size();
        m_Index.insert(figure, index);
        m_Figures.append(figure);
    }
    figure->setFactory(this);
    figure->setUniqueId(uint(index));
    noteCopySource(figure);
    return index;
}

void GADFactory::clear()
{
    // Emptied first so that a destructor asking the registry finds nothing half gone.
    const QVector<KwFigure *> figures = m_Figures;
    m_Figures.clear();
    m_Index.clear();
    m_Copies.clear();
    for (KwFigure *figure : figures)
        delete figure;
}

int creationMode(int type)
{
    for (const KwCreationModeRow &row : creationModeRows) {
        if (type >= row.first && type <= row.last)
            return row.mode;
    }
    return 11;
}

bool isLegacyToolCode(int code)
{
    for (const KwLegacyToolRow &row : legacyToolRows) {
        if (row.code == code)
            return true;
    }
    return false;
}

int convertLegacyToolCode(int code)
{
    for (const KwLegacyToolRow &row : legacyToolRows) {
        if (row.code == code) {
            qCDebug(kwFiguresLog) << row.debugText;
            return row.type;
        }
    }
    return 1;
}
