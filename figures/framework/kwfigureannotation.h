#pragma once

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwPen;
class KwVector;

// What a figure needs of the annotation it describes itself in: the replacement list of
// its variables, its text and anchor, and the style pieces the default figure
// annotation sets. The annotation of the text layer implements it; figures never see
// more of it.
class KwFigureAnnotation
{
public:
    virtual ~KwFigureAnnotation();

    // Font and font colour from settings group "Default Annotation Font".
    virtual void loadDefaultFont() = 0;
    // Empties the text (and the replacement list when asked); returns whether the
    // annotation was displayed.
    virtual bool clear(bool clearReplacements) = 0;
    virtual void setPlainText(const QString &text, bool reloadFont) = 0;
    // Appends, even when the code is present already.
    virtual void addReplacement(const QString &code, const QString &text) = 0;
    // Changes an existing replacement; nothing when the code is absent.
    virtual void setReplacement(const QString &code, const QString &text) = 0;
    virtual int replacementCount() const = 0;
    // Empty when i is out of range.
    virtual QString replacementCode(int i) const = 0;
    virtual void setAnchor(const KwVector &logical, const QPointF &screen, int anchorType,
                           bool moveWithPoint) = 0;

    virtual QColor fontColor() const = 0;
    virtual void setFontColor(const QColor &color) = 0;
    // The options record's second colour.
    virtual QColor secondColor() const = 0;
    virtual void setSecondColor(const QColor &color) = 0;
    virtual void setFont(const QFont &font) = 0;
    virtual void setRectanglePen(const KwPen &pen) = 0;
    virtual void setRectangleBrush(const QBrush &brush) = 0;
};
