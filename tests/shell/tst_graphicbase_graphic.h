/*
 * Gives the shell tests a concrete graphic, a collection that makes such graphics, and an undo
 * record that edits one. The graphic's content sits in public fields, so a test can set it
 * directly and compare it after exchangeValues has carried it through a record. What it paints
 * depends on the colour alone, which lets tests check single pixels.
 */
#pragma once

#include "foundation/record/kwrecord.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/undo/kwundorec.h"

#include <QtGui/QPainter>

// A graphic whose content is a caption text, a count and a colour: a filled square of the
// colour in the middle of a 100 x 100 page. Input handed to it is counted.
class KwTestGraphic : public KwGraphicBase
{
public:
    explicit KwTestGraphic(QWidget *parent = nullptr, bool withUndoStack = true)
        : KwGraphicBase(parent)
    {
        setRecordName(QStringLiteral("KwTestGraphic"));
        if (withUndoStack)
            createUndoStack();
        setPageRect(QRect(0, 0, 100, 100));
    }

    QString text;
    int count = 0;
    QColor colour = Qt::blue;
    int presses = 0;
    int keys = 0;
    int thumbsDrawn = 0;

    QString caption() const override { return text; }
    void drawThumb(QPainter *painter, const QColor &background, int x, int y, int w, int h) override
    {
        ++thumbsDrawn;
        painter->fillRect(x, y, w, h, background);
        // Whole-number thirds: a 90 x 90 thumb gets a 30 x 30 square starting 30 in from its
        // corner.
        painter->fillRect(x + w / 3, y + h / 3, w / 3, h / 3, colour);
    }
    void paintPage(QPainter *painter, const QRect &page) const override
    {
        painter->fillRect(QRect(page.x() + 25, page.y() + 25, 50, 50), colour);
    }
    void selectAll() override {}
    void exchangeValues(KwRecord &record, int mode) override
    {
        record.exchangeString(QStringLiteral("m_Text"), &text, mode);
        record.exchangeInt(QStringLiteral("m_Count"), &count, mode);
        record.exchangeColor(QStringLiteral("m_Colour"), &colour, mode);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

class KwTestCollection : public KwGraphicCollection
{
public:
    using KwGraphicCollection::KwGraphicCollection;
    KwGraphicBase *createGraphic(const QString &owner, const QString &username) override
    {
        // The collection becomes the parent widget here, before the graphic is added to its list.
        auto *graphic = new KwTestGraphic(this);
        graphic->setOwner(owner);
        graphic->setUsername(username);
        return graphic;
    }
};

// Sets the count of a graphic, undoably.
class KwTestCountEdit : public KwUndoRec
{
public:
    // The old count is taken at construction, so build the record before changing the graphic. The
    // pointer is not owned, and the graphic must outlive the record.
    KwTestCountEdit(KwTestGraphic *graphic, int after)
        : m_graphic(graphic), m_before(graphic->count), m_after(after) {}
    void undo() override { m_graphic->count = m_before; }
    void redo() override { m_graphic->count = m_after; }

private:
    KwTestGraphic *m_graphic;
    int m_before;
    int m_after;
};
