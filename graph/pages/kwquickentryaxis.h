#pragma once

#include <QtCore/QString>

class KwOptionAxis5;
class QLineEdit;
class QSlider;

// One axis of a quick entry page: its title and maximum fields, the slider that decides
// how far it reaches below zero, and the page's working copy of its minimum and tick
// step texts. The minimum is -(ratio x maximum); the slider's five positions stand for
// the ratios 0, 1/3, 1, 3 and 20.
struct KwQuickEntryAxis
{
    // The step table a search used.
    enum class Table { None, Pi, Degrees, Decimal };

    static double ratioAt(int position);
    // The nearest position of a ratio (a ratio that is not a number gives 1).
    static int positionOf(double ratio);

    // Title, maximum, minimum and steps from the axis; the ratio from the range (10 when
    // the maximum reads as 0). The fields are set as they are; the caller keeps their
    // signals from the store slots.
    void load(const KwOptionAxis5 &axis);
    // Whether the maximum field holds what the axis can take as its maximum: a number,
    // or the text it holds already.
    bool maxUsable(const KwOptionAxis5 &axis) const;
    // Title, maximum, minimum and steps into the axis; only the title while the maximum
    // is not usable.
    void store(KwOptionAxis5 &axis) const;
    void showRatio() const;
    // minText = -(ratio x maximum), written with at most six decimals.
    void updateMinimumText();
    // The tick steps for the typed maximum: one eighth of the span, the first step above
    // it from the third entry of the table the maximum asks for (multiples of pi when it
    // holds "pi", degrees for the usual angle ranges, else decimal); the major text when
    // the axis chooses its major step, the minor text (two entries lower) when it
    // chooses its minor step. None when the maximum reads as 0.
    Table searchSteps(const KwOptionAxis5 &axis);

    QLineEdit *title() const { return m_title; }
    void setTitle(QLineEdit *title) { m_title = title; }
    QLineEdit *max() const { return m_max; }
    void setMax(QLineEdit *value) { m_max = value; }
    QSlider *slider() const { return m_slider; }
    void setSlider(QSlider *slider) { m_slider = slider; }
    double ratio() const { return m_ratio; }
    void setRatio(double ratio) { m_ratio = ratio; }
    const QString &minText() const { return m_minText; }
    void setMinText(const QString &minText) { m_minText = minText; }
    const QString &majorText() const { return m_majorText; }
    void setMajorText(const QString &majorText) { m_majorText = majorText; }
    const QString &minorText() const { return m_minorText; }
    void setMinorText(const QString &minorText) { m_minorText = minorText; }

private:
    QLineEdit *m_title = nullptr;
    QLineEdit *m_max = nullptr;
    QSlider *m_slider = nullptr;
    double m_ratio = 1.0;
    QString m_minText;
    QString m_majorText;
    QString m_minorText;
};
