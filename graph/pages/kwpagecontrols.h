#pragma once

#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwfontcontrols.h"
#include "foundation/widgets/kwpencontrols.h"

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwOptionAxis5;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPainter;
class QRect;

// The controls the axes, scales, grid and titles pages repeat, with the object names the
// pages give them (the pen and font rows are foundation/widgets'). Loading emits nothing
// the pages listen to; storing writes only what a control holds a usable value for.

// A title: its text, the "Eqn" box and its font.
struct KwPageTitleControls
{
    // The object names of the text, the "Eqn" box and the font controls.
    KwPageTitleControls(const QString &textName, const QString &eqnName, const QString &nameName,
                        const QString &sizeName, const QString &boldName, const QString &italicName,
                        const QString &colorName);

    void load(const QString &text, bool equation, const QFont &font, const QColor &colour);
    void store(QString &text, bool &equation, QFont &font, QColor &colour) const;
    // store into the end title or the mid title of an axis.
    void storeEndTitle(KwOptionAxis5 &axis) const;
    void storeMidTitle(KwOptionAxis5 &axis) const;

    QLineEdit *text() const { return m_text; }
    QCheckBox *equation() const { return m_equation; }
    const KwFontControls &font() const { return m_font; }

private:
    QLineEdit *m_text;
    QCheckBox *m_equation;
    KwFontControls m_font;
};

// An axis reads an end that is no number as the empty value (a range a trillion wide) and
// draws no ticks on a negative step, so a typed end must read as a number and a typed step
// as a number not below 0 (0, or nothing, leaves its ticks out).
bool usableAxisText(const QString &text, bool step);
// What an axis end or step becomes from what the edit holds: its text when usable or
// unchanged, else the value held.
QString axisTextToStore(const QLineEdit *edit, const QString &held, bool step);

// The red note beside a page's range and step texts that names each typed text the page
// will not store, and why; hidden while every watched text can be used. It follows the
// typing.
class KwPageRangeNote
{
public:
    explicit KwPageRangeNote(const char *name);
    // Watches edit, named in the note by what ("x Axis Minimum").
    void watch(QLineEdit *edit, const QString &what, bool step);
    void refresh();
    QLabel *label() const { return m_label; }

private:
    struct Watched
    {
        QLineEdit *edit;
        QString what;
        bool step;
    };
    QLabel *m_label;
    QVector<Watched> m_watched;
};

// A group box with the given object name and caption holding layout.
QGroupBox *pageGroup(const char *name, const QString &caption, QLayout *layout);
QCheckBox *pageCheckBox(const char *name, const QString &caption);

// Typesets an equation source text centred in the rectangle, scaled to 0.9 of what
// fills it and at most 30 points: the previews of the function pages and overlay dialogs.
void paintEquationPreview(QPainter &painter, const QRect &area, const QString &text);
