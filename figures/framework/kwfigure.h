#pragma once

#include "figures/deps/kwdependents.h"
#include "figures/framework/kwcontrolpointarray.h"
#include "figures/framework/kweditdata.h"
#include "figures/framework/kwstyleedit.h"
#include "figures/framework/kwstyledescription.h"
#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadcandidate.h"
#include "figures/gad/gaddependency.h"
#include "figures/gad/gadline.h"
#include "figures/gad/kwparameter.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <memory>
#include <vector>

class GADBase;
class GADFactory;
class KwConstantSet;
class KwEmbeddedView;
class KwFigureAnnotation;
class KwFigureImage;
class KwFigureVector;
class KwFigurePage;
class KwUndoRec;
class KwUndoStack;
struct KwPropertiesRequest;
class KwFileVersion;
class QDataStream;
class QKeyEvent;
class QImage;
class QMenu;
class QPainter;
class QWidget;
struct KwIdTable;

// The text editor's equation mode, handed through updateData; its values are the text
// editor's.
using KwEquationMode = int;

// Base of every drawing figure. It holds what all figures share (type number, unique ID,
// control points, style record, geometry description, dependents, snap caches, rotate
// drag state) and declares the virtual interface through which the canvas, the figure
// list, the dependency update and the property dialogs drive a figure, with a default
// for every operation. The operations below are grouped by role.
//
// Figures are made only by GADFactory::createFigure, which owns them until their document
// releases them; pages list them in KwFigureVector without owning them. GUI thread only.
class KwFigure : public QObject, public KwFileBase
{
    Q_OBJECT

public:
    KwFigure();
    // Does not delete the style record or the geometry: each family deletes its own.
    ~KwFigure() override;

    // --- Creation: the registry's and the canvas's steps, and the defaults of new figures
    // Called by the registry after every creation, which ignores the answer.
    virtual bool afterCreation();
    // True keeps the figure the canvas has just created.
    virtual bool finishCreationStep(QWidget *parent, int step);
    // Base part: stores the snapped point's dependency on the point being placed.
    virtual void setCreationPoint(GADAttractedPoint *point);
    // True while creation needs another point.
    virtual bool creationClick();
    virtual KwPen defaultPen() const;
    virtual QBrush defaultBrush() const;
    virtual void loadStyleDefaults(bool creationFlag);

