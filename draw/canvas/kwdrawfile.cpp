#include "draw/canvas/kwdrawfile.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/kwdrawlog.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureannotation.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/framework/kwidtable.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/marks/kwfigbearing.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"
#include "graph/constants/kwconstantset.h"

#include <QtCore/QDataStream>
#include <QtCore/QHash>
#include <QtCore/QIODevice>
#include <QtCore/QSet>
#include <QtGui/QImage>

namespace {

const QString collectionTag = QStringLiteral("KwDrawCollection");
const QString pageTag = QStringLiteral("KwDrawWidget");

QString endTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

bool streamOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// Bytes a page block needs at least: its tag (4-byte count) and version byte.
qint64 bytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return -1;
    return device->size() - device->pos();
}

bool isCircleParent(const KwFigure *figure)
{
    return figure && figure->type() >= 8 && figure->type() <= 11;
}

// Registers every figure's links with the parents they name, the members of groups
// too (depth first), so that a parent moved after loading moves its children wherever
// they lie. With repair set, a level-1 link to a circle becomes free first (files of 5.8
// and earlier).
void linkParents(const KwFigureVector &figures, GADFactory *factory, bool repair, bool report)
{
    for (KwFigure *figure : figures) {
        if (repair) {
            const int count =
                qMin(int(figure->controlPointCount()), figure->controlPoints().size());
            for (int i = 0; i < count; ++i) {
                KwControlPoint point = figure->controlPoints().at(i);
                GADDependency &dep = point.dependency();
                if (dep.parentID1() != -1 && dep.level() == KwLL_ONFIGURE
                    && isCircleParent(factory->figureFromId(dep.parentID1())))
                    dep.setLevel(KwLL_FREE);
                figure->setControlPoint(i, point);
            }
        }
        figure->registerWithParents();
        if (report)
            qCDebug(kwDrawLog).noquote() << KwDependencies::report(*figure);
        if (auto *group = dynamic_cast<KwGroupMembers *>(figure))
            linkParents(group->groupMembers(), factory, repair, report);
    }
}

// Tries the reader of each generation in turn; each declines one that is not its own.
template <typename T>
bool readAnyGeneration(T &object, QDataStream &stream, const KwFileVersion &fileVersion)
{
    return object.read(stream, fileVersion) || object.readVersion4(stream, fileVersion)
           || object.readVersion3(stream, fileVersion);
}

bool seekTag(QDataStream &stream, const QString &tag)
{
    stream.resetStatus();
    if (!stream.device()->seek(0))
        return false;
    return seekToTag(stream, tag, false);
}

// The grid has one stream reader; the old files store it field by field.
bool readAnyGeneration(KwGrid &grid, QDataStream &stream, const KwFileVersion &fileVersion)
{
    return grid.read(stream, fileVersion);
}

// Figures are written under their places on the page (depth first through groups), not
// under their registry IDs, and so are the links among them. A reader hands out fresh
// IDs, so without this a drawing read and written again would differ in every ID. The
// scope renumbers for one write and puts the registry's numbers back afterwards. A link
// to a figure that is not on the page is written free: every reader frees it anyway.
// An annotation figure names the figure it labels by ID too, which the page's relay
// reads and sets (a page without one has no annotation figures to renumber).
class FileNumbering
{
public:
    FileNumbering(const KwFigureVector &figures, KwAnnotationRelay *relay) : m_relay(relay)
    {
        collect(figures);
        for (int n = 0; n < m_order.size(); ++n) {
            KwFigure *figure = m_order.at(n);
            m_savedIds.append(figure->uniqueId());
            QVector<GADDependency> saved;
            // The points a reader renumbers; those beyond are read and written as stored.
            const int count =
                qMin(int(figure->controlPointCount()), figure->controlPoints().size());
            for (int i = 0; i < count; ++i) {
                KwControlPoint point = figure->controlPoints().at(i);
                saved.append(point.dependency());
                renumber(point.dependency());
                figure->setControlPoint(i, point);
            }
            m_savedLinks.append(saved);
            // An annotation names the figure it labels by ID as well; the reader maps it
            // like a link, and one that names no figure of the page finds none.
            const int labelled = m_relay ? m_relay->labelledFigure(figure) : -1;
            if (labelled != -1) {
                m_savedLabels.append({figure, labelled});
                m_relay->setLabelledFigure(figure, m_numbers.value(labelled, -1));
            }
        }
        for (int n = 0; n < m_order.size(); ++n)
            m_order.at(n)->setUniqueId(uint(n));
    }
    ~FileNumbering()
    {
        for (int n = 0; n < m_order.size(); ++n) {
            KwFigure *figure = m_order.at(n);
            figure->setUniqueId(m_savedIds.at(n));
            const QVector<GADDependency> &saved = m_savedLinks.at(n);
            for (int i = 0; i < saved.size(); ++i) {
                KwControlPoint point = i < figure->controlPoints().size()
                                           ? figure->controlPoints().at(i)
                                           : KwControlPoint();
                point.dependency() = saved.at(i);
                figure->setControlPoint(i, point);
            }
        }
        for (const auto &label : qAsConst(m_savedLabels))
            m_relay->setLabelledFigure(label.first, label.second);
    }
    FileNumbering(const FileNumbering &) = delete;
    FileNumbering &operator=(const FileNumbering &) = delete;

private:
    void collect(const KwFigureVector &figures)
    {
        for (KwFigure *figure : figures) {
            if (!figure || m_ordered.contains(figure))
                continue;
            m_ordered.insert(figure);
            if (!m_numbers.contains(int(figure->uniqueId())))
                m_numbers.insert(int(figure->uniqueId()), m_order.size());
            m_order.append(figure);
            if (auto *group = dynamic_cast<KwGroupMembers *>(figure))
                collect(group->groupMembers());
        }
    }
    void renumber(GADDependency &dep) const
    {
        if (dep.isFree())
            return;
        for (int k = 0; k < GADDependency::linkIdCount; ++k) {
            if (dep.linkId(k) != -1 && !m_numbers.contains(dep.linkId(k))) {
                dep = GADDependency();
                return;
            }
        }
        for (int k = 0; k < GADDependency::linkIdCount; ++k) {
            if (dep.linkId(k) != -1)
                dep.setLinkId(k, m_numbers.value(dep.linkId(k)));
        }
    }

