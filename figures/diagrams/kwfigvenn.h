#pragma once

#include "figures/diagrams/kweditdatavenn.h"
#include "figures/framework/kwstyleedit.h"
#include "figures/groups/kwfiggroup.h"

#include <QtGui/QPolygon>

// One row of a Venn diagram's member table: the member's family, its control points (the
// region's polygon is taken by index from regionPolygon) and the shading flag or text it
// shows with.
struct KwVennMember
{
    enum class Kind { Region, Circle, Universe, Arc, Box };
    Kind kind;
    int polygon;
    QVector<QPoint> points;
    int condition;
};

// One row of a Venn diagram's label table: the record text it shows, where it stands (per
// mille of the frame) and the text flags it is drawn with.
struct KwVennLabel
{
    int text;
    QPoint at;
    int flags;
};

// What the Venn diagrams share: a group whose members are built once, right after the
// figure is made, from a fixed table of regions, circles, the universal rectangle, the
// label arcs and the box of the universal label, all in the group's per-mille square.
// A region is drawn only while its shading flag is set, an arc or the box only while its
// label is not empty; the labels are drawn by the diagram itself, on top, each in the
// room its arc or box sets off. The member order is the table's and drawing relies on it.
class KwFigVennBase : public KwFigGroup
{
    Q_OBJECT

public:
    using Kind = KwVennMember::Kind;
    using Member = KwVennMember;
    using Label = KwVennLabel;

    // The polygon of a region, by the diagram's piece list.
    virtual QPolygon regionPolygon(int index) const = 0;
    virtual const QVector<Member> &memberTable() const = 0;
    virtual const QVector<Label> &labelTable() const = 0;

    // The Venn style record the concrete class made (its family's).
    const KwEditDataVenn &style() const { return *vennRecord(); }
    KwStyleEdit<KwEditDataVenn> editStyle() { return KwStyleEdit<KwEditDataVenn>(*vennRecord()); }
    // The members, then the labels, onto painter at the figure's scale.
    void drawRegions(QPainter *painter, bool atUnitScale = false,
                     const KwFigurePage *page = nullptr) const;
    // The members take the diagram's scale and draw mode, and the style of their kind
    // (regions filled without outline, circles and arcs unfilled): after every change.
    void styleMembers();
    // The frame, the members following it, then their styles.
    void UpdateGeometryInfo() override;

    bool afterCreation() override;
    bool finishCreationStep(QWidget *parent, int step) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    void paintScaled(QPainter *painter, bool atUnitScale, const KwFigurePage *page) const override;
    void shrinkText() override;
    bool read(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void exchangeValues(KwRecord &record, int mode) override;

protected:
    KwFigVennBase();
    KwEditDataVenn *vennRecord() { return static_cast<KwEditDataVenn *>(mutableEditData()); }
    const KwEditDataVenn *vennRecord() const { return static_cast<const KwEditDataVenn *>(editData()); }

private:
    void buildMember(const Member &row);
    // The members built for a figure that is then read: released once the stream's
    // members stand in their place, so the figure stays their only holder.
    bool replaceBuiltMembers(bool read, const QVector<KwFigure *> &built);
};

class KwFigVenn2 : public KwFamilyFigure<KwFigVenn2, KwEditDataVenn2, KwFigVennBase>
{
    Q_OBJECT

public:
    KwFigVenn2();
    void assign(const KwFigVenn2 &other) { KwFigGroup::assign(other); }
    QString shortTemplate() const override;
    // The diagram's copy and one of each member: restyles reach the members.
    KwUndoRec *makeUndoCopy() override;

    QPolygon regionPolygon(int index) const override;
    const QVector<Member> &memberTable() const override;
    const QVector<Label> &labelTable() const override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
};

class KwFigVenn3 : public KwFamilyFigure<KwFigVenn3, KwEditDataVenn3, KwFigVennBase>
{
    Q_OBJECT

public:
    KwFigVenn3();
    void assign(const KwFigVenn3 &other) { KwFigGroup::assign(other); }
    QString shortTemplate() const override;
    // The diagram's copy and one of each member: restyles reach the members.
    KwUndoRec *makeUndoCopy() override;

    QPolygon regionPolygon(int index) const override;
    const QVector<Member> &memberTable() const override;
    const QVector<Label> &labelTable() const override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
};

// Names both diagram classes with the figure factory.
void registerVennFigures();
