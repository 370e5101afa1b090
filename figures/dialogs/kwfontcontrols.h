#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

class KwColorButton;
class KwFontSizeCombo;
class QFontComboBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The font group of the figure dialogs with its object names, texts and tool tips:
// "FontName", "FontSize" (editable), the "B" and "i" toggles ("Bold", "Italic") and
// "FontColor". The widgets belong to the parent given.
struct KwFontControls
{
    explicit KwFontControls(QWidget *parent);

    // The name above a row of size, bold, italic and colour.
    QVBoxLayout *layout() const;
    // Family, the point size as a whole number, bold, italic and colour.
    void load(const QFont &font, const QColor &colour);
    // The family shown, the size text read as points (a unit may be typed; an unreadable
    // or absurd size keeps held's size, 12 points for a font without one), bold, italic.
    QFont font(const QFont &held) const;
    QColor colour() const;
    // font(font) and colour() into the two.
    void save(QFont &font, QColor &colour) const;
    // Every change repaints receiver (a preview).
    void connectChanges(QWidget *receiver) const;

    QFontComboBox *name;
    KwFontSizeCombo *size;
    QPushButton *bold;
    QPushButton *italic;
    KwColorButton *colourButton;
};
