#pragma once

#include "figures/dialogs/kwfiguredialog.h"

#include <memory>

class KwEditDataVenn;
class KwFontControls;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

// The properties of a Venn diagram: a line edit for every label and a check box for
// every region stand on a live picture of the diagram where they are drawn, with the
// label font below. save writes texts, shading, font and colour; "Set As Default" is
// kept until that save, which then stores font and colour under "Venn": the picture
// draws a scratch diagram through the controls and never writes defaults.
class KwVennProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    ~KwVennProperties() override;

    void load(const KwEditDataVenn &record);
    void save(KwEditDataVenn &record);

    QWidget *vennBox() const { return m_vennBox; }
    QLineEdit *textEdit(int textIndex) const { return m_texts.value(textIndex); }
    QCheckBox *shadeBox(int shadeIndex) const { return m_shades.value(shadeIndex); }

protected:
    // caption: what the field names, shown in the empty field in set notation (AB' is
    // A and not B) and spelt out in its tool tip.
    struct TextPlace
    {
        const char *name;
        int text;
        int x, y;
        const char *notation;
        const char *caption;
    };
    struct ShadePlace
    {
        const char *name;
        int shade;
        int x, y;
    };
    // texts and shades in tab order; margin is the share of the picture's height by which
    // the diagram's frame reaches above and below it.
    KwVennProperties(QWidget *parent, int figureType, const QSize &box, double margin,
                     const QVector<TextPlace> &texts, const QVector<ShadePlace> &shades,
                     bool buttonsBeforeDefault);
    void paintEvent(QPaintEvent *event) override;

private:
    // The controls into the record; no defaults.
    void storeControls(KwEditDataVenn &record) const;

    int m_figureType;
    double m_margin;
    QFrame *m_frame;
    QWidget *m_vennBox;
    QVector<QLineEdit *> m_texts;
    QVector<QCheckBox *> m_shades;
    std::unique_ptr<KwFontControls> m_font;
};

// "Two Circle Venn Diagram Properties".
class KwVenn2Properties : public KwVennProperties
{
    Q_OBJECT

public:
    explicit KwVenn2Properties(QWidget *parent = nullptr);
};

// "Three Circle Venn Diagram Properties".
class KwVenn3Properties : public KwVennProperties
{
    Q_OBJECT

public:
    explicit KwVenn3Properties(QWidget *parent = nullptr);
};
