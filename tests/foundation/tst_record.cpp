/*
 * Checks the record text format, in which items of the form <|key=value|> nest to hold whole
 * objects, in a verbose form with long keys and a compact form with short ones. Objects derived
 * from KwFileBase list their members in exchangeValues, and the same list serves registering keys,
 * writing and reading. The tests compare texts with literal ones, send objects through text and
 * back, and feed in damaged text. For random damage a slow, plain parser kept here supplies the
 * expected items. The helper structs cover single values, a nested object and an owned list.
 */
#include "foundation/geometry/kwvector.h"
#include "foundation/geometry/kwvector3d.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwrecordtextsubstitution.h"
#include "kwtest.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <functional>
#include <memory>
#include <vector>

namespace {

// One member of every accessor type.
struct AllTypes : KwFileBase
{
    // The class name becomes the key of the outer item in verbose text, as in <|AllTypes=...|>,
    // and the reader takes off a wrapper of that name.
    AllTypes() { setClassName(QStringLiteral("AllTypes")); }

    qint8 charValue = 0;
    quint8 ucharValue = 0;
    qint16 shortValue = 0;
    int intValue = 0;
    quint32 uintValue = 0;
    double doubleValue = 0;
    QString stringValue;
    bool boolValue = false;
    QColor colorValue;
    QBrush brushValue;
    KwPen penValue;
    QFont fontValue;
    QPoint pointValue;
    QPointF pointFValue;
    QRect rectValue;
    KwVector vectorValue;
    KwVector3D vector3DValue;

    // The order of these calls is part of the compact format: short keys are handed out in turn,
    // so m_Char gets A, m_Bool as the eighth gets H and m_Brush as the tenth gets J. A member
    // moved or inserted in the middle shifts the letters behind it and changes the meaning of
    // compact text already written.
    void exchangeValues(KwRecord &r, int mode) override
    {
        r.exchangeChar(QStringLiteral("m_Char"), &charValue, mode);
        r.exchangeUChar(QStringLiteral("m_UChar"), &ucharValue, mode);
        r.exchangeShort(QStringLiteral("m_Short"), &shortValue, mode);
        r.exchangeInt(QStringLiteral("m_Int"), &intValue, mode);
        r.exchangeUInt(QStringLiteral("m_UInt"), &uintValue, mode);
        r.exchangeDouble(QStringLiteral("m_Double"), &doubleValue, mode);
        r.exchangeString(QStringLiteral("m_String"), &stringValue, mode);
        r.exchangeBool(QStringLiteral("m_Bool"), &boolValue, mode);
        r.exchangeColor(QStringLiteral("m_Color"), &colorValue, mode);
        r.exchangeBrush(QStringLiteral("m_Brush"), &brushValue, mode);
        r.exchangePen(QStringLiteral("m_Pen"), &penValue, mode);
        r.exchangeFont(QStringLiteral("m_Font"), &fontValue, mode);
        r.exchangePoint(QStringLiteral("m_Point"), &pointValue, mode);
        r.exchangePointF(QStringLiteral("m_PointF"), &pointFValue, mode);
        r.exchangeRect(QStringLiteral("m_Rect"), &rectValue, mode);
        r.exchangeVector(QStringLiteral("m_Vector"), &vectorValue, mode);
        r.exchangeVector3D(QStringLiteral("m_Vector3D"), &vector3DValue, mode);
    }

    // The values are picked to show losses: 4000000000 does not fit a signed int, -30000 is close
    // to the lower end of a short, the text holds a comma, an equals sign and a carriage return,
    // and the colours are partly transparent. The real point has fractions on purpose, since these
    // do not survive a trip through text.
    static AllTypes sample()
    {
        AllTypes a;
        a.charValue = -5;
        a.ucharValue = 200;
        a.shortValue = -30000;
        a.intValue = 123456;
        a.uintValue = 4000000000u;
        a.doubleValue = 2.5;
        a.stringValue = QStringLiteral("Hello, world = x\r");
        a.boolValue = true;
        a.colorValue = QColor(255, 0, 0, 128);
        a.brushValue = QBrush(QColor(0, 0, 255, 200), Qt::Dense4Pattern);
        a.penValue.fromText(QStringLiteral("0.5pt,2,255,0,0,128"));
        a.fontValue = QFont(QStringLiteral("Arial"), 12, QFont::Bold, true);
        a.pointValue = QPoint(12, -34);
        a.pointFValue = QPointF(1.5, -2.75);
        a.rectValue = QRect(1, 2, 30, 40);
        a.vectorValue = KwVector(1.5, 2);
        a.vector3DValue = KwVector3D(1, -2.5, 3);
        return a;
    }
};

struct Item : KwFileBase
{
    Item() { setClassName(QStringLiteral("Item")); }
    int n = 0;
    QString label;
    // Here n takes the short key A and label takes B, but entries are written in the order of the
    // long keys, so compact text shows B before A.
    void exchangeValues(KwRecord &r, int mode) override
    {
        r.exchangeInt(QStringLiteral("n"), &n, mode);
        r.exchangeString(QStringLiteral("label"), &label, mode);
    }
};

struct Holder : KwFileBase
{
    Holder() { setClassName(QStringLiteral("Holder")); }
    double scale = 1;
    Item child;
    // The list owns its items. Reading empties it and makes new ones, so a pointer to an item must
    // not be kept across fromRecordText.
    std::vector<std::unique_ptr<Item>> items;

