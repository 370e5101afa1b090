#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/lines/kwfigrectbase.h"

#include <QtCore/QVector>

struct KwIdTable;

// A figure holding other figures inside its four-corner frame (type 67). Members keep
// their control points in thousandths of the frame (their control-point array has the
// frame as group rectangle), so moving, stretching or turning the frame carries every
// member with it. Groups nest. Members are the registry's, as every figure is: the
// group, its undo copies and an older member list only refer to them, and destroying a
// group deletes its style record alone.
//
// Drawing, hit tests and snap queries are passed to the members in list order; a
// snapped point names the member, never the group.
class KwFigGroup
    : public KwFamilyFigure<KwFigGroup, KwEditData, KwFigRectBase>, public KwGroupMembers
{
    Q_OBJECT

public:
    // Nesting a stored group may have; deeper records are refused.
    static constexpr int maximumDepth = 64;

    KwFigGroup();

    KwFigureVector &groupMembers() override { return m_Members; }
    const KwFigureVector &members() const { return m_Members; }
    // The shared copy of undo: KwFigure values, corners, style record, member pointers.
    void assign(const KwFigGroup &other);

    // Gives every member the frame as its group rectangle and recomputes it; nested
    // groups pass their own frame on in turn.
    void applyFrame();
    // Replaces the members whose shape cannot stretch by their general forms: circles
    // by four-corner ellipses (43), constrained triangles by the general triangle (30),
    // circular arcs by the four-point elliptical arc (46). Links naming a replaced
    // triangle are renumbered; the replaced figures stay in the registry.
    void generaliseMembers();
    // Page position of the group-local point (u, 0), resp. (0, v), divided by the scale.
    double localToPageX(double u) const;
    double localToPageY(double v) const;

    QString typesToText() const;
    void typesFromText(const QString &text);
    const QVector<int> &memberTypes() const { return m_MemberTypes; }

    // --- KwFigure
    void setTargetImage(QImage *image) override;
    bool isClickRegion() const override;
    KwFigure *copyFrom(const KwFigure *other) override;
    int registerCopy(GADFactory *factory, KwIdTable *table, int oldId) override;
    // The group's own links, then those of the members the table registered.
    void remapDependencies(KwIdTable *table) override;
    void updateDependents(int depth) override;
    double boundedDistance(const KwVector &p, KwFigure **figure) override;
    void shrinkText() override;
    void setDrawMode(int mode) override;
    // The members take the scale first, then the frame.
    void setScale(double scale) override;
    void pageDeviceChanged() override;
    void prepareForPaint(QPainter *painter) override;
    // The members keep their draw mode under the turned image.
    void setRotation(double angle, uchar step) override;
    KwFigure *findById(int id) override;
    void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                               int complexity) override;
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    void collectPairCandidates(KwFigure *other, GADCandidateList &candidates,
                               int complexity) override;
    void collectRelativePoints(const KwVector &p, GADAttractedPointArray &points,
                               KwFigure *edited, int complexity) override;
    void collectPairPoints(KwFigure *other, GADAttractedPointArray &points,
                           int complexity) override;
    void collectRelativeCandidates(const KwVector &p, GADCandidateList &candidates,
                                   KwFigure *edited, int complexity) override;
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    void TranslateAllCP(KwVector offset) override;
    void paintScaled(QPainter *painter, bool atUnitScale, const KwFigurePage *page) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void UpdateGeometryInfo() override;
    void setLineColor(const QColor &color) override;
    void setLineStyle(int style) override;
    void setLineThickness(const QString &thickness) override;
    void setFillColor(const QColor &color) override;
    void setFillAlpha(int alpha) override;
    void setFillStyle(int style) override;
    void setConstants(KwConstantSet *constants) override;
    void constantsChanged() override;
    int complexityCount() const override;
    int complexityCount(bool forSnapping) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    bool write(QDataStream &stream) override;
    bool read(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void exchangeValues(KwRecord &record, int mode) override;

protected:
    // The registry the group makes its copies and read members in: its own, else the
    // program's.
    GADFactory *registry() const;
    // The frame through the corners' page positions.
    GADRectangle pageFrame() const;
    // Appends copies of source's members, renumbers their links among each other and
    // registers every link with the parents the registry finds.
    void copyMembersFrom(const KwFigGroup &source, bool withConstants);

    KwFigureVector m_Members;
    QVector<int> m_MemberTypes;
};

// The green translucent rectangle of the select mode (type 0).
class KwFigSelect : public KwFamilyFigure<KwFigSelect, KwEditData, KwFigRectBase>
{
    Q_OBJECT

public:
    KwFigSelect();

    void assign(const KwFigSelect &other);
    // Draws the box in its own colours, whatever pen, brush and page are given.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
};

// Names the selection box, group and gallery classes with the figure factory.
void registerGroupFigures();