    QVector<KwFigure *> m_order;
    QSet<const KwFigure *> m_ordered;
    QHash<int, int> m_numbers;
    QVector<uint> m_savedIds;
    QVector<QVector<GADDependency>> m_savedLinks;
    KwAnnotationRelay *m_relay;
    QVector<QPair<KwFigure *, int>> m_savedLabels;
};

} // namespace

QString KwDrawFile::kwd2Message()
{
    return QObject::tr("Kw Draw 5 cannot load Kw Draw 2 files.\nLoad this image into Kw Draw 3 "
                       "or Kw Draw 4 and save it.\nThis will convert the file and allow Kw "
                       "Draw 5 to load it");
}

void KwDrawWidget::connectFigure(KwFigure *figure)
{
    if (!figure)
        return;
    connect(figure, &KwFigure::needUpdate, this, &KwDrawWidget::updateAll,
            Qt::UniqueConnection);
    connect(figure, &KwFigure::needUpdate, this, &KwDrawWidget::refreshTip, Qt::UniqueConnection);
    connect(figure, &KwFigure::addAnnotation, this,
            QOverload<KwFigureAnnotation *>::of(&KwDrawWidget::addAnnotation),
            Qt::UniqueConnection);
    connectBearing(figure);
}

void KwDrawWidget::registerFigures(bool dropOldToolLinks)
{
    KwIdTable table;
    table.dropsOldToolLinks = dropOldToolLinks;
    GADFactory *factory = m_Figures.factory();
    for (KwFigure *figure : m_Figures) {
        figure->registerCopy(factory, &table, int(figure->uniqueId()));
        figure->setConstants(m_CurrentConstants.get());
        figure->setPage(this);
        connectFigure(figure);
    }
    for (KwFigure *figure : m_Figures)
        figure->remapDependencies(&table);
}

void KwDrawWidget::rebuildParentDependencies()
{
    linkParents(m_Figures, m_Figures.factory(), false, true);
}

void KwDrawWidget::writeBlock(QDataStream &stream)
{
    stream << pageTag << quint8(7);
    m_Grid.write(stream);
    {
        const FileNumbering numbering(m_Figures, annotationRelay());
        m_Figures.write(stream);
    }
    m_CurrentConstants->write(stream);
    stream << m_LastAnnotatedPointText;
    // The page keeps no thumbnail of its own between paints: none is stored.
    stream << false;
    // The scale ("1:2.5") is kept in files with '.' as the decimal point.
    stream << KwLocaleSeparators().numberToStoredForm(m_DimensionsScale) << qint32(m_DimensionsUnit);
    stream << endTag(pageTag);
}

