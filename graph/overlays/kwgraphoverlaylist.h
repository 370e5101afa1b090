#pragma once

#include "graph/overlays/kwgraphoverlay.h"

#include "foundation/record/kwfilebase.h"
#include "foundation/util/kwobjectvector.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QVector>

#include <memory>

class KwUndoStack;
class QDataStream;

// What undo records hold of a list: the list while it lives (cleared when it goes, so a
// record that outlives its list does nothing).
struct KwGraphOverlayListHandle
{
    class KwGraphOverlayList *list = nullptr;
};

// The overlays of one kind of a graph, in drawing order, and those taken out by an
// undoable delete or by undoing a creation. The list owns the overlays of both vectors.
// Undo records name an overlay by its address and count themselves in (retain and
// release): an overlay that the list drops (clear, set, a reader) is deleted at once
// unless a record names it, then when the last such record goes.
//
// Stored forms: the record ("Size", then one nested record per overlay under "~0",
// "~1" ...) and the stream block (tag, a qint8 version, the count, the overlays' own
// blocks, "/" + tag + "/"). Each kind says its tag, version and overlay block.
class KwGraphOverlayList : public QObject, public KwObjectVector<KwGraphOverlay>, public KwFileBase
{
    Q_OBJECT

public:
    // What a stream reader did: read the block, kept the list (another tag or an old
    // version, the list as it was) or failed (a damaged block, the list as it was).
    enum ReadResult { Read, Kept, Failed };

    KwGraphOverlayList(const QString &name, qint8 streamVersion, qint8 oldestCountVersion);
    KwGraphOverlayList(const KwGraphOverlayList &) = delete;
    KwGraphOverlayList &operator=(const KwGraphOverlayList &) = delete;
    ~KwGraphOverlayList() override;

    virtual void drawAll(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants, double scale,
                         bool ghost) const;
    virtual void recomputeAll(KwGraphScene *graph, KwConstantSet *constants);
    // Nothing for an index outside the list.
    virtual void moveOverlayBy(int index, double dx, double dy, double dz);
    virtual void dragOverlay(int index, KwMousePoint press, KwMousePoint current, double viewScale);
    void exchangeValues(KwRecord &record, int mode) override;
    // A new overlay of the list's kind with its defaults.
    virtual KwGraphOverlay *createOverlay() const = 0;
    // A new overlay of the list's kind holding what the kind's assign copies of source.
    virtual KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const = 0;
    // The same into an overlay of the list's kind that exists.
    virtual void assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const = 0;
    // The kind's own stream block of one overlay; the reader reads into the overlay it is
    // given and answers false when the stream failed.
    virtual void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const = 0;
    virtual bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const = 0;
    // The fewest bytes an overlay block takes (its tag), for checking counts.
    virtual qint64 smallestOverlayBlock() const;

    // KwObjectVector: taking, replacing and dropping keep the ownership rules above.
    int append(KwGraphOverlay *overlay) override;
    int prepend(KwGraphOverlay *overlay) override;
    void set(unsigned index, KwGraphOverlay *overlay) override;
    // Drops the overlays of both vectors.
    void clear() override;
    // From the drawn ones to the end of the removed ones, keeping the order of the
    // others; restore puts it back at the end of the drawn ones. Nothing when the overlay
    // is not where it is looked for.
    void takeOut(KwGraphOverlay *overlay);
    void restore(KwGraphOverlay *overlay);
    bool holds(const KwGraphOverlay *overlay) const;
    // Replaces the drawn overlays by the given ones (owned from here); the old ones are
    // dropped, the removed ones stay for their undo records.
    void replaceItems(const QVector<KwGraphOverlay *> &overlays);
    // The drawn overlays become copies of the other list's (of the same kind), each with
    // the key of the one it copies. Where both draw the same overlays (the same keys in
    // the same order), each keeps its address and takes the values of the other's, so
    // the undo records naming it still find it.
    void assignFrom(const KwGraphOverlayList &other);
    // The index of the drawn overlay with this key; -1 when none is drawn.
    int indexOfKey(int key) const;
    // Whether the list keeps an overlay of this key that is not drawn (deleted or
    // created and undone), which an undo may bring back.
    bool keepsUndrawn(int key) const;

    // The last overlay (drawn last) whose hit test accepts the pointer, or -1.
    int hitTestIndex(KwMousePoint *point, const KwPlane5 *plane) const;
    bool usesConstant(const QString &name) const;
    void clearRectSelection();
    void selectAll();
    void selectInRectAll(const QRect &rect);
    void setSelected(int index, bool on);
    int selectedCount() const;
    bool hasSingleSelection() const { return selectedCount() == 1; }
    // Moves every selected overlay to the removed ones, each with a delete record in the
    // group the caller opened; true when the list held any overlay.
    bool deleteSelected(KwUndoStack *stack);
    void setSpaceAll(KwSpace3D *space);

    void writeStream(QDataStream &stream) const;
    // Reads the block into new overlays, which the caller owns; the list is not touched.
    ReadResult readStreamEntries(QDataStream &stream, QVector<KwGraphOverlay *> &read) const;
    // readStreamEntries, then replaceItems when the block was read.
    ReadResult readStream(QDataStream &stream);

    QString listName() const { return m_name; }
    qint8 streamVersion() const { return m_streamVersion; }

    // Undo records count themselves in and out.
    std::shared_ptr<KwGraphOverlayListHandle> handle() const { return m_handle; }
    void retain(const KwGraphOverlay *overlay);
    void release(const KwGraphOverlay *overlay);
    int holdCount() const { return m_held.size(); }

    // The most overlays one list reads.
    static constexpr int maxOverlays = 10000;

protected:
    // Kinds that must notice a move (the marked points) override these.
    virtual void overlayMoved() {}

    // The raw list form of the older drawing files: counted tag, 16-bit version (above 0),
    // count, the items by readItem, counted closing tag. A count the bytes left cannot
    // hold at smallestItem bytes an item marks the stream; the list takes the items only
    // when the stream held the whole block. True when both tags match.
    bool readLegacyItems(QDataStream &stream, qint64 smallestItem,
                         KwGraphOverlay *(*readItem)(QDataStream &stream));

private:
    void drop(KwGraphOverlay *overlay);
    void adopt(KwGraphOverlay *overlay);

    QString m_name;
    qint8 m_streamVersion;
    qint8 m_oldestCountVersion;
    std::shared_ptr<KwGraphOverlayListHandle> m_handle;
    QHash<const KwGraphOverlay *, int> m_references;
    // Dropped overlays that a record still names.
    QVector<KwGraphOverlay *> m_held;
};