    // --- Control points: editing, moving, rotating and reading them
    // Families ask mayMoveControlPoint first, move their points, and end with
    // attachControlPoint; the base does nothing.
    virtual void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                          bool fromUpdate);
    // Always true from the dependency update; false while the points are locked, or for
    // an attached point dragged less than 500 units. A longer drag frees the point and
    // takes it off its parents' lists.
    virtual bool mayMoveControlPoint(int index, GADAttractedPoint point, KwVector target,
                                     bool attach, bool fromUpdate);
    // After a user move: stores the point's dependency when attach is set and the link
    // would not make a cycle, re-solves the opposite end and moves the dependents.
    virtual void attachControlPoint(int index, GADAttractedPoint point, KwVector target,
                                    bool attach, bool fromUpdate);
    // Rebuilds the geometry from the control points.
    virtual void UpdateGeometryInfo();
    // Every point about the pivot so that the first edge ends on a multiple of step
    // degrees (pulled to a right angle within 3 degrees when snap is set).
    virtual void rotateControlPoints(double angle, KwVector pivot, double step, bool snap);
    // Refused while a point hangs on another figure or the points are locked.
    virtual void TranslateAllCP(KwVector offset);
    virtual void reflectControlPoints(GADLine line);
    virtual void setScale(double scale);
    // The page paints at another device scale from now on (KwFigurePage::devicePixelScale,
    // a zoom): figures that keep device pictures make them again; the base does nothing.
    virtual void pageDeviceChanged();
    // The page is about to paint on painter (its device, resolution and scale): a figure
    // whose paint reads what only the device tells lays it out now, so that the paint
    // itself only reads. The base does nothing.
    virtual void prepareForPaint(QPainter *painter);
    // True: the figure may be scaled freely (pictures and rounded rectangles refuse).
    virtual bool allowsFreeTransform() const;
    // Starts a rotate drag about the pivot at angle 0; paint shows the turned image beside
    // the figure from the first setRotation on.
    void beginRotation(KwVector pivot);
    bool isRotating() const { return m_Rotating; }
    // The angle (degrees) and step of the rotate drag; the angle is 0 again after
    // finishEdit.
    double rotationAngle() const { return m_RotationAngle; }
    uchar rotationStep() const { return m_RotationStep; }
    // Stores the angle (degrees) and step of a rotate drag and turns the image paint
    // shows; the figure's own points move only at finishRotation. While a drag runs the
    // figure is drawn in outline (draw mode 1) from here on.
    virtual void setRotation(double angle, uchar step);
    // Control point i mapped through the group rectangle.
    virtual KwVector oppositePoint(int i) const;
    // 1 - i for i <= 1, else 0.
    virtual int oppositeIndex(int i) const;
    virtual bool controlPointsUnlocked() const;
    // Refreshes the stale mapped positions; the four arguments are ignored.
    virtual void remapToRect(qint32 a, qint32 b, qint32 c, qint32 d);
    // The last sliderCount() control points are sliders (a rounded corner's radius, a
    // norm's marks): the base draws no handle for them.
    int sliderCount() const { return m_NumSliders; }
    void setSliderCount(int count) { m_NumSliders = count; }

    // --- Geometry queries, through the geometry description
    // The description of the figure's shape, which the family owns (a field of its own in
    // most) and UpdateGeometryInfo rebuilds; none in the base.
    GADBase *geometry() const { return m_Geometry; }
    void setGeometry(GADBase *geometry) { m_Geometry = geometry; }
    virtual KwVector pointAtParameter(KwParameter parameter) const;
    // A position along the figure whose text names a part of it by number takes the
    // number the part has now (a graph's overlay after another was deleted); true when
    // it changed. None in the base.
    virtual bool followParameter(KwParameter &parameter) const;
    // Writes this figure to *figure.
    virtual double boundedDistance(const KwVector &p, KwFigure **figure);
    // Unit direction at k1 pointing away from k2.
    virtual KwVector directionAt(KwParameter k1, KwParameter k2) const;
    virtual KwVector normalAt(KwParameter k1, KwParameter k2) const;
    virtual GADLine tangentLineAt(KwParameter k) const;
    // 40 units ahead and 4 to the side; the no-point marker past either end.
    virtual KwVector offsetPointAhead(KwParameter k, bool forward, bool side) const;
    virtual KwVector offsetPointBehind(KwParameter k, bool backward, bool side) const;
    virtual void stepAlongFigure(QVector<KwVector> &points, int &position, int limit,
                                 double step, double from, double to, bool forward,
                                 bool closed, int flags);
    // Circles and ellipses answer true.
    virtual bool isRound() const;
    // A copy of the geometry (its own class), owned by the caller.
    virtual GADBase *newGeometryCopy() const;

    // --- Extent and hit tests
    virtual QRect extent(int flag) const;
    virtual QRect controlPointBounds() const;
    virtual bool Near(const KwVector &p, double tolerance) const;
    virtual bool isOnFigure(const KwVector &p) const;
    // The handle within half the select tolerance (the last one wins); snaps *p onto it.
    virtual int controlPointAt(KwVector *p) const;
    // Whether a handle under *p is locked to another figure's point.
    virtual bool lockedControlPointAt(KwVector *p) const;
    // The icons beside the selected figure: above the extent's top corners.
    virtual QPoint propertiesIconAnchor(double zoom) const;
    virtual QPoint deleteIconAnchor(double zoom) const;

    // --- Painting: reads the figure and never writes it. Whatever a drawing needs (the
    // geometry, caches, the mapped positions, the dependents' places) is brought up to date
    // where the points, the style record, the scale, the frame, the page or the constants
    // change.
    // The paint procedure the page calls for every figure; atUnitScale draws a copy of it
    // at scale 1.
    virtual void paintScaled(QPainter *painter, bool atUnitScale, const KwFigurePage *page) const;
    // Whether the figure changed since its last edit ended (finishEdit clears it); the
    // families with a cached outline rebuild it while it is set.
    bool isChanged() const { return m_Changed; }
    // Figures with cached content also invalidate it.
    virtual void setChanged(bool changed);
    // 0 filled and outlined, 1 a dashed outline (a drag), 2 in the snapping colour, 3 in
    // "snow" for the flood fill's mask (drawWithMode).
    int drawMode() const { return m_DrawMode; }
    // The mode one paint draws in: 3 on the page's fill mask (KwFigurePage::fillMask), the
    // figure's own everywhere else; what a paint draws follows this, not drawMode().
    int paintMode(const KwFigurePage *page) const;
    // Whether the curve families must rebuild their outline before the next use
    // (setNeedUpdate).
    bool needsUpdate() const { return m_NeedUpdate; }
    virtual void setDrawMode(int mode);
    // The fill pass and the outline pass: nothing in the base.
    virtual void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const;
    virtual void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                          const KwFigurePage *page) const;
    // The image the page paints into, which the click region's flood fill reads in draw
    // mode 3; none outside such a paint.
    QImage *targetImage() const { return m_TargetImage; }
    virtual void setTargetImage(QImage *image);
    // The handle colour of control point index by its link level.
    virtual QColor controlPointColor(int index) const;
    virtual void drawHandles(QPainter *painter, double zoom) const;
    // False hides the handles and offers no handle to the pointer.
    bool showHandles() const { return m_ShowHandles; }
    void setShowHandles(bool show) { m_ShowHandles = show; }
    // Type 53.
    virtual bool isClickRegion() const;

    // --- Style: fonts and the style setters forward to the style record
    // The style record, read; the family makes and deletes it (none in the base). From
    // outside the family it changes through editStyle (or the style setters below), for
    // one statement or one scope; the caller checks editData() first.
    const KwEditData *editData() const { return m_EditData; }
    KwStyleEdit<KwEditData> editStyle()
    {
        Q_ASSERT(m_EditData);
        return KwStyleEdit<KwEditData>(*m_EditData);
    }
    virtual void setFont(const QFont &font);
    virtual void setFontAndColor(const QFont &font, const QColor &color);
    virtual void applyFontDescription(KwFontDescription description);
    virtual QFont font() const;
    virtual void scaleFont(double factor);
    // Line style, line colour, fill style, fill colour, thickness, in that order.
    virtual void applyStyle(KwStyleDescription description);
    // Left unchanged when the figure has no style record.
    virtual void readStyle(KwStyleDescription *description) const;
    virtual void setLineColor(const QColor &color);
    virtual void setLineStyle(int style);
    virtual void setLineThickness(const QString &thickness);
    virtual void setFillColor(const QColor &color);
    virtual void setFillAlpha(int alpha);
    virtual void setFillStyle(int style);
    // This figure's style record becomes a copy of from (copyStyleRecord), when both are
    // present.
    void copyStyleFrom(const KwEditData *from) { copyStyleRecord(m_EditData, from); }
    // A new base record copied from this figure's (a default one when it has none).
    virtual KwEditData *cloneStyleRecord() const;
    // This style record's copy of other's.
    virtual void copyStyleFrom(const KwFigure *other);

    // --- Copies and undo
    // A copy of this figure made in registry (a group copies its members there too),
    // drawn in the figure's place by the paint procedure: on the same page, constants and
    // scale, with its geometry up to date. None when registry cannot make the family.
    virtual KwFigure *makeImageCopy(GADFactory &registry) const;
    // Counts, type, group count and control points, then the style record through
    // copyStyleRecord; remembers other as the copy source. Not the ID, the registry,
    // the caches or the dependents.
    virtual KwFigure *copyFrom(const KwFigure *other);
    // A KwUndoEdit<KwFigure> holding a base-class copy of this figure.
    virtual KwUndoRec *makeUndoCopy();
    // True where a control-point drag changes more than replaying the point backwards
    // gives back (a value cut to fit the dragged shape): the drag is then undone by the
    // makeUndoCopy taken before it, as a group's is.
    virtual bool dragUndoneByCopy() const { return false; }
    // Registers the figure anew in the registry and records old -> new in the table;
    // returns the new ID.
    virtual int registerCopy(GADFactory *factory, KwIdTable *table, int oldId);
    virtual void relinkAfterCopy();
    // Renumbers the parent IDs of the figure's control points through the table.
    virtual void remapDependencies(KwIdTable *table);
    // Copied with the figure, not interpreted by the base (the group figures set it).
    bool isGroup() const { return m_GroupFlag; }
    // How many groups hold the figure as a member (0: it stands on the page by itself);
    // the annotation counts its creation steps here.
    uchar groupCount() const { return m_GroupCount; }
    void setGroupCount(uchar count) { m_GroupCount = count; }

    // --- Links: the dependency update and the figures' identity
    // The type number (kwfiguretypes.h), as the record stores it.
    int type() const { return m_Type; }
    void setType(int type) { m_Type = type; }
    // The number the registry gave the figure (its index there), which links, undo records
    // and annotations name it by; uint(-1) before registration.
    uint uniqueId() const { return m_UniqueID; }
    void setUniqueId(uint id) { m_UniqueID = id; }
    // The registry that made the figure and owns it; none for a figure made outside one.
    GADFactory *factory() const { return m_Factory; }
    void setFactory(GADFactory *factory) { m_Factory = factory; }
    // The page the figure lies on; none for a copy that lies on no page (the clipboard's).
    // The page hands the figure its constants and scale itself.
    KwFigurePage *page() const { return m_Page; }
    void setPage(KwFigurePage *page) { m_Page = page; }
    // The figure this one was last copied from (copyFrom); the registry forgets it when
    // the source is released.
    KwFigure *copySource() const { return m_CopySource; }
    void setCopySource(KwFigure *source);
    // Notifications of the dependency update: nothing in the base.
    virtual void controlPointMoved(int index);
    virtual void parentMoved(KwParameter parameter, KwFigure *parent);
    // Moves every control point that hangs on this figure to where its attachment puts
    // it, then the dependents of each moved figure; stops at depth 10
    // (KwDependencies::update). Nothing while GADSettings::updateDependencies is off.
    virtual void updateDependents(int depth);
    // Updates the geometry, then the children's down to depth 5.
    virtual void refreshDependentGeometry(int depth);
    virtual bool isFigure(const KwFigure *figure) const;
    virtual KwFigure *findById(int id);
    virtual bool isAlive(int value) const;
    // The family's name ("Circle") and kind ("Generic", "Annotation"), as the figure list
    // and the dependency dump show them.
    const QString &name() const { return m_Name; }
    void setName(const QString &name) { m_Name = name; }
    const QString &kind() const { return m_Kind; }
    void setKind(const QString &kind) { m_Kind = kind; }
    // Asked of every figure left on the page after a deletion, with the ids of the page's
    // figures: false removes it too. The base keeps every figure; the angle mark stays but
    // goes quiet without its lines.
    virtual bool survivesDeletion(const QSet<int> &idsOnPage);
    // The ids of figures, as survivesDeletion takes them.
    static QSet<int> idsOf(const KwFigureVector &figures);

    // --- Snapping: attracted points are appended as copies, candidates hand their
    // shapes over to the caller's list
    virtual void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                                       int complexity);
    virtual void collectSpecialPoints(GADAttractedPointArray &points, int complexity);
    virtual void collectPairCandidates(KwFigure *other, GADCandidateList &candidates,
                                       int complexity);
    virtual void collectRelativePoints(const KwVector &p, GADAttractedPointArray &points,
                                       KwFigure *edited, int complexity);
    virtual void collectPairPoints(KwFigure *other, GADAttractedPointArray &points,
                                   int complexity);
    virtual void collectRelativeCandidates(const KwVector &p, GADCandidateList &candidates,
                                           KwFigure *edited, int complexity);
    virtual void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber);
    // The highest attraction level the snapping offers while the figure is edited (3; 1
    // for frames that do not turn, 0 for texts, which also leaves their drag off the grid).
    int attractionLimit() const { return m_AttractionLimit; }
    void setAttractionLimit(int limit) { m_AttractionLimit = limit; }
    // False: collectShapeCandidate offers nothing (texts, pictures, graphs, marks).
    bool offersShapeCandidate() const { return !m_NoShapeCandidate; }
    void setOffersShapeCandidate(bool offers) { m_NoShapeCandidate = !offers; }
    // The special points as last collected or refreshed (refreshSpecialPoints); the
    // dependency update finds a point locked to a special point here.
    const GADAttractedPointArray &specialPoints() const { return m_SpecialPoints; }
    // The figure's share of the drawing complexity.
    virtual int complexityCount() const;
    // The count the snapping asks; the angle mark answers its own.
    virtual int complexityCount(bool forSnapping) const;

    // --- Measurement texts and annotations
    // The figure's variables, comma separated ("$start,$stop,$length").
    const QString &variables() const { return m_Variables; }
    void setVariables(const QString &variables) { m_Variables = variables; }
    // The current text of one variable; the base knows only "$u", "$su" and "$cu".
    virtual QString variableValue(const QString &name) const;
    virtual int detailCount(int kind) const;
    // Sets every replacement of the annotation to its variable's current value.
    virtual void refreshAnnotation(KwFigureAnnotation *annotation);
    // Appends the figure's variables and the three unit variables, then refreshes.
    virtual void prepareAnnotation(KwFigureAnnotation *annotation);
    virtual QString shortTemplate() const;
    virtual QString infoTemplate() const;
    // The short template with every variable replaced.
    virtual QString measurementText() const;
    // Fills the annotation with the information template and anchors it; true when the
    // template is not empty.
    virtual bool attachInfoAnnotation(KwFigureAnnotation *annotation, const QPoint &anchor);
    // The default annotation style of figures and the information template.
    virtual bool attachDefaultAnnotation(KwFigureAnnotation *annotation);
    // The anchor type given to the information annotation.
    int anchorType() const { return m_AnchorType; }
    void setAnchorType(int type) { m_AnchorType = type; }
    virtual QString extraText() const;

    // --- Properties and the context menu
    // Runs the figure's dialog from the dialog table (kwpropertiesdialog.h); beeps and
    // returns 0 for a figure that has none there.
    virtual int editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack,
                               int mode, bool preview);
    // The dialog asked at point, in drawing units (the edge or vertex a click named).
    int editPropertiesAt(const QPoint &point, QWidget *parent = nullptr);
    // Whether editProperties opens a dialog; the page shows the properties icon only then.
    virtual bool hasPropertiesDialog() const { return false; }
    virtual void addToRightClickMenu(QMenu *menu, QObject *receiver);

    // --- Constants of the page
    // The page's constants, which the page owns; none for a figure on no page.
    KwConstantSet *constants() const { return m_Constants; }
    virtual void setConstants(KwConstantSet *constants);
    virtual void constantsChanged();
    virtual void invalidateInner(int value);

    // --- Embedded views: the view a graph or a 3-D object holds in its frame, which the
    // page asks about its inner selection and hands its events; none in the base.
    virtual KwEmbeddedView *embeddedView() { return nullptr; }
    // Whether the page hides its background grid under the figure.
    virtual bool hasPlotArea() const;
    // Makes the figure's texts smaller (by 0.8); nothing in the base.
    virtual void shrinkText();

    // Keys for a figure that is the only one selected: true when the figure wants them
    // before the canvas nudges the selection; keyPress answers whether it used the key and
    // puts its own undo step on the stack. The base takes none.
    virtual bool takesKeyboard() const { return false; }
    virtual bool keyPress(QKeyEvent *event, KwUndoStack *undoStack);