    void add(int n, const QString &label = QString())
    {
        items.push_back(std::make_unique<Item>());
        items.back()->n = n;
        items.back()->label = label;
    }
    // The short keys are A for scale, B for child and C for items.size. The list entries
    // themselves go under ~0, ~1 and so on, and the function passed in makes each new item on
    // reading.
    void exchangeValues(KwRecord &r, int mode) override
    {
        r.exchangeDouble(QStringLiteral("scale"), &scale, mode);
        exchangeObject(r, QStringLiteral("child"), child, mode);
        exchangeList(r, QStringLiteral("items.size"), items, [] { return std::make_unique<Item>(); },
                     mode);
    }
};

// The item split done the plain way, taking items off the front of the text: quadratic,
// but easy to check by eye. The record's own split must give the same items.
QMap<QString, QString> plainSplit(QString text)
{
    // Line feeds go before the search for marks, so a mark split by one closes up: "<\n|a=1|\n>"
    // is read as <|a=1|>.
    text.remove(QLatin1Char('\n'));
    QStringList items;
    int p = 0;
    while (p < text.size()) {
        if (text.mid(p, 2) != QLatin1String("<|")) {
            ++p;
            continue;
        }
        // Text in front of an opening mark becomes an item of its own. Afterwards the mark stands
        // at the start of the text, which the search for its end below relies on.
        if (p > 0) {
            items << text.left(p);
            text.remove(0, p);
            p = 0;
        }
        // Depth counts the mark at the start as open. The search begins one character on and not
        // two, so in <|> the bar is shared: the pair at 1 is already the closing mark and the
        // whole item is three characters long.
        int depth = 1;
        int i = p + 1;
        for (; i < text.size() - 1; ++i) {
            if (text.mid(i, 2) == QLatin1String("<|"))
                ++depth;
            else if (text.mid(i, 2) == QLatin1String("|>") && --depth == 0)
                break;
        }
        // No closing mark was found, so nothing behind this point can be split. The text stays as
        // it is and becomes the last item below.
        if (depth > 0)
            break;
        items << text.left(i + 2);
        text.remove(0, i + 2);
    }
    if (!text.isEmpty())
        items << text;
    QMap<QString, QString> map;
    for (int k = 0; k < items.size(); ++k) {
        const QString &item = items.at(k);
        // Looking at both ends is not enough: <|a=<|b|> starts and ends with marks, yet one of its
        // two opening marks is never closed. Such a rest is still in text after the loop, so the
        // last item counts as loose whenever text is not empty.
        const bool complete = item.startsWith(QLatin1String("<|")) && item.endsWith(QLatin1String("|>"))
            && !(k == items.size() - 1 && !text.isEmpty());
        // Loose text is keyed by its place among all items, not among the loose ones: in
        // <|a=1|>junk<|b=2|> the junk is item 1 and gets ut1.
        if (!complete) {
            map.insert(QStringLiteral("ut") + QString::number(k), item);
            continue;
        }
        // The first equals sign splits key from value. For <|a=b=c|>, nine characters long, e is
        // 3: the key is the one character from 2, and the value is the 9 - 3 - 3 = 3 characters
        // from 4, b=c. Inserting into the map lets a later duplicate replace an earlier one, and
        // items without an equals sign share the single key Error.
        const int e = item.indexOf(QLatin1Char('='));
        if (e < 0)
            map.insert(QStringLiteral("Error"), QStringLiteral("Error"));
        else
            map.insert(item.mid(2, e - 2), item.mid(e + 1, item.size() - e - 3));
    }
    return map;
}

QMap<QString, QString> plainParse(const QString &text, const QString &name)
{
    // At most two wrappers come off, first the record's own name and then Rec, and each only if it
    // is the sole key. Two wrappers of the same name count as one here, because the map has
    // already kept just the later one.
    QMap<QString, QString> m = plainSplit(text);
    if (m.size() == 1 && m.firstKey() == name)
        m = plainSplit(m.first());
    if (m.size() == 1 && m.firstKey() == QLatin1String("Rec"))
        m = plainSplit(m.first());
    return m;
}

QString dump(const QMap<QString, QString> &map)
{
    // QMap iterates in key order, so the expected strings in the tables are sorted by key and not
    // by position in the text: loose text under ut1 comes after a and b.
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(';'));
}

QString dumpValues(const KwRecord &record)
{
    // The layout is the same as that of dump(), so a parsed record can be compared directly with
    // the plain parser's map.
    QStringList parts;
    for (auto it = record.entries().cbegin(); it != record.entries().cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value().value();
    return parts.join(QLatin1Char(';'));
}

// What a fresh AllTypes holds after one trip through the text form of its values: the
// state any value absent from a text must come back as.
AllTypes defaultsAfterTrip()
{
    // Reading an empty text still changes members: an invalid colour, for one, comes back as
    // opaque black. A freshly constructed object would therefore be the wrong thing to compare
    // with.
    AllTypes a;
    a.fromRecordText(QString());
    return a;
}

void compareAll(const AllTypes &got, const AllTypes &want)
{
    // A failed comparison returns from this helper only, not from the test that called it. Callers
    // that loop have to ask currentTestFailed() before they go on.
    QCOMPARE(got.charValue, want.charValue);
    QCOMPARE(got.ucharValue, want.ucharValue);
    QCOMPARE(got.shortValue, want.shortValue);
    QCOMPARE(got.intValue, want.intValue);
    QCOMPARE(got.uintValue, want.uintValue);
    QCOMPARE(got.doubleValue, want.doubleValue);
    QCOMPARE(got.stringValue, want.stringValue);
    QCOMPARE(got.boolValue, want.boolValue);
    QCOMPARE(got.colorValue, want.colorValue);
    QCOMPARE(got.brushValue, want.brushValue);
    QVERIFY(got.penValue == want.penValue);
    QCOMPARE(got.fontValue.toString(), want.fontValue.toString());
    QCOMPARE(got.pointValue, want.pointValue);
    QCOMPARE(got.pointFValue, want.pointFValue);
    QCOMPARE(got.rectValue, want.rectValue);
    QCOMPARE(got.vectorValue.x, want.vectorValue.x);
    QCOMPARE(got.vectorValue.y, want.vectorValue.y);
    QCOMPARE(got.vector3DValue.x, want.vector3DValue.x);
    QCOMPARE(got.vector3DValue.y, want.vector3DValue.y);
    QCOMPARE(got.vector3DValue.z, want.vector3DValue.z);
}

} // namespace

