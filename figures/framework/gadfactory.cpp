#include "figures/framework/gadfactory.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/kwfigureslog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace {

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

// The kinds by type number. A node's address stays while the program runs (a row
// registered again for its type is assigned in place), so a kind found stays valid.
std::map<int, KwFigureKind> &kindTable()
{
    // Built on the first call, so rows can be registered during static initialisation whatever the
    // order of the source files.
    static std::map<int, KwFigureKind> table;
    return table;
}

// Type numbers are small; a row beyond this is a mistake, not a kind.
constexpr int lastKindType = 9999;

// Makers by class name that makeFigure prefers to the row's own. Registering a row of the same
// class name drops the entry again.
QHash<QString, GADFigureMaker> &standIns()
{
    static QHash<QString, GADFigureMaker> table;
    return table;
}

// Runs a registration keeping the stand-ins named before it: the first registration of
// a run may come after a test named its stand-in family.
void registerKeepingStandIns(void (*registration)())
{
    // A copy is needed because registerKinds removes entries from the live table while the
    // registration runs. Those saved here are put back afterwards and win over the family's own
    // maker.
    const QHash<QString, GADFigureMaker> earlier = standIns();
    registration();
    for (auto it = earlier.cbegin(); it != earlier.cend(); ++it)
        standIns().insert(it.key(), it.value());
}

void ensureFamiliesRegistered()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the registration runs, so that a kind looked up during it returns here at once
    // and does not start it again.
    registered = true;
    registerKeepingStandIns(&registerFigureFamilies);
}

} // namespace

GADFactory::GADFactory()
{
    // Reserves room without changing the size, so the first ID is still 0.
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
        // Being the initialiser of a static, this runs once however often global is called. The
        // lambda can do without a capture because registry is static, and qAddPostRoutine needs a
        // plain function pointer.
        qAddPostRoutine([] { registry->clear(); });
        return true;
    }();
    Q_UNUSED(clearedWithApplication);
    return *registry;
}

void GADFactory::registerKinds(const KwFigureKind *rows, int count)
{
    for (int i = 0; i < count; ++i) {
        const KwFigureKind &row = rows[i];
        // Types 0 to 9999 are accepted. A refused row is skipped and the rows after it are still
        // registered.
        if (row.type < 0 || row.type > lastKindType) {
            qWarning("GADFactory::registerKinds: type %d refused", row.type);
            continue;
        }
        kindTable()[row.type] = row;
        if (row.className)
            standIns().remove(QString::fromLatin1(row.className));
    }
}

// Registrations are told apart by function address. The address is noted before the run, so a
// nested call with the same function does nothing.
void GADFactory::registerFamiliesOnce(void (*registration)())
{
    static std::vector<void (*)()> done;
    if (!registration || std::find(done.begin(), done.end(), registration) != done.end())
        return;
    done.push_back(registration);
    registerKeepingStandIns(registration);
}

const KwFigureKind *GADFactory::kind(int type)
{
    ensureFamiliesRegistered();
    const auto it = kindTable().find(type);
    return it == kindTable().end() ? nullptr : &it->second;
}

QVector<const KwFigureKind *> GADFactory::kinds()
{
    ensureFamiliesRegistered();
    QVector<const KwFigureKind *> all;
    all.reserve(int(kindTable().size()));
    for (const auto &entry : kindTable())
        all.append(&entry.second);
    return all;
}

void GADFactory::registerMaker(const QString &className, GADFigureMaker maker)
{
    standIns().insert(className, maker);
}

QString GADFactory::className(int type)
{
    const KwFigureKind *row = kind(type);
    return row && row->className ? QString::fromLatin1(row->className) : QString();
}

// Looks at the same two sources of a maker as makeFigure but does not run the maker, so
// createFigure can still return null if the maker does.
bool GADFactory::canCreate(int type)
{
    const KwFigureKind *row = kind(type);
    return row && row->className
           && (row->maker || standIns().contains(QString::fromLatin1(row->className)));
}

KwFigure *GADFactory::createFigure(int type, bool creationFlag, int requestedId)
{
    return makeFigure(type, requestedId, nullptr, creationFlag);
}

KwFigure *GADFactory::createFigure(int type, const KwEditData &style)
{
    // The creation flag has no effect here, since makeFigure reads it just when no style is given.
    return makeFigure(type, 0, &style, false);
}