public slots:
    // The text editor's text; nothing in the base.
    virtual void updateData(QString html, QString plain, KwEquationMode mode, bool flag);
    void setNeedUpdate(bool need = true) { m_NeedUpdate = need; }

public:
    // --- Figure record streams: the base part of every figure's record.
    virtual bool write(QDataStream &stream);
    virtual bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    // The figure's own fields of the current form, before its style record; false on a
    // stream error. A version-0 record holds nothing more: *empty is then set.
    bool readOwnFields(QDataStream &stream, const KwFileVersion &fileVersion, bool *empty);
    virtual bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    virtual bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);
    // The three readers in turn.
    bool readAnyGeneration(QDataStream &stream, const KwFileVersion &fileVersion);

    // --- Non-virtual operations
    // "m_ControlPoints", "m_NumSliders", "m_GroupCount", "m_UniqueID", "m_CP", "data",
    // "m_Type".
    void exchangeValues(KwRecord &record, int mode) override;
    // The style record's pen with its width from the thickness text; thin and "snow" in
    // draw mode 3.
    KwPen drawingPen() const { return drawingPen(m_DrawMode); }
    KwPen drawingPen(int mode) const;
    // The fill and outline passes in the current draw mode.
    void drawWithMode(QPainter *painter, KwPen pen, QBrush *brush, const KwFigurePage *page) const;
    void finishRotation();
    void finishEdit();

    // --- Control points. Reads go through controlPoints(); a point's position is set by
    // setControlPointPosition (which marks the point stale in the mapped cache, not the
    // figure changed: see setPoint), the rest of the array by setControlPoints.
    const KwControlPointArray &controlPoints() const { return m_CP; }
    // Point index (the array grows to hold it) takes position, taken by value since it
    // may be read from this array.
    void setControlPointPosition(int index, KwVector position) { m_CP.pointAt(index) = position; }
    // Point index's dependency, its child point index set to index.
    void setControlPointDependency(int index, const GADDependency &dependency)
    {
        m_CP.setDependency(index, dependency);
    }
    // Point index (the array grows to hold it) as point holds it: position, mapped cache,
    // marks and dependency.
    void setControlPoint(int index, const KwControlPoint &point) { m_CP.point(index) = point; }
    // The array holds count points: new ones at the origin, hanging on nothing.
    void resizeControlPoints(int count) { m_CP.resize(count); }
    // The group rectangle becomes frame; every point is marked for mapping anew.
    void setGroupRectangle(const GADRectangle &frame) { m_CP.flagAllPoints(frame); }
    // The whole array (points, group rectangle, scale, marks) as points holds it: what a
    // caller changes in a copy of controlPoints() it gives back here.
    void setControlPoints(const KwControlPointArray &points) { m_CP = points; }
    void setControlPointScale(double scale) { m_CP.setScale(scale); }
    // The mapped positions recomputed from the points and the group rectangle: all of
    // them, or those of the points marked changed.
    void updateMappedPoints() { m_CP.updateMappedPoints(); }
    void refreshChangedPoints() { m_CP.refreshChangedPoints(); }
    int currentControlPoint() const { return m_CurrentCP; }
    void setCurrentControlPoint(int index) { m_CurrentCP = index; }
    uint controlPointCount() const { return m_ControlPoints; }
    void setControlPointCount(uint count) { m_ControlPoints = count; }

    // --- Dependencies. A point's own record is saved with it (m_CP); the records of
    // the points hanging on this figure are its dependents, never saved.
    const KwDependents &dependents() const { return m_Dependents; }
    KwDependents &dependents() { return m_Dependents; }
    // Registers every non-free dependency of this figure's points with the parents it
    // names.
    void registerWithParents();
    // Re-solves the control point opposite i after point i was placed by a link of the
    // given level, when that point hangs on a guide built through point i.
    void resolveOppositePoint(int i, int level);
    void refreshSpecialPoints();
    // The dependency update's writes of a hanging point. setAttachedPosition takes the
    // place its attachment resolved (index's stored form, KwDependencies::storedPosition):
    // the family's own move with fromUpdate set, the position, the notifications of the
    // move and of the parent (parameter: the record's position along its first parent),
    // then what the move makes necessary: the geometry and the special points. The
    // points hanging on this figure follow when the update calls updateDependents next.
    void setAttachedPosition(int index, const KwVector &position, const KwParameter &parameter,
                             KwFigure *parent);
    // The first value of point index's position along its parent (a turned circle).
    void setAttachmentParameter(int index, double value);
    // The whole position of point index along its parent (followParameter's change).
    void setAttachmentParameter(int index, const KwParameter &parameter);
    // The points hanging on this circle or ellipse by their angle take the angle of
    // their mirror image in line, so that they follow the figure's reflection; again in
    // the same line gives the angles back.
    void mirrorHangingAngles(const GADLine &line);
    // Point index hangs on nothing from now on (its parent was deleted, or no longer
    // gives it a place).
    void freeControlPoint(int index);
    // False: a point placed or dragged onto another figure stores no link (texts, groups,
    // frames that do not turn).
    bool dependenciesEnabled() const { return m_DependenciesEnabled; }
    void setDependenciesEnabled(bool enabled) { m_DependenciesEnabled = enabled; }

