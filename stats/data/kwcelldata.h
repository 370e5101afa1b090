#pragma once

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <cmath>

#include <vector>

// The contents of one cell of a statistics column. The empty value 1000000000001.2
// (emptyValue) marks a missing number in every numeric field; it is compared exactly.
class KwCellData
{
public:
    // Low 7 bits of the state byte; the top bit is a flag the setters keep.
    enum State { Normal = 1, Highlighted = 2, Masked = 3 };

    // Value and upper bound from the text ("3", "-3", "3-5" an interval, "abc" none),
    // frequency 1; m_raw is not changed.
    void parseText(const QString &text);
    // m_raw from the numbers, 8 decimals: "2.5", "0-10", or empty for no value.
    void updateRawText();
    QString rawText() const { return m_raw; }
    bool isInterval() const;
    // How type detection counts the text: -1 empty, 1 the number of m_value, 5 another
    // number, 3 an interval of two numbers, 2 anything else.
    int classifyText() const;

    int stateKind() const { return m_state & 0x7f; }
    bool isMasked() const { return stateKind() == Masked; }

    double m_value = emptyValue;
    double m_upper = emptyValue;
    QString m_raw;
    double m_frequency = 0.0;
    quint8 m_state = Normal;
};

// A savable cell: its row in the column (0..9999, -1 for none) besides the contents. The
// class name stays empty until the cell is written to or read from record text.
class KwCellDataMem : public KwFileBase, public KwCellData
{
public:
    KwCellDataMem() = default;
    KwCellDataMem(const KwCellDataMem &) = default;
    KwCellDataMem(KwCellDataMem &&other) noexcept = default;
    KwCellDataMem &operator=(const KwCellDataMem &) = default;
    KwCellDataMem &operator=(KwCellDataMem &&other) noexcept = default;
    ~KwCellDataMem() override;

    // Value, upper bound, text and frequency and the low 7 state bits; keeps this
    // cell's top state bit and row.
    void assignCellData(const KwCellData &data);
    // Becomes a copy of other; texts already shared with other's are left alone, so a
    // table rebuilt over its own last entries copies no texts.
    void assignReusing(const KwCellDataMem &other)
    {
        m_value = other.m_value;
        m_upper = other.m_upper;
        m_frequency = other.m_frequency;
        m_state = other.m_state;
        pos = other.pos;
        if (!m_raw.isSharedWith(other.m_raw))
            m_raw = other.m_raw;
        // Cells keep no class name until they meet record text; an empty one is copied free.
        if (!sharesClassNameWith(other))
            setClassName(other.className());
    }
    void exchangeValues(KwRecord &record, int mode) override;

    int pos = -1;
};

// Integer part of a running total of frequencies, kept inside the range of int (a
// frequency read from a file may be absurd); NaN counts as 0.
inline double frequencyTotal(double total)
{
    if (!(total == total))
        return 0.0;
    const double t = std::trunc(total);
    return t > 2147483647.0 ? 2147483647.0 : t < -2147483648.0 ? -2147483648.0 : t;
}

// total + f as frequencyTotal gives it, without its rounding when both are whole numbers
// (total always is) and the sum stays within int.
inline double addFrequency(double total, double f)
{
    const double t = total + f;
    if (std::fabs(f) < 1e15 && f == double(static_cast<long long>(f)) && t <= 2147483647.0
        && t >= -2147483648.0)
        return t;
    return frequencyTotal(t);
}

// A frequency or class table built by the column statistics.
using KwCellTable = std::vector<KwCellDataMem>;