bool KwDrawWidget::readBlock(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // Every figure made for the read takes its defaults from this one opening of the
    // settings file.
    KwSettingsBatch settings;
    if (fileVersion.generation == 4)
        return readVersion4(stream);
    if (fileVersion.generation == 3)
        return readVersion3(stream);
    if (!fileVersion.isCurrentGeneration())
        return false;
    QString tag;
    quint8 version = 0;
    stream >> tag;
    if (!streamOk(stream) || tag != pageTag)
        return false;
    stream >> version;
    if (!streamOk(stream) || version < 5)
        return streamOk(stream);
    if (!readAnyGeneration(m_Grid, stream, fileVersion)
        || !readAnyGeneration(m_Figures, stream, fileVersion)
        || !readAnyGeneration(*m_CurrentConstants, stream, fileVersion))
        return false;
    stream >> m_LastAnnotatedPointText;
    if (!streamOk(stream))
        return false;

    KwIdTable table;
    GADFactory *factory = m_Figures.factory();
    for (KwFigure *figure : m_Figures) {
        figure->registerCopy(factory, &table, int(figure->uniqueId()));
        figure->setConstants(m_CurrentConstants.get());
        figure->setPage(this);
        connectFigure(figure);
    }
    for (KwFigure *figure : m_Figures)
        figure->remapDependencies(&table);
    linkParents(m_Figures, factory, fileVersion.major == 5 && fileVersion.minor <= 8, false);

    if (version >= 6) {
        bool hasThumbnail = false;
        stream >> hasThumbnail;
        if (hasThumbnail) {
            // Painting renders a fresh thumbnail; the stored one is read past.
            QImage image;
            stream >> image;
        }
    }
    if (version >= 7) {
        qint32 unit = 1;
        stream >> m_DimensionsScale >> unit;
        m_DimensionsScale = KwLocaleSeparators().numberFromStoredForm(m_DimensionsScale);
        m_DimensionsUnit = unit;
    }
    QString end;
    stream >> end;
    // The figures take the page's resolution before the points hung on them are placed
    // again, as the record form's reader does: placed from shapes traced at another
    // scale, they would stand where the page never shows the shape.
    applyResolution(true);
    reviewStandingFigures();
    rebuildSnapCandidates();
    return streamOk(stream);
}

namespace {
// The page of an old "KwD4" (generation 4) or "KwD3" (generation 3) file.
bool readOldPage(KwDrawWidget &page, QDataStream &stream, int generation)
{
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation, false);
    const bool third = generation == 3;
    const QString tag = third ? QStringLiteral("KwD3") : QStringLiteral("KwD4");
    const int minVersion = third ? 1 : 2;
    QString text;
    if (!readLegacyString(stream, text) || text != tag)
        return false;
    stream.setByteOrder(QDataStream::LittleEndian);
    qint16 version = 0;
    stream >> version;
    bool ok = streamOk(stream);
    if (ok && version >= minVersion) {
        QString spacing;
        quint8 flag = 0;
        ok = readLegacyString(stream, spacing);
        stream >> flag;
        ok = ok && streamOk(stream);
        if (ok) {
            page.grid().setSizeFromText(spacing);
            page.grid().setGridType(flag ? 1 : 0);
            ok = readAnyGeneration(page.figures(), stream, fileVersion);
            if (ok && third)
                ok = readAnyGeneration(*page.constants(), stream, fileVersion);
        }
    }
    stream.setByteOrder(QDataStream::BigEndian);
    // Old "KwD3" drawings: links to the old rectangle and graph tools are dropped.
    page.registerFigures(third);
    page.rebuildParentDependencies();
    page.applyResolution(true);
    page.reviewStandingFigures();
    return ok;
}
} // namespace

bool KwDrawWidget::readVersion4(QDataStream &stream)
{
    return readOldPage(*this, stream, 4);
}

bool KwDrawWidget::readVersion3(QDataStream &stream)
{
    return readOldPage(*this, stream, 3);
}

