#pragma once

#include "text/annotation/kwannotation.h"

#include "foundation/record/kwfilebase.h"
#include "foundation/util/kwobjectvector.h"
#include "graph/scene/kwgraphannotationlist.h"
#include "shell/undo/kwundorec.h"

#include <QtCore/QHash>

#include <memory>

class KwFileVersion;
class KwOptionsAnnotation;
class KwUndoStack;
class QDataStream;
class QPainter;
class QPoint;
class QRect;

template <typename T, typename L>
class KwUndoCreate;
template <typename T, typename L>
class KwUndoDelete;

// What the undo records of a list hold of it: the list while it lives. The list clears
// the pointer when it goes, so a record that outlives its list does nothing.
struct KwAnnotationListHandle
{
    class KwAnnotationList *list = nullptr;
};

// The annotations of one function graph, in drawing order, and those deleted but kept for
// undo. The list owns every annotation it holds in either vector. Undo records name an
// annotation by its address, which the list only acts on while it still holds that
// annotation; an annotation a record names is never deleted before the record goes. An
// entry the list drops (clear, assign, a reader) is deleted at once unless a record
// names it, then when the last such record goes.
//
// It is also the annotation list a graph keeps of its own (KwGraphAnnotationList): new
// annotations there take the list's style, read from the settings group "Annotation"
// when a graph's list is made (kwgraphannotations.cpp).
class KwAnnotationList : public KwObjectVector<KwAnnotation>, public KwFileBase, public KwGraphAnnotationList
{
public:
    KwAnnotationList();
    KwAnnotationList(const KwAnnotationList &) = delete;
    KwAnnotationList &operator=(const KwAnnotationList &) = delete;
    ~KwAnnotationList() override;

    // Takes the annotation: its anchor mark shows when it is anchored and active, and it
    // is displayed. Returns its index.
    int add(KwAnnotation *a);
    int append(KwAnnotation *a) override { return add(a); }
    // Takes the annotation and puts it first; returns count - 1.
    int prepend(KwAnnotation *a) override;
    // Replaces the annotation at index (taking the new one, dropping the old one).
    void set(unsigned index, KwAnnotation *a) override;
    // Drops every annotation of both vectors.
    void clear() override;

    void layOut(QPainter *painter, double zoom) override;
    void draw(QPainter *painter) const override;
    // layOut, then draw: a list painted on its own.
    void draw(QPainter *painter, double zoom);
    // Through one annotation kept for the purpose, so an unchanged tip is not laid out
    // again at every repaint.
    void layOutTip(QPainter *painter, const KwPlainGraphAnnotation *tip, double zoom) override;
    void drawTip(QPainter *painter) const override;
    // The topmost annotation under p, or -1; every annotation tested records its drag
    // origin.
    int hitTest(const QPoint &p) override;
    void selectAll() override;
    void deselectAll() override;
    void setSelected(int i, bool on) override;
    void selectInRect(const QRect &r) override;
    int selectedCount() const override;
    bool hasSingleSelection() const { return selectedCount() == 1; }
    void moveAnnotation(int i, const QPoint &press, const QPoint &current) override;
    // Moves every selected annotation to the removed ones, each with a delete record in
    // the group the caller opened; true when the list held any annotation.
    bool deleteSelected(KwUndoStack *stack) override;
    // The properties dialog on a copy of annotation i; the copy replaces it when the
    // dialog is accepted, and *defaults takes its options when "Set As Default" was
    // pressed (kwannotationlist_edit.cpp).
    void editAnnotation(int i, KwOptionsAnnotation *defaults);

    // --- What a graph sees of its list (KwGraphAnnotationList)
    int annotationCount() const override { return size(); }
    int graphAnnotationCount() const override { return size(); }
    KwGraphAnnotation *graphAnnotation(int index) override;
    // A new annotation in style() taking content's text, codes, item, anchor and colours.
    int addFrom(const KwPlainGraphAnnotation &content, KwUndoRec **record) override;
    // editAnnotation with style() as the defaults, which are then saved to "Annotation".
    KwUndoRec *editAnnotation(int i) override;
    KwFileBase &recordForm() override { return *this; }
    void assignFrom(const KwGraphAnnotationList &other) override;
    void takeEntries(KwGraphAnnotationList &read) override;
    // The style new annotations of addFrom take.
    KwOptionsAnnotation &style();

