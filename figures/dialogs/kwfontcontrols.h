#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

class KwColorButton;
class KwFontSizeCombo;
class QFontComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The font controls of the figure dialogs with their object names, texts and tool tips:
// "FontName", "FontSize" (editable), the "B" and "i" toggles and "FontColor". The
// widgets belong to the parent given.
struct KwFontRow
{
    explicit KwFontRow(QWidget *parent);

    // Family, the whole point size as text, bold, italic and colour.
    void load(const QFont &font, const QColor &color);
    // The family of FontName, the size text read as points (a unit may be typed; an
    // unreadable or absurd size keeps held's size), bold and italic.
    QFont font(const QFont &held) const;
    QColor color() const;
    // FontName above FontSize, Bold, Italic and FontColor in a row.
    QVBoxLayout *makeLayout() const;

    QFontComboBox *name;
    KwFontSizeCombo *size;
    QPushButton *bold;
    QPushButton *italic;
    KwColorButton *colorButton;
};
