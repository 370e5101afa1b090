#include "graph/pages/kwpagecontrols.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- title

KwPageTitleControls::KwPageTitleControls(const QString &textName, const QString &eqnName,
                                         const QString &nameName, const QString &sizeName,
                                         const QString &boldName, const QString &italicName,
                                         const QString &colorName)
    : text(new QLineEdit)
    , equation(new QCheckBox(QStringLiteral("Eqn")))
    , font(nameName, sizeName, boldName, italicName, colorName)
{
    text->setObjectName(textName);
    equation->setObjectName(eqnName);
}

void KwPageTitleControls::load(const QString &title, bool isEquation, const QFont &titleFont,
                               const QColor &titleColour)
{
    font.load(titleFont, titleColour);
    text->setText(title);
    equation->setChecked(isEquation);
}

void KwPageTitleControls::store(QString &title, bool &isEquation, QFont &titleFont,
                                QColor &titleColour) const
{
    font.store(titleFont, titleColour);
    title = text->text();
    isEquation = equation->isChecked();
}

QGroupBox *pageGroup(const char *name, const QString &caption, QLayout *layout)
{
    auto *group = new QGroupBox(caption);
    group->setObjectName(QLatin1String(name));
    group->setLayout(layout);
    return group;
}

QCheckBox *pageCheckBox(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

namespace {
constexpr double largestPreviewPoints = 30.0;
}

void paintEquationPreview(QPainter &painter, const QRect &area, const QString &text)
{
    if (text.isEmpty() || area.isEmpty())
        return;
    KwEOptions options(5);
    KwEquationEngine engine;
    engine.setText(text, options);
    const KwEExtent measured = engine.measure(&painter, options);
    if (measured.width <= 0 || measured.height <= 0)
        return;
    const double scale = 0.9 * std::min(double(area.width()) / measured.width,
                                        double(area.height()) / measured.height);
    QFont font = options.baseFont();
    const double points = std::min(font.pointSizeF() * scale, largestPreviewPoints);
    if (!(points > 0.0))
        return;
    font.setPointSizeF(points);
    options.setFontAndColor(font, options.FontColor);
    engine.setText(text, options);
    engine.setHAlign(4);
    engine.setVAlign(128);
    const QPoint centre = area.center();
    engine.draw(&painter, centre.x(), centre.y(), options);
}
