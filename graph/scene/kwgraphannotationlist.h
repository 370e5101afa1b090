#pragma once

#include "graph/scene/kwgraphannotation.h"

#include <memory>

class KwFileBase;
class KwFileVersion;
class KwUndoRec;
class KwUndoStack;
class QDataStream;
class QPainter;
class QPoint;
class QRect;

// The annotation list a graph keeps of its own (a graph built with annotations; a graph
// figure hands its annotations to the drawing instead): the annotations drawn over the
// graph, hung on its items or free, with their selection, their stored forms and the
// undo records of adding, editing and deleting one. The text layer's list implements it;
// the graph sees no more of it.
class KwGraphAnnotationList : public KwGraphAnnotations
{
public:
    ~KwGraphAnnotationList() override;

    virtual int annotationCount() const = 0;
    // Lays every annotation out for the painter's device at zoom and places it, so that
    // draw only paints.
    virtual void layOut(QPainter *painter, double zoom) = 0;
    // The annotations as the last layOut placed them.
    virtual void draw(QPainter *painter) const = 0;
    // The graph's tip (the item under the pointer; none when null or not displayed), laid
    // out as an annotation of the list's style would be, without joining the list;
    // drawTip paints it as laid out.
    virtual void layOutTip(QPainter *painter, const KwPlainGraphAnnotation *tip, double zoom) = 0;
    virtual void drawTip(QPainter *painter) const = 0;
    // The topmost annotation under p (graph pixels), or -1.
    virtual int hitTest(const QPoint &p) = 0;
    // Moves annotation i by current - press; nothing for an index outside the list.
    virtual void moveAnnotation(int i, const QPoint &press, const QPoint &current) = 0;
    virtual void selectAll() = 0;
    virtual void deselectAll() = 0;
    // Ignored for an index outside the list.
    virtual void setSelected(int i, bool on) = 0;
    virtual void selectInRect(const QRect &r) = 0;
    virtual int selectedCount() const = 0;
    // Takes every selected annotation out, one delete record each in the group the caller
    // opened; true when the list held any annotation.
    virtual bool deleteSelected(KwUndoStack *stack) = 0;
    // Appends a new annotation in the list's annotation style holding the content of
    // `content` (KwPlainGraphAnnotation::copyTo) and returns its index; *record becomes
    // its creation record, for the caller to push or delete.
    virtual int addFrom(const KwPlainGraphAnnotation &content, KwUndoRec **record) = 0;
    // The annotation properties dialog on annotation i; the returned record (null for an
    // index outside the list) holds its state before the dialog, also when cancelled.
    // "Set As Default" in the dialog makes its style the list's annotation style and
    // writes it to the settings.
    virtual KwUndoRec *editAnnotation(int i) = 0;

    // The stream block of the list, and the raw lists of the older files (graph files of
    // generation 3, drawings of generation 4). A reader that cannot read the whole list
    // changes nothing and gives false.
    virtual void write(QDataStream &stream) const = 0;
    virtual bool read(QDataStream &stream, const KwFileVersion &fileVersion) = 0;
    virtual bool readLegacyGraphList(QDataStream &stream, const KwFileVersion &fileVersion) = 0;
    virtual bool readLegacyList(QDataStream &stream, const KwFileVersion &fileVersion) = 0;
    // The record form ("Size", "~0" ...).
    virtual KwFileBase &recordForm() = 0;
    // Full copies of the other's annotations replace these.
    virtual void assignFrom(const KwGraphAnnotationList &other) = 0;
    // The annotations of a list of the same kind (a reader's scratch list) replace these;
    // that list is left empty.
    virtual void takeEntries(KwGraphAnnotationList &read) = 0;
};

// Makes the annotation lists of graphs and the annotations a graph hands to a drawing.
// The text layer installs one at start-up; while none is installed a graph built with
// annotations has none.
class KwGraphAnnotationFactory
{
public:
    virtual ~KwGraphAnnotationFactory();
    virtual std::unique_ptr<KwGraphAnnotationList> makeList() = 0;
    // A new annotation in the default annotation style.
    virtual std::unique_ptr<KwGraphAnnotation> makeAnnotation() = 0;

    static void install(std::unique_ptr<KwGraphAnnotationFactory> factory);
    // The installed factory, or null.
    static KwGraphAnnotationFactory *installed();
};
