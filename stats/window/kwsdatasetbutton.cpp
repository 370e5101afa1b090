/*
 * Draws a data set's names into a pixmap and makes it the button's icon, in the set's colour with
 * readable ink. The font size follows the length of the text. Buttons beyond the options' limit
 * are disabled and painted blank. Nothing is remembered, so a change in the data set needs another
 * call.
 */
#include "stats/window/kwsdatasetbutton.h"

#include "stats/data/kwstatdata3.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QPushButton>

namespace {

constexpr int iconSide = 32;

// Point size of the names by their length and the set's number of variables; 0 keeps
// the default size (an empty text).
int pointSizeFor(const QString &text, int variables, int twoCharacterPoints)
{
    // The length includes the separators: the pair "A\rB" has three characters, so it passes the
    // two-character case and gets 6 points.
    if (text.isEmpty())
        return 0;
    if (text.size() == 1)
        return 18;
    if (text.size() == 2)
        return twoCharacterPoints;
    switch (variables) {
    case 2: return 6;
    case 3: return 5;
    default: return 8;
    }
}

} // namespace

void paintDataSetButton(QPushButton *button, const KwStatData3 *data, int index, int twoCharacterPoints)
{
    if (!button || !data || index < 0 || index >= KwOptionStat3::DataSetCount)
        return;
    const KwOptionStat3 &options = data->options();
    const KwOptionDataSet &set = options.dataSet(index);
    const QString text = data->dataSetDescription(index);

    QFont font(QStringLiteral("Arial"));
    font.setWeight(75);
    if (const int points = pointSizeFor(text, set.variableCount(), twoCharacterPoints))
        font.setPointSize(points);
    button->setFont(font);

    QColor fill = set.displayColor();
    QColor ink = fill.red() + fill.green() + fill.blue() < 300 ? QColor(Qt::white) : QColor(Qt::black);
    // These overrides run from weak to strong: an unset first column turns the button grey, and an
    // index past the limit then makes fill and ink both white, which hides any text.
    if (set.column(0) == -1) {
        fill = QColor(230, 230, 230);
        ink = QColor(245, 245, 245);
    }
    const bool allowed = index < options.maxDataSets();
    if (!allowed)
        fill = ink = QColor(255, 255, 255);

    // The names are part of the icon, so the button's own text must be empty or it would appear
    // beside them.
    button->setText(QString());
    button->setIconSize(QSize(iconSide, iconSide));
    button->setFlat(true);
    button->setEnabled(allowed);

    QPixmap pixmap(iconSide, iconSide);
    pixmap.fill(fill);
    {
        // The block ends the painter before the pixmap is made into an icon.
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.setPen(ink);
        const QFontMetrics metrics(font);
        // The names of a bivariate or triangle set are separated by "\r": one line each.
        const QStringList lines = text.split(QLatin1Char('\r'));
        QStringList shown;
        // Shortened line by line, so one long name does not cut off the others.
        for (const QString &line : lines)
            shown << metrics.elidedText(line, Qt::ElideRight, iconSide);
        painter.drawText(QRect(0, 0, iconSide, iconSide), Qt::AlignCenter, shown.join(QLatin1Char('\n')));
    }
    button->setIcon(QIcon(pixmap));
}
