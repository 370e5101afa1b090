#pragma once

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwematrixgeometry.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>

// The cells of a bracket matrix as a grid of texts, rows of columns: once as the
// layout places them for the preview (the token's matrix geometry) and once as a
// MathML reader finds them in an mtable, so a writer's rows can be held against what
// the preview shows.
namespace KwMatrixCells {

using Grid = QList<QStringList>;

// The characters a cell shows: the texts of its leaves, in order.
inline QString shownText(const KwEToken *token)
{
    QString text;
    bool children = false;
    for (int r = 0; r < 3; ++r) {
        for (const KwEToken *child : token->row(r)) {
            text += shownText(child);
            children = true;
        }
    }
    if (children || token->kind() == TK_GROUP || token->kind() == TK_SPACE)
        return text;
    return token->text();
}

inline const KwEToken *findMatrix(const KwETokenList &row)
{
    for (const KwEToken *token : row) {
        if (token->kind() == TK_BRACKETMATRIX)
            return token;
        for (int r = 0; r < 3; ++r) {
            if (const KwEToken *inner = findMatrix(token->row(r)))
                return inner;
        }
    }
    return nullptr;
}

// The first bracket matrix of the laid-out engine, as the preview draws it: every
// column that holds a cell, an empty text where a column is shorter than the others.
inline Grid layoutGrid(const KwEquationEngine &engine)
{
    const KwEToken *matrix = findMatrix(engine.tokens());
    if (!matrix || !matrix->matrixGeometry())
        return {};
    const KwEMatrixGeometry &g = *matrix->matrixGeometry();
    QList<int> shown;
    for (size_t i = 0; i < g.cellColumns.size(); ++i) {
        if (g.cellColumns[i] >= 0 && !shown.contains(g.cellColumns[i]))
            shown << g.cellColumns[i];
    }
    std::sort(shown.begin(), shown.end());
    Grid grid;
    for (size_t r = 0; r < g.rowBaselines.size(); ++r) {
        grid << QStringList();
        for (int c = 0; c < shown.size(); ++c)
            grid.last() << QString();
    }
    for (size_t i = 0; i < g.cellRows.size(); ++i) {
        if (g.cellRows[i] >= 0)
            grid[g.cellRows[i]][shown.indexOf(g.cellColumns[i])] =
                shownText(matrix->cells().at(int(i)));
    }
    return grid;
}

// Sets and lays out the text as the preview does.
inline void layOut(KwEquationEngine &engine, const QString &text, const KwEOptions &options)
{
    engine.setText(text, options);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    engine.measure(&painter, options);
}

// The first mtable of a MathML document (with or without a prefix), each cell as its
// character data, blanks left out.
inline Grid mathMLGrid(const QString &xml, QString *fault = nullptr)
{
    Grid grid;
    QXmlStreamReader reader(xml);
    int depth = 0; // of mtable elements; the first table's rows are at 1
    bool done = false;
    bool inCell = false;
    while (!reader.atEnd()) {
        reader.readNext();
        const bool outer = depth == 1 && !done;
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("mtable"))
                ++depth;
            else if (outer && reader.name() == QLatin1String("mtr"))
                grid << QStringList();
            else if (outer && reader.name() == QLatin1String("mtd") && !grid.isEmpty()) {
                grid.last() << QString();
                inCell = true;
            }
        } else if (reader.isEndElement()) {
            if (reader.name() == QLatin1String("mtable") && --depth == 0)
                done = true;
            else if (outer && reader.name() == QLatin1String("mtd"))
                inCell = false;
        } else if (reader.isCharacters() && inCell) {
            grid.last().last() += reader.text().toString().trimmed();
        }
    }
    if (fault)
        *fault = reader.hasError() ? reader.errorString() : QString();
    return grid;
}

// Rows with the empty cells at their ends left out, for formats whose rows may stop at
// their last cell.
inline Grid withoutTrailingEmptyCells(Grid grid)
{
    for (QStringList &row : grid) {
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
    }
    return grid;
}

// "a | b / c | d": the grid as one text, which a failed comparison shows whole.
inline QString text(const Grid &grid)
{
    QStringList rows;
    for (const QStringList &row : grid)
        rows << row.join(QStringLiteral(" | "));
    return rows.join(QStringLiteral(" / "));
}

}
