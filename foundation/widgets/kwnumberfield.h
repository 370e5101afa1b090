#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QLineEdit;
class QWidget;

// A field of a dialog that holds a number (a line edit or an editable combo box): its
// name as the dialog shows it, what it takes, and the reader its dialog stores it with.
// The dialog's OK (KwCheckedDialog) refuses a text typed into it that the reader cannot
// read: the message names the field and says what it takes, the field is shown and its
// text selected, and nothing is stored. A text the program put there (a value loaded from
// a file) is stored as it stands, whatever it holds.
//
// The field object is a child of the field and goes with it.
class KwNumberField : public QObject
{
    Q_OBJECT

public:
    using Reads = std::function<bool(const QString &)>;

    // field takes what reads takes; accepts is the sentence that says so ("It takes ...").
    static KwNumberField *mark(QWidget *field, const QString &name, const QString &accepts,
                               Reads reads);

    // The kinds most fields are. A text the number reader takes: "2.5", "2,5", "3/4",
    // "pi/2", "-1"; nothing only where emptyReads (the field then has a meaning for it).
    static KwNumberField *markNumber(QWidget *field, const QString &name, bool emptyReads = false);
    // As markNumber, a whole number from low to high.
    static KwNumberField *markWholeNumber(QWidget *field, const QString &name, int low, int high,
                                          bool emptyReads = false);
    // A length with an optional unit ("2.5cm", "12mm", "36pt", "1in"); a number alone is
    // in unit (KwLength's unit numbers).
    static KwNumberField *markLength(QWidget *field, const QString &name, int unit);
    // A size in points, a unit allowed ("0.5mm"), above low (or from it, with lowIncluded)
    // up to high: a pen's width, a font's size.
    static KwNumberField *markPoints(QWidget *field, const QString &name, double low,
                                     bool lowIncluded, double high);
    // An angle in degrees, a degree sign after it allowed ("22.5°").
    static KwNumberField *markAngle(QWidget *field, const QString &name, bool emptyReads = false);
    // A drawing scale "a:b" or "a/b" with both sides numbers other than 0; nothing keeps
    // the scale.
    static KwNumberField *markScale(QWidget *field, const QString &name);

    // The field marked, null when the widget is none.
    static KwNumberField *of(const QWidget *field);

    QWidget *field() const;
    QString name() const { return m_name; }
    // The name as the message gives it: after the title of the group that holds the field
    // ("Normal Pen, Line width").
    QString shownName() const;
    QString accepts() const { return m_accepts; }
    // The field's text as typed.
    QString text() const;
    // Whether the user typed into the field since the program last set its text.
    bool wasTyped() const;
    // The reader takes the text.
    bool reads() const;
    // A field that puts its last readable value back as soon as it is left, so that OK
    // never meets an unreadable text in it.
    bool putsBackWhenLeft() const { return m_putsBack; }
    void setPutsBackWhenLeft(bool putsBack) { m_putsBack = putsBack; }
    // The message: the field, the text and what the field takes.
    QString refusal() const;
    // Gives the field the focus with its text selected.
    void select() const;

    // The first field under root in the order the Tab key visits them (then the order of
    // creation), enabled, typed into and not readable; null when there is none.
    static KwNumberField *firstUnreadable(const QWidget *root);
    // Makes a field's ancestors show it: the page of a stacked widget or a tab, a scrolled
    // area's view.
    static void reveal(QWidget *field);

    // The reader of a plain number text, and of a text of a number with a trailing degree
    // sign, as the fields above read them.
    static bool readsAsNumber(const QString &text);
    static bool readsAsAngle(const QString &text);

private:
    KwNumberField(QWidget *field, const QString &name, const QString &accepts, Reads reads);
    QLineEdit *edit() const;

    QString m_name;
    QString m_accepts;
    Reads m_reads;
    bool m_putsBack = false;
};