signals:
    void needUpdate();
    void addAnnotation(KwFigureAnnotation *annotation);

private:
    // The control points: positions, group rectangle and scale, and what each hangs on.
    KwControlPointArray m_CP;
    // The point a creation or drag is placing.
    int m_CurrentCP = 0;
    // How many points the family makes; the array may hold more (a polygon's extra
    // handles) or, read from a damaged file, fewer.
    uint m_ControlPoints = 0;
    QImage *m_TargetImage = nullptr;
    GADFactory *m_Factory = nullptr;
    KwFigurePage *m_Page = nullptr;
    uint m_UniqueID = uint(-1);
    int m_Type = 0;
    KwFigure *m_CopySource = nullptr;
    int m_AttractionLimit = 3;
    KwConstantSet *m_Constants = nullptr;
    KwEditData *m_EditData = nullptr;
    GADBase *m_Geometry = nullptr;
    KwDependents m_Dependents;
    GADAttractedPointArray m_SpecialPoints;
    QString m_Variables;
    uchar m_GroupCount = 0;
    bool m_NoShapeCandidate = false;
    int m_DrawMode = 0;
    bool m_Changed = false;
    QString m_Name;
    QString m_Kind;
    bool m_NeedUpdate = false;
    // The snapping's scratch lists, filled and read by the collect functions.
    GADAttractedPointArray m_PairPoints;
    GADCandidateList m_CandidateScratch;
    bool m_Rotating = false;
    double m_RotationAngle = 0.0;
    KwVector m_RotationPivot;
    uchar m_RotationStep = 0;
    // The turned image of a rotate drag, remade by setRotation; none outside a drag.
    std::unique_ptr<KwFigureImage> m_RotationImage;
    int m_NumSliders = 0;
    bool m_GroupFlag = false;
    int m_AnchorType = 0;
    bool m_DependenciesEnabled = true;
    bool m_ShowHandles = true;

