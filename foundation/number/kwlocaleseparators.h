#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

// The system locale's decimal point and the list separator that goes with it: ','
// where the decimal point is '.', otherwise ';'. Each construction reads the system
// locale afresh.
//
// Texts whose numbers and lists follow these separators (function, domain, interval and
// column formula texts) are kept in files in one stored form, the one a decimal-point
// machine types: decimal point '.', list separator ','. Where the list separator is ';',
// the pieces of a function text are joined by ':' instead of ';', so the piece
// separator goes along when a text has pieces.
class KwLocaleSeparators
{
public:
    KwLocaleSeparators();
    // The convention of a machine whose decimal point is decimalPoint.
    explicit KwLocaleSeparators(QChar decimalPoint);

    QChar decimalPoint() const { return m_decimalPoint; }
    QChar listSeparator() const { return m_listSeparator; }
    // The separator of the pieces of a function text: ';', or ':' where the list
    // separator is ';'.
    QChar pieceSeparator() const;
    // The stored form's own separators: the convention texts are stored in.
    bool isStoredForm() const { return m_decimalPoint == QLatin1Char('.'); }
    // The convention of the other kind of machine: a decimal comma for a decimal point,
    // a decimal point for any other.
    KwLocaleSeparators otherConvention() const;

    // text, typed in this convention, in the stored form; and back. Each separator is
    // replaced by its counterpart in one pass. A '.' typed where the decimal point is a
    // comma is a decimal point too and stays one.
    QString toStoredForm(const QString &text, bool pieces) const;
    QString fromStoredForm(const QString &text, bool pieces) const;
    // The same for a text of one number that holds no list (a width "0,75pt", a
    // constant's "2,5"): read back, either point is a decimal point, so texts that
    // older versions kept as typed read the same.
    QString numberToStoredForm(const QString &text) const;
    QString numberFromStoredForm(const QString &text) const;

    // Whether text holds a number with two decimal points ("1.5.2", "0,2,1"): this
    // convention's decimal point and '.' both count, as a reader takes them.
    bool holdsNumberWithTwoPoints(const QString &text) const;

    // A text that an older version kept as typed, on a machine of either convention, as
    // this machine reads it: the text itself when reads() takes it; else, when reads()
    // takes it turned from the other convention into this one, that; else the text
    // unchanged.
    template <class Reads>
    QString settledText(const QString &asTyped, bool pieces, Reads reads) const
    {
        if (asTyped.trimmed().isEmpty() || reads(asTyped))
            return asTyped;
        const QString converted = fromStoredForm(otherConvention().toStoredForm(asTyped, pieces), pieces);
        return converted != asTyped && reads(converted) ? converted : asTyped;
    }

private:
    QChar m_decimalPoint;
    QChar m_listSeparator;
};