class TstRecord : public QObject
{
    Q_OBJECT
private slots:
    void shortKeys_data()
    {
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<QString>("key");
        // Keys run through A to Z, a to z and 0 to 9, then grow by one character. There are 62
        // keys of one character, 62 * 62 = 3844 of two and 238328 of three, so the lengths change
        // after the 62nd, the 3906th and the 242234th key.
        QTest::newRow("1st") << 1 << "A";
        QTest::newRow("26th") << 26 << "Z";
        QTest::newRow("27th") << 27 << "a";
        QTest::newRow("53rd") << 53 << "0";
        QTest::newRow("62nd") << 62 << "9";
        QTest::newRow("63rd") << 63 << "AA";
        QTest::newRow("124th") << 124 << "A9";
        QTest::newRow("125th") << 125 << "BA";
        QTest::newRow("3906th") << 3906 << "99";
        QTest::newRow("3907th") << 3907 << "AAA";
        QTest::newRow("242234th") << 242234 << "999";
        QTest::newRow("242235th") << 242235 << "AAAA";
    }
    void shortKeys()
    {
        QFETCH(int, ordinal);
        QFETCH(QString, key);
        KwRecord record(QStringLiteral("X"));
        QString last;
        // Each call uses up one serial even for the same long key, so the loop reaches the wanted
        // ordinal by asking that many times. Serials count from zero, hence ordinal - 1 below.
        for (int i = 0; i < ordinal; ++i)
            last = record.shortKey(QStringLiteral("k"));
        QCOMPARE(last, key);
        QCOMPARE(record.lastSerial(), ordinal - 1);
    }

    void listKeysKeepSerial()
    {
        KwRecord record(QStringLiteral("X"));
        QString p, q, item;
        record.exchangeString(QStringLiteral("p"), &p, KwRecord::WriteCompact);
        record.exchangeString(QStringLiteral("~0"), &item, KwRecord::WriteCompact);
        record.exchangeString(QStringLiteral("q"), &q, KwRecord::WriteCompact);
        // A key that starts with a tilde stands for itself and takes no serial, so q gets B
        // although it is the third entry stored.
        QCOMPARE(record.entries().value(QStringLiteral("p")).shortKey(), QStringLiteral("A"));
        QCOMPARE(record.entries().value(QStringLiteral("~0")).shortKey(), QStringLiteral("~0"));
        QCOMPARE(record.entries().value(QStringLiteral("q")).shortKey(), QStringLiteral("B"));
        // Storing a key again hands out a fresh short key.
        record.exchangeString(QStringLiteral("p"), &p, KwRecord::WriteCompact);
        QCOMPARE(record.entries().value(QStringLiteral("p")).shortKey(), QStringLiteral("C"));
    }

