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
    int itemKind() const override { return m_kind; }
    void setItemKind(int k) override { m_kind = k; }
    void setItemReference(int r) override { m_reference = r; }
    QString itemText() const override { return m_item; }
    void setItemText(const QString &text) override { m_item = text; }
    void setItemSource(const QString &s) override { m_source = s; }
    bool followsItem() const override { return m_anchored; }
    int anchorType() const override { return m_type; }
    int pointDecimals() const override { return m_decimals; }
    KwVector anchorLogical() const override;
    QPointF anchorScreen() const override { return m_screen; }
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

    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    const QVector<QPair<QString, QString>> &replacements() const { return m_replacements; }
    void setReplacements(const QVector<QPair<QString, QString>> &replacements)
    {
        m_replacements = replacements;
    }
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    int reference() const { return m_reference; }
    void setReference(int reference) { m_reference = reference; }
    const QString &item() const { return m_item; }
    void setItem(const QString &item) { m_item = item; }
    const QString &source() const { return m_source; }
    void setSource(const QString &source) { m_source = source; }
    double logicalX() const { return m_logicalX; }
    void setLogicalX(double logicalX) { m_logicalX = logicalX; }
    double logicalY() const { return m_logicalY; }
    void setLogicalY(double logicalY) { m_logicalY = logicalY; }
    const QPointF &screen() const { return m_screen; }
    void setScreen(const QPointF &screen) { m_screen = screen; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    bool isAnchored() const { return m_anchored; }
    void setAnchored(bool anchored) { m_anchored = anchored; }
    bool moveWithPoint() const { return m_moveWithPoint; }
    void setMoveWithPoint(bool moveWithPoint) { m_moveWithPoint = moveWithPoint; }
    bool isDisplayed() const { return m_displayed; }
    // The box's corner, as a new annotation of the text layer has it.
    double boxX() const { return m_boxX; }
    void setBoxX(double boxX) { m_boxX = boxX; }
    double boxY() const { return m_boxY; }
    void setBoxY(double boxY) { m_boxY = boxY; }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals) { m_decimals = decimals; }
    QRgb brushColour() const { return m_brushColour; }
    void setBrushColour(QRgb brushColour) { m_brushColour = brushColour; }
    QRgb penColour() const { return m_penColour; }
    void setPenColour(QRgb penColour) { m_penColour = penColour; }

private:
    QString m_text;
    QVector<QPair<QString, QString>> m_replacements;
    int m_kind = 0;
    int m_reference = 0;
    QString m_item;
    QString m_source;
    double m_logicalX = 0;
    double m_logicalY = 0;
    QPointF m_screen;
    int m_type = 2;
    bool m_anchored = false;
    bool m_moveWithPoint = false;
    bool m_displayed = false;
    double m_boxX = 300;
    double m_boxY = 600;
    int m_decimals = 3;
    QRgb m_brushColour = 0;
    QRgb m_penColour = 0;
};

Q_DECLARE_METATYPE(KwPlainGraphAnnotation)
