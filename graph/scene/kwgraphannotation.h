#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QRgb>

class KwVector;
class QBrush;
class QColor;

// What a function graph needs of an annotation that describes one of its items: the
// text template with its replacement codes, the item it stands for (kind, function,
// the item's point of interest in text form), the colours and the anchor. The
// annotation of the text layer implements it, so the graph never sees more of it.
class KwGraphAnnotation
{
public:
    virtual ~KwGraphAnnotation();

    // Empties the text (and the replacement list when asked); hides the annotation.
    virtual bool clear(bool clearReplacements) = 0;
    virtual void setPlainText(const QString &text, bool reloadFont) = 0;
    // Appends, even when the code is present already.
    virtual void addReplacement(const QString &code, const QString &text) = 0;
    // Changes an existing replacement; nothing when the code is absent.
    virtual void setReplacement(const QString &code, const QString &text) = 0;
    // The text of the code's first replacement; empty when there is none.
    virtual QString replacementFor(const QString &code) const = 0;
    // Type 9 keeps the current anchor type, 8 makes the annotation free.
    virtual void setAnchor(const KwVector &logical, const QPointF &screen, int anchorType,
                           bool moveWithPoint) = 0;
    virtual bool setAnchorAtZoom(const KwVector &logical, const QPointF &screen, int anchorType,
                                 double zoom) = 0;
    // Sets the displayed and active flags; true when it was not displayed before.
    virtual bool setDisplayed(bool on) = 0;
    virtual void setRectangleBrush(const QBrush &brush) = 0;
    // The colour of the rectangle pen and of the anchor pen.
    virtual void setPenColors(const QColor &colour) = 0;

    // The item: its kind (record key "_type"), its function or overlay index ("_ref"),
    // its point of interest as text ("_paramstr") and the source tag ("_source").
    virtual int itemKind() const = 0;
    virtual void setItemKind(int kind) = 0;
    virtual void setItemReference(int reference) = 0;
    virtual QString itemText() const = 0;
    virtual void setItemText(const QString &text) = 0;
    virtual void setItemSource(const QString &source) = 0;
    // Whether the annotation hangs on its item and follows it ("_anchored").
    virtual bool followsItem() const = 0;
    virtual int anchorType() const = 0;
    // The decimal places of "$point".
    virtual int pointDecimals() const = 0;
    virtual KwVector anchorLogical() const = 0;
    virtual QPointF anchorScreen() const = 0;
    // The top-left corner of the box (unzoomed screen units): an offset from the anchor's
    // screen point while the box moves with the point, else a place of its own.
    virtual KwVector boxCorner() const = 0;
    virtual void setBoxCorner(const KwVector &corner) = 0;
};

// The annotations a graph keeps up to date after each recomputation.
class KwGraphAnnotations
{
public:
    virtual ~KwGraphAnnotations();
    virtual int graphAnnotationCount() const = 0;
    virtual KwGraphAnnotation *graphAnnotation(int index) = 0;
};

// An annotation kept in memory only: what the graph writes into it, for callers that
// need an item's description without showing it (snapping to a graph's items, timing).
class KwPlainGraphAnnotation : public KwGraphAnnotation
{
public:
    bool clear(bool clearReplacements) override;
    void setPlainText(const QString &text, bool reloadFont) override;
    void addReplacement(const QString &code, const QString &text) override;
    void setReplacement(const QString &code, const QString &text) override;
    QString replacementFor(const QString &code) const override;
    void setAnchor(const KwVector &logical, const QPointF &screen, int anchorType,
                   bool moveWithPoint) override;
    bool setAnchorAtZoom(const KwVector &logical, const QPointF &screen, int anchorType,
                         double zoom) override;
    bool setDisplayed(bool on) override;
    void setRectangleBrush(const QBrush &brush) override;
    void setPenColors(const QColor &colour) override;
    int itemKind() const override { return kind; }
    void setItemKind(int k) override { kind = k; }
    void setItemReference(int r) override { reference = r; }
    QString itemText() const override { return item; }
    void setItemText(const QString &text) override { item = text; }
    void setItemSource(const QString &s) override { source = s; }
    bool followsItem() const override { return anchored; }
    int anchorType() const override { return type; }
    int pointDecimals() const override { return decimals; }
    KwVector anchorLogical() const override;
    QPointF anchorScreen() const override { return screen; }
    KwVector boxCorner() const override;
    void setBoxCorner(const KwVector &corner) override;
    // Where the box's corner stands on the screen, whether it moves with the point or not.
    QPointF boxOnScreen() const;
    // The box stands offset widget units right of and below the anchor, beside the item.
    void placeBoxBeside(double offset);

    // The text with every code replaced, in list order.
    QString shownText() const;
    // Writes this content into another annotation: text, codes, the item, the colours
    // that were set, the anchor, the box and the displayed flag.
    void copyTo(KwGraphAnnotation &target) const;

    QString text;
    QVector<QPair<QString, QString>> replacements;
    int kind = 0;
    int reference = 0;
    QString item;
    QString source;
    double logicalX = 0, logicalY = 0;
    QPointF screen;
    int type = 2;
    bool anchored = false;
    bool moveWithPoint = false;
    bool displayed = false;
    // The box's corner, as a new annotation of the text layer has it.
    double boxX = 300, boxY = 600;
    int decimals = 3;
    QRgb brushColour = 0;
    QRgb penColour = 0;
};

Q_DECLARE_METATYPE(KwPlainGraphAnnotation)