QDataStream &operator<<(QDataStream &stream, KwDrawWidget &page)
{
    page.writeBlock(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, KwDrawWidget &page)
{
    if (!page.readBlock(stream, KwFileVersion()) && streamOk(stream))
        stream.setStatus(QDataStream::ReadCorruptData);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, KwDrawCollection &collection)
{
    stream << collectionTag << quint8(1) << qint32(collection.count());
    for (KwGraphicBase *graphic : collection.graphics()) {
        if (auto *page = qobject_cast<KwDrawWidget *>(graphic))
            stream << *page;
    }
    stream << qint32(collection.currentIndex()) << endTag(collectionTag);
    return stream;
}

namespace {
void resetCollection(KwDrawCollection &collection)
{
    collection.deleteAllGraphics();
    collection.setCurrentIndex(-1);
}

bool readOneOldPage(QDataStream &stream, KwDrawCollection &collection, int generation)
{
    resetCollection(collection);
    KwDrawWidget *page = collection.newGraphic(QString(), QString());
    const bool ok = generation == 4 ? page->readVersion4(stream) : page->readVersion3(stream);
    collection.addGraphic(page);
    collection.setCurrentIndex(0);
    collection.changeSelection(page);
    return ok;
}
} // namespace

KwDrawFile::ReadResult KwDrawFile::readCollection(QDataStream &stream,
                                                  KwDrawCollection &collection,
                                                  const KwFileVersion &fileVersion)
{
    const qint64 start = stream.device()->pos();
    QString tag;
    stream >> tag;
    if (streamOk(stream) && tag == collectionTag) {
        quint8 version = 0;
        stream >> version;
        if (!streamOk(stream))
            return ReadResult::Damaged;
        if (version == 0)
            return ReadResult::Collection;
        qint32 count = 0;
        stream >> count;
        if (!streamOk(stream))
            return ReadResult::Damaged;
        // A page block is at least its tag and its version byte.
        const qint64 left = bytesLeft(stream);
        const qint64 minimumPage = 4 + 2 * pageTag.size() + 1;
        if (count < 0 || (left >= 0 && qint64(count) * minimumPage > left))
            return ReadResult::Damaged;
        resetCollection(collection);
        for (qint32 i = 0; i < count; ++i) {
            KwDrawWidget *page = collection.newGraphic(QString(), QString());
            const bool ok = page->readBlock(stream, fileVersion);
            collection.addGraphic(page);
            if (!ok)
                return ReadResult::Damaged;
        }
        qint32 current = -1;
        QString end;
        stream >> current >> end;
        if (!streamOk(stream))
            return ReadResult::Damaged;
        // The stored index is not checked by the writer's format: one that names no page
        // leaves the document without a current page.
        if (current >= 0 && current < collection.count()) {
            collection.setCurrentIndex(current);
            collection.changeSelection(collection.graphicAt(current));
        } else {
            collection.clearCurrentIndex();
        }
        return ReadResult::Collection;
    }
    Q_UNUSED(start);

    if (seekTag(stream, QStringLiteral("KwD4")))
        return readOneOldPage(stream, collection, 4) ? ReadResult::OldPage : ReadResult::Damaged;
    if (seekTag(stream, QStringLiteral("KwD3")))
        return readOneOldPage(stream, collection, 3) ? ReadResult::OldPage : ReadResult::Damaged;
    if (seekTag(stream, QStringLiteral("KwD2")))
        return ReadResult::OldKwD2;
    return ReadResult::Unrecognised;
}

QDataStream &operator>>(QDataStream &stream, KwDrawCollection &collection)
{
    const KwDrawFile::ReadResult result =
            KwDrawFile::readCollection(stream, collection, KwFileVersion());
    if (result != KwDrawFile::ReadResult::Collection && result != KwDrawFile::ReadResult::OldPage
        && streamOk(stream))
        stream.setStatus(QDataStream::ReadCorruptData);
    return stream;
}

void KwDrawWidget::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeString(QStringLiteral("m_LastAnnotatedPointText"), &m_LastAnnotatedPointText,
                          mode);
    record.exchangeNumberText(QStringLiteral("m_DimensionsScale"), &m_DimensionsScale, mode);
    record.exchangeInt(QStringLiteral("m_DimensionsUnit"), &m_DimensionsUnit, mode);
    QRect area = rect();
    record.exchangeRect(QStringLiteral("graphicRect"), &area, mode);
    QString grid;
    QString figures;
    QString constants;
    const bool reading = KwRecord::isReadMode(mode);
    if (!reading) {
        grid = m_Grid.toRecordText(mode);
        const FileNumbering numbering(m_Figures, annotationRelay());
        figures = m_Figures.toRecordText(mode);
        constants = m_CurrentConstants->toRecordText(mode);
    }
    record.exchangeString(QStringLiteral("grid"), &grid, mode);
    record.exchangeString(QStringLiteral("m_Figures"), &figures, mode);
    record.exchangeString(QStringLiteral("m_CurrentConstants"), &constants, mode);
    if (reading) {
        m_Grid.fromRecordText(grid);
        // A page without its figure list, or with figures that could not be read, was
        // not read: the document reader refuses it.
        const QVector<KwFigure *> before = m_Figures.items();
        if (!KwRecord::isWellFormed(figures, m_Figures.className()))
            markReadIncomplete();
        else
            m_Figures.fromRecordText(figures);
        releaseReplacedFigures(before);
        if (!m_Figures.lastReadWhole())
            markReadIncomplete();
        m_CurrentConstants->fromRecordText(constants);
        registerFigures();
        rebuildParentDependencies();
        applyResolution(true);
        reviewStandingFigures();
        rebuildSnapCandidates();
    }
}