protected:
    // The style record for the family's own writes, and the record the family makes
    // (and deletes) set in place.
    KwEditData *mutableEditData() { return m_EditData; }
    void setEditData(KwEditData *record) { m_EditData = record; }
    // to's copy of from, when both are present: the family's copy of its own record.
    virtual void copyStyleRecord(KwEditData *to, const KwEditData *from);
    // Makes (once per drag) and turns the image a rotate drag shows.
    void turnRotationImage();
    // The turned image of a running rotate drag, when there is one.
    void paintRotationImage(QPainter *painter, bool atUnitScale, const KwFigurePage *page) const;
    // Group figures mark themselves so.
    void setGroup(bool group) { m_GroupFlag = group; }
    // What collectSpecialPoints fills: the families that collect their own points write
    // them here.
    GADAttractedPointArray &specialPointCache() { return m_SpecialPoints; }
    // The control points for the family's own writes.
    KwControlPointArray &controlPointsRef() { return m_CP; }
    // Control point i through the group rectangle; the origin when the array lacks it.
    KwVector mapped(int i) const
    {
        return i >= 0 && i < m_CP.size() ? m_CP.mappedPoint(i) : KwVector();
    }
    // Sets point i (growing the array) and marks the figure changed.
    void setPoint(int i, const KwVector &p)
    {
        setChanged(true);
        m_CP.pointAt(i) = p;
    }
};