    void writeForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("verbose") << "X" << true << 0 << "<|X=<|a=1|>\n<|b=2|>\n|>";
        // b was stored first and has the short key A; entries still go by long key.
        QTest::newRow("compact") << "X" << true << 1 << "<|Rec=<|B=1|><|A=2|>|>";
        // The record holds a and b in these two rows as well, but registering and reading are not
        // writing modes, so only the empty frame comes out.
        QTest::newRow("register writes only the frame") << "X" << true << 4 << "<|X=|>";
        QTest::newRow("read writes only the frame") << "X" << true << 3 << "<|X=|>";
        QTest::newRow("empty record") << "X" << false << 0 << "<|X=|>";
        // An empty name is replaced by ERROR in the verbose frame. The compact frame is named Rec
        // in any case, so the next row is not affected.
        QTest::newRow("empty name") << "" << false << 0 << "<|ERROR=|>";
        QTest::newRow("empty name compact") << "" << true << 1 << "<|Rec=<|B=1|><|A=2|>|>";
    }
    void writeForms()
    {
        QFETCH(QString, name);
        QFETCH(bool, filled);
        QFETCH(int, mode);
        QFETCH(QString, text);
        KwRecord record(name);
        if (filled) {
            record.store(QStringLiteral("b"), QStringLiteral("2"));
            record.store(QStringLiteral("a"), QStringLiteral("1"));
        }
        QCOMPARE(record.write(mode), text);
    }

    void splitItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("items");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("two items") << "<|a=1|><|b=2|>" << "a=1;b=2";
        QTest::newRow("loose text between") << "<|a=1|>junk<|b=2|>" << "a=1;b=2;ut1=junk";
        QTest::newRow("loose text first and last") << "x<|a=1|>y" << "a=1;ut0=x;ut2=y";
        QTest::newRow("unterminated") << "<|a=1" << "ut0=<|a=1";
        QTest::newRow("unterminated after an item") << "<|a=1|><|b=2" << "a=1;ut1=<|b=2";
        // Two marks open and only one closes, so the text ends at depth 1 and is kept whole as
        // loose text, although it ends in a closing mark.
        QTest::newRow("unterminated ending in a close mark") << "<|a=<|b|>" << "ut0=<|a=<|b|>";
        QTest::newRow("no equals sign") << "<|a|>" << "Error=Error";
        // The bar serves both marks, so this is a complete item without an equals sign, not an
        // unterminated one.
        QTest::newRow("open-close overlap") << "<|>" << "Error=Error";
        QTest::newRow("nested record")
            << "<|sub=<|Rec=<|A=1|>|>|>" << "sub=<|Rec=<|A=1|>|>";
        QTest::newRow("first equals sign splits") << "<|a=b=c|>" << "a=b=c";
        QTest::newRow("empty key and value") << "<|=|>" << "=";
        QTest::newRow("later duplicate wins") << "<|a=1|><|a=2|>" << "a=2";
        QTest::newRow("line feed dropped, carriage return kept")
            << "<|a=x\ny\r|>\n<|b=2|>" << "a=xy\r;b=2";
        QTest::newRow("line feeds inside the marks")
            << "\n<\n|a=1|\n>\n\n<|b\n=2|>\n" << "a=1;b=2";
        QTest::newRow("line feeds only") << "\n\n" << "";
        QTest::newRow("close mark alone") << "|>" << "ut0=|>";
        QTest::newRow("lone open mark at end") << "<|a=1|><" << "a=1;ut1=<";
    }
    void splitItems()
    {
        QFETCH(QString, text);
        QFETCH(QString, items);
        QCOMPARE(dump(KwRecord::splitItems(text)), items);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("values");
        // The record below registers "a" (short key A), "x" (B) and "b" (C).
        QTest::newRow("wrapped in the record's name") << "<|X=<|a=1|><|b=2|>|>" << "a=1;b=2;x=";
        QTest::newRow("wrapped as Rec") << "<|Rec=<|A=1|><|C=2|>|>" << "a=1;b=2;x=";
        QTest::newRow("name then Rec") << "<|X=<|Rec=<|A=5|>|>|>" << "a=5;b=;x=";
        QTest::newRow("no wrapper") << "<|a=1|><|b=2|>" << "a=1;b=2;x=";
        QTest::newRow("other name is not unwrapped")
            << "<|Y=<|a=1|>|>" << "Y=<|a=1|>;a=;b=;x=";
        // A long key is accepted inside Rec too. With x registered second its short key is B, but
        // the item named x is matched by its long key.
        QTest::newRow("long key before short key") << "<|Rec=<|x=7|>|>" << "a=;b=;x=7";
        // The two wrappers fall under one key and the later replaces the earlier, which leaves a
        // single entry that can then be unwrapped.
        QTest::newRow("repeated wrapper, the later wins")
            << "<|X=<|a=1|>|><|X=<|a=5|>|>" << "a=5;b=;x=";
        QTest::newRow("unknown keys added") << "<|X=<|a=1|>junk<|b=2|>|>" << "a=1;b=2;ut1=junk;x=";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, values);
        KwRecord record(QStringLiteral("X"));
        QString empty;
        // Registering in this order fixes the short keys the rows use. A registered key that the
        // text lacks stays in the record with an empty value, which is why b= and x= appear in the
        // expected strings.
        record.exchangeString(QStringLiteral("a"), &empty, KwRecord::RegisterKeys);
        record.exchangeString(QStringLiteral("x"), &empty, KwRecord::RegisterKeys);
        record.exchangeString(QStringLiteral("b"), &empty, KwRecord::RegisterKeys);
        record.parse(text, true);
        QCOMPARE(dumpValues(record), values);
    }

    void longKeyWinsOverShortKey()
    {
        // "q" gets the short key A, the long key "A" the short key B: in compact text the
        // item "A" sets the long key "A", and "B" (no long key) sets it through its short key.
        KwRecord record(QStringLiteral("X"));
        QString empty;
        record.exchangeString(QStringLiteral("q"), &empty, KwRecord::RegisterKeys);
        record.exchangeString(QStringLiteral("A"), &empty, KwRecord::RegisterKeys);
        record.parse(QStringLiteral("<|Rec=<|A=7|>|>"), true);
        QCOMPARE(dumpValues(record), QStringLiteral("A=7;q="));
        record.parse(QStringLiteral("<|Rec=<|B=8|>|>"), true);
        QCOMPARE(dumpValues(record), QStringLiteral("A=8;q="));
    }

    void parseWithoutNewKeys()
    {
        KwRecord record(QStringLiteral("X"));
        QString a;
        record.exchangeString(QStringLiteral("a"), &a, KwRecord::RegisterKeys);
        // With false as second argument, keys that were not registered are dropped: z does not
        // become an entry.
        record.parse(QStringLiteral("<|a=1|><|z=2|>"), false);
        QCOMPARE(dumpValues(record), QStringLiteral("a=1"));
    }

    void verboseTextOfEveryType()
    {
        AllTypes a = AllTypes::sample();
        const QString font = a.fontValue.toString();
        // Items come in the order of the long keys, and a line feed follows each one, the last
        // included, but none stands before the first. Only the font is filled in from outside, as
        // its text is whatever QFont::toString() gives. The brush starts with its style, 5 for
        // Dense4Pattern, followed by red, green, blue and alpha.
        const QString expected = QStringLiteral(
            "<|AllTypes=<|m_Bool=T|>\n"
            "<|m_Brush=5,0,0,255,200|>\n"
            "<|m_Char=-5|>\n"
            "<|m_Color=255, 0, 0, 128|>\n"
            "<|m_Double=2.5|>\n"
            "<|m_Font=%1|>\n"
            "<|m_Int=123456|>\n"
            "<|m_Pen=0.5pt,2,255,0,0,128|>\n"
            "<|m_Point=12, -34|>\n"
            "<|m_PointF=1.5, -2.75|>\n"
            "<|m_Rect=1,2,30,40|>\n"
            "<|m_Short=-30000|>\n"
            "<|m_String=Hello, world = x\r|>\n"
            "<|m_UChar=200|>\n"
            "<|m_UInt=4000000000|>\n"
            "<|m_Vector=1.5,2|>\n"
            "<|m_Vector3D=1,-2.5,3|>\n"
            "|>").arg(font);
        QCOMPARE(a.toRecordText(KwRecord::WriteVerbose), expected);
        // Short keys follow the order the accessors store in, entries the long keys.
        const QString compact = a.toRecordText(KwRecord::WriteCompact);
        QVERIFY2(compact.startsWith(QStringLiteral("<|Rec=<|H=T|><|J=5,0,0,255,200|><|A=-5|>")),
                 qPrintable(compact));
        QVERIFY(!compact.contains(QLatin1Char('\n')));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("verbose") << 0;
        QTest::newRow("compact") << 1;
    }
    void roundTrip()
    {
        QFETCH(int, mode);
        AllTypes written = AllTypes::sample();
        const QString text = written.toRecordText(mode);

        AllTypes read;
        read.fromRecordText(text);
        // A real point comes back with whole coordinates.
        written.pointFValue = QPointF(1, -2);
        compareAll(read, written);
        // Writing what was read gives the same text, except for the real point.
        AllTypes again = AllTypes::sample();
        // The text of read holds the point already cut to 1, -2, so the second sample needs the
        // same change or the texts would differ at m_PointF.
        again.pointFValue = QPointF(1, -2);
        QCOMPARE(read.toRecordText(mode), again.toRecordText(mode));
    }

    void nestedObjects_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        // The child is written under its member key with its class name as an inner wrapper, while
        // a list item carries its list key in both places. The tilde sorts behind the letters, so
        // list items follow scale.
        QTest::newRow("verbose")
            << 0
            << "<|Holder=<|child=<|Item=<|label=c|>\n<|n=3|>\n|>|>\n"
               "<|items.size=2|>\n<|scale=0.5|>\n"
               "<|~0=<|~0=<|label=|>\n<|n=1|>\n|>|>\n"
               "<|~1=<|~1=<|label=two|>\n<|n=2|>\n|>|>\n|>";
        // Every nested compact record is named Rec and numbers its own keys from A.
        QTest::newRow("compact")
            << 1
            << "<|Rec=<|B=<|Rec=<|B=c|><|A=3|>|>|><|C=2|><|A=0.5|>"
               "<|~0=<|Rec=<|B=|><|A=1|>|>|><|~1=<|Rec=<|B=two|><|A=2|>|>|>|>";
    }
    void nestedObjects()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        Holder h;
        h.scale = 0.5;
        h.child.n = 3;
        h.child.label = QStringLiteral("c");
        h.add(1);
        h.add(2, QStringLiteral("two"));
        QCOMPARE(h.toRecordText(mode), text);

        Holder read;
        read.add(99); // the list is emptied and made anew from the text
        read.add(98);
        read.add(97);
        read.fromRecordText(text);
        QCOMPARE(read.scale, 0.5);
        QCOMPARE(read.child.n, 3);
        QCOMPARE(read.child.label, QStringLiteral("c"));
        QCOMPARE(int(read.items.size()), 2);
        QCOMPARE(read.items[0]->n, 1);
        QCOMPARE(read.items[1]->n, 2);
        QCOMPARE(read.items[1]->label, QStringLiteral("two"));
        // Reading through the list gives an item its list key as class name, in place of the Item
        // set by its constructor.
        QCOMPARE(read.items[1]->className(), QStringLiteral("~1"));
    }

    // Texts that would break the item structure or lose a character come back whole, in
    // the nested labels too, and in both forms; the marks never stand plain in the text.
    void hostileTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("label");
        // Written plain, the mark inside the label would end the item early and leave 2 behind as
        // loose text.
        QTest::newRow("closing mark") << QStringLiteral("|x|>2");
        QTest::newRow("opening mark") << QStringLiteral("y<|x|");
        QTest::newRow("unclosed mark") << QStringLiteral("x<|y");
        // The item's own closing mark would follow directly and make a<|>, where the bar opens one
        // level and closes it again, so the item itself would stay unclosed.
        QTest::newRow("ends in <") << QStringLiteral("a<");
        // Line feeds are dropped when text is split, which would join the two halves into an
        // opening mark.
        QTest::newRow("marks split by a line feed") << QStringLiteral("a<\n|b");
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("line feeds") << QStringLiteral("\nline\n");
        // A text's own line feed after matched marks is no layout of a nested record.
        QTest::newRow("line feed after matched marks") << QStringLiteral("<|x|>\ny");
        QTest::newRow("line feed ending matched marks") << QStringLiteral("y<|x|>\n");
        QTest::newRow("line feed between matched items") << QStringLiteral("<|a|>\n<|b|>");
        QTest::newRow("line feed in a record without key") << QStringLiteral("<|a<|x|>\n<|z|>|>");
        QTest::newRow("line feed in a plain value of a record")
            << QStringLiteral("<|R=<|k=<|x|>\ny|>\n|>");
        QTest::newRow("store code") << QStringLiteral("\u00a4\u00c5");
        QTest::newRow("lone surrogate") << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
        QTest::newRow("escape mark first") << QStringLiteral("\u0001l");
        QTest::newRow("escape mark only") << QStringLiteral("\u0001");
    }
    void hostileTextsRoundTrip()
    {
        QFETCH(QString, label);
        for (int mode : {0, 1}) {
            Holder h;
            // The same label goes into the child and into a list item, so it has to survive both
            // ways of nesting.
            h.child.label = label;
            h.add(1, label);
            const QString text = h.toRecordText(mode);
            // Verbose text is wrapped in the class name and compact text in Rec, so one of the two
            // names has to fit.
            QVERIFY(KwRecord::isWellFormed(text, QStringLiteral("Holder"))
                    || KwRecord::isWellFormed(text, QStringLiteral("Rec")));
            QVERIFY(!text.contains(QChar(0)));
            Holder read;
            read.fromRecordText(text);
            QCOMPARE(read.child.label, label);
            QCOMPARE(int(read.items.size()), 1);
            QCOMPARE(read.items[0]->label, label);
            QCOMPARE(read.items[0]->n, 1);
            // Through the graphics store's substitution as well.
            QString stored = text;
            // The substitution must be lossless on the complete record text: expanding what was
            // compressed has to give back each character, escapes included.
            const KwRecordTextSubstitutions table = recordTextSubstitutions();
            compressRecordText(table, stored);
            expandRecordText(table, stored);
            QCOMPARE(stored, text);
        }
    }

    // Values the reader always gave back as they stand are written as before, so files
    // keep their bytes; an escaped value nested again is not escaped a second time.
    void plainValuesKeepTheirText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("words") << QStringLiteral("y=x^2 and |x|");
        QTest::newRow("matched marks") << QStringLiteral("a<|b|>c");
        // This opens and closes itself with the shared bar, so the depth behind it is what it was
        // before and the value needs no escape.
        QTest::newRow("<|>") << QStringLiteral("<|>");
        // Followed by the closing mark this becomes x||>, which holds no opening mark and closes
        // where it should.
        QTest::newRow("ends in |") << QStringLiteral("x|");
        QTest::newRow("nested record") << QStringLiteral("<|Rec=<|A=1|><|B=\u0001g|>|>");
        QTest::newRow("nested verbose records")
            << QStringLiteral("<|R=<|a=<|S=<|b=1|>\n<|c=<|>|>\n|>|>\n<|d=2|>\n|>");
        // The mark has a special meaning only as the first character of a stored value; further in
        // it is ordinary text and must not be touched on reading.
        QTest::newRow("escape mark inside") << QStringLiteral("a\u0001l");
    }
    void plainValuesKeepTheirText()
    {
        QFETCH(QString, value);
        // Both directions have to leave these values alone: storing adds no escape, and reading
        // does not take plain text for an escaped one.
        QCOMPARE(KwRecord::storedValue(value, KwRecord::WriteCompact), value);
        QCOMPARE(KwRecord::valueFromStored(value), value);
        // A nested verbose record keeps the line feeds after its items.
        const QString verbose = QStringLiteral("<|Item=<|label=") + value + QStringLiteral("|>\n|>");
        // The surrounding record is checked only where the verbose form keeps the value itself
        // unchanged, since a changed value would alter the outer text for a reason of its own.
        if (KwRecord::storedValue(value, KwRecord::WriteVerbose) == value)
            QCOMPARE(KwRecord::storedValue(verbose, KwRecord::WriteVerbose), verbose);
    }

    // A nested record is stored as store() would store its text, whatever its names and
    // values: random records of marks, line feeds, NULs, store codes, surrogates and
    // parsed text, nested three deep, in both forms.
    void nestedRecordsStoreAsTheirText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("verbose") << int(KwRecord::WriteVerbose);
        QTest::newRow("compact") << int(KwRecord::WriteCompact);
    }
    void nestedRecordsStoreAsTheirText()
    {
        QFETCH(int, mode);
        // The names are as awkward as the values: they hold marks, equals signs, line feeds, a NUL
        // and a lone surrogate, and one is empty. Names become keys and frame names, so they can
        // upset the item structure just as a value can.
        const QStringList names = {
            QStringLiteral("Item"), QStringLiteral("m_Figures"), QStringLiteral("~3"),
            QString(), QStringLiteral("a<b"), QStringLiteral("k|"), QStringLiteral(">k"),
            QStringLiteral("x=y"), QStringLiteral("a\nb"), QStringLiteral("\u00a4c"),
            QStringLiteral("\u0001"), QStringLiteral("n") + QChar(0),
            QStringLiteral("s") + QChar(0xD800), QStringLiteral("\U0001D465")};
        const QStringList values = {
            QString(), QStringLiteral("12.5"), QStringLiteral("|x|>2"), QStringLiteral("y<|x|"),
            QStringLiteral("a<"), QStringLiteral("a<\n|b"), QStringLiteral("\nline\n"),
            QStringLiteral("<|x|>\ny"), QStringLiteral("a<|b|>c"), QStringLiteral("<|>"),
            QStringLiteral("x|"), QStringLiteral("\u00a4\u00c5"), QStringLiteral("\u0001l"),
            QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
            QStringLiteral("x") + QChar(0xDC00), QStringLiteral("\U0001D465"),
            QStringLiteral("<|R=<|k=<|x|>\ny|>\n|>")};
        // The seed is fixed so that a failing round turns up again when the test is repeated.
        QRandomGenerator random(4021);
        const auto pick = [&random](const QStringList &list) {
            return list.at(random.bounded(list.size()));
        };
        // Fills record with random entries and nested records; checks every nesting.
        std::function<void(KwRecord &, int)> fill = [&](KwRecord &record, int depth) {
            // A record gets none to four entries. Numbers are added to only some of the keys, so a
            // key can come up twice and the later entry then takes the place of the earlier.
            const int entries = random.bounded(5);
            for (int i = 0; i < entries; ++i) {
                const QString key = pick(names) + (random.bounded(2) ? QString::number(i) : QString());
                // The outer record is filled at depth 0, so nesting goes down to depth 3, where
                // only plain values are stored and the recursion ends. Above that, about one entry
                // in three is a nested record.
                if (depth < 3 && random.bounded(3) == 0) {
                    KwRecord nested(pick(names));
                    // One nested record in four first parses arbitrary text. With new keys allowed
                    // this brings in entries for loose text and for items without an equals sign,
                    // which store() alone would rarely produce.
                    if (random.bounded(4) == 0)
                        nested.parse(pick(values) + pick(values), true);
                    fill(nested, depth + 1);
                    // The nested record has to be filled completely before it is stored, because
                    // the stored value is compared with the text it writes afterwards. Storing the
                    // record directly must equal storing that text, and reading the stored value
                    // must give the text back.
                    record.storeRecord(key, nested, mode);
                    const QString text = nested.write(mode);
                    QCOMPARE(record.value(key), KwRecord::storedValue(text, mode));
                    QCOMPARE(KwRecord::valueFromStored(record.value(key)), text);
                } else {
                    record.store(key, pick(values) + pick(values), mode);
                }
            }
        };
        for (int round = 0; round < 300; ++round) {
            KwRecord outer(pick(names));
            fill(outer, 0);
            // Comparisons inside fill leave only that call when they fail, so without this check
            // the remaining rounds would run on and report again and again.
            if (QTest::currentTestFailed())
                return;
        }
    }

    void absurdListCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // C is the short key of items.size. The text claims 2000000000 items but holds one, ~0
        // with n set to 4, so the count must not be taken as the number of items to make.
        QTest::newRow("huge") << "<|Rec=<|C=2000000000|><|~0=<|Rec=<|A=4|>|>|>|>" << 5;
        QTest::newRow("negative") << "<|Rec=<|C=-3|>|>" << 0;
    }
    void absurdListCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        Holder h;
        h.fromRecordText(text);
        // Never more items than the record holds entries (scale, child, count, ~0 and
        // the unwrapped text's own entries), and the present item is read.
        QVERIFY(int(h.items.size()) <= count);
        if (!h.items.empty())
            QCOMPARE(h.items[0]->n, 4);
    }

    void missingKeysKeepValues()
    {
        AllTypes a;
        a.doubleValue = 1.23456789;
        a.intValue = 77;
        a.colorValue = QColor(); // invalid
        a.pointFValue = QPointF(3.9, -3.9);
        a.stringValue = QStringLiteral("kept");
        // Only m_Bool is in the text, but the other members go through their text form too. That
        // is why the double comes back rounded to 1.234568, the point loses its fractions toward
        // zero and the invalid colour turns into opaque black.
        a.fromRecordText(QStringLiteral("<|AllTypes=<|m_Bool=T|>|>"));
        QCOMPARE(a.boolValue, true);
        QCOMPARE(a.doubleValue, 1.234568);
        QCOMPARE(a.intValue, 77);
        QCOMPARE(a.colorValue, QColor(0, 0, 0, 255));
        QCOMPARE(a.pointFValue, QPointF(3, -3));
        QCOMPARE(a.stringValue, QStringLiteral("kept"));
    }

    void integerEntries_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        // The members start at 7 (and 7u); these texts hold no number and leave them.
        QTest::newRow("int empty") << "m_Int" << "" << qint64(7);
        QTest::newRow("int letters") << "m_Int" << "abc" << qint64(7);
        QTest::newRow("int trailing junk") << "m_Int" << "12abc" << qint64(7);
        QTest::newRow("int not a number") << "m_Int" << "0/0" << qint64(7);
        QTest::newRow("int the empty marker") << "m_Int" << "1000000000001.2" << qint64(7);
        QTest::newRow("char empty") << "m_Char" << "" << qint64(7);
        QTest::newRow("uchar empty") << "m_UChar" << "" << qint64(7);
        QTest::newRow("short letters") << "m_Short" << "x" << qint64(7);
        QTest::newRow("uint empty") << "m_UInt" << "" << qint64(7);
        // Readable values: truncated toward zero, clamped to the member's range.
        QTest::newRow("int truncated") << "m_Int" << "-7.9" << qint64(-7);
        // The entry is worked out before it is cut: 9/2 is 4.5 and gives 4. A comma counts as a
        // decimal mark, so 3,7 in the next row gives 3.
        QTest::newRow("int fraction") << "m_Int" << "9/2" << qint64(4);
        QTest::newRow("int comma decimal") << "m_Int" << "3,7" << qint64(3);
        QTest::newRow("int above range") << "m_Int" << "99999999999" << qint64(2147483647);
        // The lowest int is written as a difference because 2147483648 does not fit an int
        // literal.
        QTest::newRow("int below range") << "m_Int" << "-99999999999" << qint64(-2147483647 - 1);
        // Division by zero gives infinity, which counts as a readable value and is clamped, while
        // 0/0 above is no number and leaves the member alone.
        QTest::newRow("int infinite") << "m_Int" << "1/0" << qint64(2147483647);
        QTest::newRow("char above range") << "m_Char" << "300" << qint64(127);
        QTest::newRow("char below range") << "m_Char" << "-300" << qint64(-128);
        QTest::newRow("uchar negative") << "m_UChar" << "-5" << qint64(0);
        QTest::newRow("uchar above range") << "m_UChar" << "256" << qint64(255);
        QTest::newRow("short above range") << "m_Short" << "40000" << qint64(32767);
        QTest::newRow("uint negative") << "m_UInt" << "-1" << qint64(0);
        QTest::newRow("uint top") << "m_UInt" << "4294967295" << qint64(4294967295LL);
        QTest::newRow("uint above range") << "m_UInt" << "5000000000" << qint64(4294967295LL);
    }
    void integerEntries()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        AllTypes a;
        a.charValue = 7;
        a.ucharValue = 7;
        a.shortValue = 7;
        a.intValue = 7;
        a.uintValue = 7;
        // Passing both arguments in one call keeps a percent sign in the first from being taken as
        // a place for the second.
        a.fromRecordText(QStringLiteral("<|%1=%2|>").arg(key, text));
        // All five values are widened to qint64, which holds the full range of quint32 as well as
        // negative numbers, so one map can carry them.
        const QMap<QString, qint64> got{{QStringLiteral("m_Char"), a.charValue},
                                        {QStringLiteral("m_UChar"), a.ucharValue},
                                        {QStringLiteral("m_Short"), a.shortValue},
                                        {QStringLiteral("m_Int"), a.intValue},
                                        {QStringLiteral("m_UInt"), a.uintValue}};
        QCOMPARE(got.value(key), expected);
        // The other four members still have to be 7, which shows that the entry reached only the
        // member it names.
        for (auto it = got.cbegin(); it != got.cend(); ++it) {
            if (it.key() != key)
                QCOMPARE(it.value(), qint64(7));
        }
    }

    void malformedValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("double unreadable") << "<|m_Double=abc|>";
        QTest::newRow("double nan") << "<|m_Double=nan|>";
        QTest::newRow("double minus infinity") << "<|m_Double=-inf|>";
        QTest::newRow("bool spelt out") << "<|m_Bool=true|>";
        QTest::newRow("bool lower case") << "<|m_Bool=t|>";
        QTest::newRow("colour three parts") << "<|m_Color=1, 2, 3|>";
        // Each channel is treated on its own: 300 is cut to 255, -4 is raised to 0 and the
        // unreadable x counts as 0, which gives 255, 0, 0, 255.
        QTest::newRow("colour channels out of range") << "<|m_Color=300, -4, x, 255|>";
        QTest::newRow("brush four parts") << "<|m_Brush=1,2,3,4|>";
        QTest::newRow("brush gradient style") << "<|m_Brush=15,0,0,0,255|>";
        QTest::newRow("brush unreadable style") << "<|m_Brush=x,0,0,0,255|>";
        QTest::newRow("pen five parts") << "<|m_Pen=1pt,1,0,0,0|>";
        QTest::newRow("font empty") << "<|m_Font=|>";
        QTest::newRow("font junk") << "<|m_Font=,,,,,,,,,,,,,,,,,,,,,|>";
        QTest::newRow("point one part") << "<|m_Point=5|>";
        QTest::newRow("point unreadable parts") << "<|m_Point=a, b|>";
        QTest::newRow("pointF three parts") << "<|m_PointF=1, 2, 3|>";
        QTest::newRow("rect three parts") << "<|m_Rect=1,2,3|>";
        QTest::newRow("vector three parts") << "<|m_Vector=1,2,3|>";
        QTest::newRow("vector3D two parts") << "<|m_Vector3D=1,2|>";
    }
    void malformedValues()
    {
        QFETCH(QString, text);
        // The object starts from the sample and not from defaults, so a member that was reset can
        // be told from one that was kept.
        AllTypes a = AllTypes::sample();
        a.fromRecordText(text);
        AllTypes want = AllTypes::sample();
        // The point loses its fractions in every row, whether or not the text mentions it, as
        // members missing from the text make the trip too.
        want.pointFValue = QPointF(1, -2);
        // The row names select the expected result, so renaming a row can change what it checks.
        // The prefix "point " ends in a space to keep the pointF row out of that branch.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag.startsWith(QLatin1String("double")))
            want.doubleValue = emptyValue;
        else if (tag.startsWith(QLatin1String("bool")))
            want.boolValue = false;
        else if (tag == QLatin1String("colour three parts"))
            want.colorValue = QColor();
        else if (tag == QLatin1String("colour channels out of range"))
            want.colorValue = QColor(255, 0, 0, 255);
        else if (tag.startsWith(QLatin1String("brush")))
            want.brushValue = QBrush();
        else if (tag.startsWith(QLatin1String("point ")))
            want.pointValue = QPoint(0, 0);
        else if (tag.startsWith(QLatin1String("pointF")))
            want.pointFValue = QPointF(0, 0);
        else if (tag.startsWith(QLatin1String("rect")))
            want.rectValue = QRect();
        // Pens, fonts and vectors that are rejected keep the member's value.
        compareAll(a, want);
    }

    void truncatedText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("verbose") << 0;
        QTest::newRow("compact") << 1;
    }
    void truncatedText()
    {
        QFETCH(int, mode);
        const QString full = AllTypes::sample().toRecordText(mode);
        // Nothing is read from a cut text, but the members still pass through their text form, so
        // the result is compared with an object that made the same trip.
        const AllTypes defaults = defaultsAfterTrip();
        // Every cut leaves the outer record unterminated: nothing is read, nothing breaks.
        for (int cut = 0; cut < full.size(); ++cut) {
            AllTypes a;
            a.fromRecordText(full.left(cut));
            compareAll(a, defaults);
            // The cut is not part of the row name, so it is logged here. Returning at once keeps
            // one fault from being reported for each remaining length.
            if (QTest::currentTestFailed()) {
                qWarning("cut at %d", cut);
                return;
            }
        }
    }

    void truncatedWithoutWrapper()
    {
        // Without the outer wrapper the complete items before the cut are read.
        AllTypes a;
        // The last item has no closing mark and counts as loose text, not as an m_String entry, so
        // the member stays empty and does not take ab.
        a.fromRecordText(QStringLiteral("<|m_Int=5|>\n<|m_Double=0.25|>\n<|m_String=ab"));
        QCOMPARE(a.intValue, 5);
        QCOMPARE(a.doubleValue, 0.25);
        QCOMPARE(a.stringValue, QString());
    }

    // Random damage to real record text: the reader must neither crash nor hang, and a
    // value either keeps its written form or takes a value its reader gives.
    void damagedTextNeverCrashes()
    {
        QRandomGenerator random(20261215);
        // A compact record and a verbose one stand side by side, so the damage strikes both forms,
        // and the text has two outer items that neither reader can simply unwrap.
        const QString full = AllTypes::sample().toRecordText(KwRecord::WriteCompact)
            + Holder().toRecordText(KwRecord::WriteVerbose);
        // The pieces are the ones that carry structure: marks, separators, a list key and a huge
        // count under C, the short key of a Holder's list size.
        const QStringList pieces{QStringLiteral("<|"), QStringLiteral("|>"), QStringLiteral("="),
                                 QStringLiteral(","), QStringLiteral("\n"), QStringLiteral("~0"),
                                 QStringLiteral("<|C=999999999|>"), QStringLiteral("x")};
        // Damaged counts and fonts are logged; thousands of those lines would hide the rest.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &) {});
        for (int round = 0; round < 3000; ++round) {
            QString text = full;
            const int edits = 1 + random.bounded(6);
            for (int e = 0; e < edits; ++e) {
                // The position may be the end of the text, which allows appending. Adding 1 also
                // keeps the bound above zero after an earlier edit has emptied the text.
                const int at = random.bounded(text.size() + 1);
                switch (random.bounded(3)) {
                case 0:
                    // Up to seven characters go, which is enough to cut a mark in half or take out
                    // a whole short item.
                    text.remove(at, random.bounded(8));
                    break;
                case 1:
                    text.insert(at, pieces.at(random.bounded(pieces.size())));
                    break;
                default:
                    text.truncate(at);
                    break;
                }
            }
            // Splitting and parsing are held against the plain parser first, so a wrong split
            // shows as differing items and not only as odd member values later.
            QCOMPARE(dump(KwRecord::splitItems(text)), dump(plainSplit(text)));
            KwRecord record(QStringLiteral("AllTypes"));
            record.parse(text, true);
            // No keys are registered, so the record has only what the text brings in, and the
            // plain parser needs no notion of short keys to match it.
            QCOMPARE(dumpValues(record), dump(plainParse(text, QStringLiteral("AllTypes"))));
            AllTypes a;
            a.fromRecordText(text);
            Holder h;
            h.fromRecordText(text);
            // An inserted count of 999999999 must not produce that many items. The length of the
            // text is a loose upper bound, as an entry takes up several characters.
            QVERIFY(h.items.size() <= size_t(text.size()));
        }
        qInstallMessageHandler(previous);
    }
};

KW_TEST_MAIN(TstRecord)
#include "tst_record.moc"
