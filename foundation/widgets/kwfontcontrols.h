#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwColorButton;
class KwFontSizeCombo;
class QBoxLayout;
class QFontComboBox;
class QPushButton;
class QWidget;

// One font of a dialog or option page: the family, an editable size, the "B" and "i"
// toggles and a colour button.
class KwFontControls
{
public:
    // The figure dialogs' font group: "FontName", "FontSize", "Bold", "Italic" and
    // "FontColor", with their tool tips, children of parent.
    explicit KwFontControls(QWidget *parent);
    // The widgets named as given; without a parent the layout they go into adopts them.
    KwFontControls(const QString &nameName, const QString &sizeName, const QString &boldName,
                   const QString &italicName, const QString &colorName,
                   QWidget *parent = nullptr);

    // The family above a row of size, bold, italic and colour.
    QBoxLayout *stackedLayout() const;
    // All five in one row.
    QBoxLayout *rowLayout() const;

    // The family, the point size, bold, italic and colour.
    void load(const QFont &font, const QColor &colour);
    // The family shown, with the typed size in points (a unit may be typed; a size that
    // holds no number, or none above 0 and up to 1000 points, keeps held's size, 12 points
    // for a font without one), bold and italic. A family the combo could only show as a
    // substitute stays as it was while the user picks no other.
    QFont chosenFont(const QFont &held) const;
    // chosenFont(font) and the button's colour into the two.
    void store(QFont &font, QColor &colour) const;
    // Every change repaints receiver (a preview).
    void connectChanges(QWidget *receiver) const;

    QFontComboBox *name() const { return m_name; }
    KwFontSizeCombo *size() const { return m_size; }
    QPushButton *bold() const { return m_bold; }
    QPushButton *italic() const { return m_italic; }
    KwColorButton *colour() const { return m_colour; }

private:
    QString m_loadedFamily;
    QString m_shownFamily;
    QFontComboBox *m_name;
    KwFontSizeCombo *m_size;
    QPushButton *m_bold;
    QPushButton *m_italic;
    KwColorButton *m_colour;
};