    // Between the drawn and the removed ones, keeping the order of the others; restore
    // puts it back at the end. Nothing when a is not where it is looked for.
    void remove(KwAnnotation *a);
    void restore(KwAnnotation *a);
    bool holds(const KwAnnotation *a) const;

    // Deep copies of the other list's annotations in both vectors.
    void assign(const KwAnnotationList &other);

    // "Size", then "~0", "~1" ... one annotation record each.
    void exchangeValues(KwRecord &record, int mode) override;

    // "KwAnnotationList", version 2, the count, the annotations, "/KwAnnotationList/".
    void write(QDataStream &stream) const override;
    // A list that cannot be read whole changes nothing and gives false.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // The raw lists of old graph files: "KwGAnnotationList" (graph annotations, files of
    // generation 3) and "KwAnnotationList" (generation 4).
    bool readLegacyGraphList(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readLegacyList(QDataStream &stream, const KwFileVersion &fileVersion) override;

    static constexpr qint8 streamVersion = 2;

    // Undo records count themselves in and out.
    std::shared_ptr<KwAnnotationListHandle> handle() const { return m_handle; }
    void retain(const KwAnnotation *a);
    void release(const KwAnnotation *a);
    int holdCount() const { return m_held.size(); }

private:
    // Deletes a, or keeps it until its last record goes.
    void drop(KwAnnotation *a);
    void dropAll();
    // Replaces the drawn annotations by the given ones (owned from here).
    void takeItems(const QVector<KwAnnotation *> &items);

    std::shared_ptr<KwAnnotationListHandle> m_handle;
    std::unique_ptr<KwOptionsAnnotation> m_style;
    std::unique_ptr<KwAnnotation> m_tip;
    // The last layOutTip was given a displayed tip.
    bool m_tipShown = false;
    QHash<const KwAnnotation *, int> m_references;
    // Dropped annotations that a record still names.
    QVector<KwAnnotation *> m_held;
};

// An annotation added to a list: undo moves it to the removed ones, redo brings it back.
template <>
class KwUndoCreate<KwAnnotation, KwAnnotationList> : public KwUndoRec
{
public:
    KwUndoCreate(KwAnnotationList *list, KwAnnotation *annotation);
    ~KwUndoCreate() override;
    // "UndoCreate %1 \r\n" with the annotation's address.
    void describe(QString &text) const override;
    void undo() override;
    void redo() override;

private:
    std::shared_ptr<KwAnnotationListHandle> m_list;
    KwAnnotation *m_annotation;
};

// An annotation deleted from a list: undo brings it back at the end, redo removes it again.
template <>
class KwUndoDelete<KwAnnotation, KwAnnotationList> : public KwUndoRec
{
public:
    KwUndoDelete(KwAnnotationList *list, KwAnnotation *annotation);
    ~KwUndoDelete() override;
    void undo() override;
    void redo() override;

private:
    std::shared_ptr<KwAnnotationListHandle> m_list;
    KwAnnotation *m_annotation;
};

// An annotation of a list edited in place: undo and redo exchange its state with the one
// kept. Like the other records it holds the list through its handle and keeps the
// annotation alive, and acts only while the list still holds it.
class KwUndoAnnotationEdit : public KwUndoRec
{
public:
    KwUndoAnnotationEdit(KwAnnotationList *list, KwAnnotation *annotation);
    ~KwUndoAnnotationEdit() override;
    // "UndoEdit %1 \r\n" with the annotation's address.
    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

private:
    void exchange();

    std::shared_ptr<KwAnnotationListHandle> m_list;
    KwAnnotation *m_annotation;
    std::unique_ptr<KwAnnotation> m_copy;
};