// The steps that can fail come before the figure is listed, so a refused type uses up no slot.
KwFigure *GADFactory::makeFigure(int type, int requestedId, const KwEditData *style, bool creationFlag)
{
    ensureFamiliesRegistered();
    int id = m_Figures.size();
    // 0 means no wish: with 12 slots given out the figure gets 12.
    if (requestedId != 0)
        id = isIdInUse(requestedId) ? -1 : requestedId;
    qCDebug(kwFiguresLog) << "Creating figureID" << uint(id);

    const KwFigureKind *row = kind(type);
    if (!row || !row->className)
        return nullptr;
    GADFigureMaker maker = row->maker;
    if (!standIns().isEmpty())
        maker = standIns().value(QString::fromLatin1(row->className), maker);
    if (!maker)
        return nullptr;
    KwFigure *figure = maker(type);
    if (!figure)
        return nullptr;

    // A given style goes before the row's flags, and ForceDefaults before LoadDefaults. A row with
    // both flags therefore loads with true even when creationFlag is false. With neither, the
    // figure keeps the style its maker gave it.
    if (style)
        figure->copyStyleFrom(style);
    else if (row->style & KwFigureKind::ForceDefaults)
        figure->loadStyleDefaults(true);
    else if (row->style & KwFigureKind::LoadDefaults)
        figure->loadStyleDefaults(creationFlag);
    // Applied after the style is loaded or copied, so a kind without fill or pen stays so whatever
    // the style says. A figure without a style record is passed over.
    if (figure->editData()) {
        if (row->style & KwFigureKind::NoFill)
            figure->editStyle()->setBrushStyle(Qt::NoBrush);
        if (row->style & KwFigureKind::NoPen)
            figure->editStyle()->setPenStyle(Qt::NoPen);
    }
    // The maker was given the requested type, but the figure keeps the row's stored one, which may
    // differ.
    figure->setType(row->typeStored());
    figure->setUniqueId(uint(id));
    figure->setFactory(this);
    // Listed before afterCreation, so that figures it makes in turn (the members of a
    // diagram) take the next IDs rather than this one.
    m_Index.insert(figure, m_Figures.size());
    // The index was taken from the size before this append, which is the slot filled now; swapping
    // the two lines would put it one too high.
    m_Figures.append(figure);
    figure->afterCreation();
    return figure;
}

// A number outside the list is logged, while an emptied slot returns null silently. Callers need
// to test for null in both cases.
KwFigure *GADFactory::figureFromId(int id) const
{
    if (id < 0 || id >= m_Figures.size()) {
        qCDebug(kwFiguresLog) << "Figure Not Found from ID";
        return nullptr;
    }
    return m_Figures.at(id);
}

// Works in stages: collect the figures, take them out of the registry, cut the copy sources that
// point at them, then delete. For a group A with member B and removed member C the order is A, C,
// B, as the pending list is taken from its end.
void GADFactory::releaseFigures(const QVector<KwFigure *> &roots)
{
    QSet<KwFigure *> released;
    QVector<KwFigure *> order;
    QVector<KwFigure *> pending = roots;
    while (!pending.isEmpty()) {
        KwFigure *figure = pending.takeLast();
        // Ownership is asked first because a root may already be deleted, and the cast below would
        // read it. The second test drops figures reached twice, as roots or as members.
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
        // The slot is set to null and not removed, so the figures after it keep their positions.
        // From here on owns is false for the figure.
        m_Figures[m_Index.take(figure)] = nullptr;
        m_Copies.remove(figure);
    }
    // findCopyOf compares addresses, and a freed source's address may be given again.
    QVector<KwFigure *> orphans;
    // The copies are collected first because setting a copy source can lead back to
    // noteCopySource, which would change m_Copies during the loop. Released copies have already
    // left the set.
    for (KwFigure *copy : qAsConst(m_Copies)) {
        if (released.contains(copy->copySource()))
            orphans.append(copy);
    }
    for (KwFigure *copy : qAsConst(orphans))
        copy->setCopySource(nullptr);
    // The order list holds a figure once, so none is deleted twice.
    for (KwFigure *figure : qAsConst(order))
        delete figure;
}

bool GADFactory::isIdInUse(int id) const
{
    // Compares the stored IDs of the figures held, which takes a pass over the list; emptied slots
    // are null and skipped.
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
        // A set has no fixed order, so the lowest slot decides: with copies in slots 9 and 4 the
        // one in 4 is returned.
        if (copy->copySource() == source && (!first || indexOf(copy) < indexOf(first)))
            first = copy;
    }
    return first;
}

// Keeps m_Copies equal to the held figures that have a copy source. Figures of another registry
// are ignored.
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
    // Has to follow the insertion into m_Index, since noteCopySource ignores a figure that is not
    // owned yet. It picks up a copy source set before the figure came here.
    noteCopySource(figure);
    return index;
}

// Unlike releaseFigures this drops the slots as well, so numbering starts again at 0.
void GADFactory::clear()
{
    // Emptied first so that a destructor asking the registry finds nothing half gone.
    const QVector<KwFigure *> figures = m_Figures;
    m_Figures.clear();
    m_Index.clear();
    m_Copies.clear();
    // Emptied slots are null here, and deleting null does nothing.
    for (KwFigure *figure : figures)
        delete figure;
}

int creationMode(int type)
{
    const KwFigureKind *kind = GADFactory::kind(type);
    return kind ? kind->creationMode : 11;
}

// Tells a known code from an unknown one, which convertLegacyToolCode cannot: it gives 1 both for
// 32702 and for a code missing from the table.
bool isLegacyToolCode(int code)
{
    for (const KwLegacyToolRow &row : legacyToolRows) {
        if (row.code == code)
            return true;
    }
    return false;
}

// Several codes may share a type, as 32799 and 32802 both give 43, so the conversion cannot be
// reversed. The row's text goes to the debug log and plays no part in the result.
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
