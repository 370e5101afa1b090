#pragma once

#include "shell/graphics/kwgraphicbase.h"

// An empty page: the graphic the plain window makes until a program's own canvas exists.
// It has no content of its own; it paints a white page and an empty thumbnail.
class KwPlainPage : public KwGraphicBase
{
    Q_OBJECT

public:
    explicit KwPlainPage(QWidget *parent = nullptr);

    void drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                   int height) override;
    void paintPage(QPainter *painter, const QRect &page) const override;
    void selectAll() override;
    void updatePageRect() override;
};
