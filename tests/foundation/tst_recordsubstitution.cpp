/*
 * Checks how record text is shortened by swapping common substrings for two-character codes, and
 * how it is restored. The tests take the list from recordTextSubstitutions(), whose order decides
 * which substring is replaced first, and pass a string through compressRecordText and
 * expandRecordText, which both change it in place. Text free of the mark 0x00A4 must come back
 * unchanged, while text that already holds a code does not.
 */
#include "foundation/record/kwrecordtextsubstitution.h"
#include "kwtest.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// Builds a code as the table holds it, the mark 0x00A4 followed by c. The mark becomes a QString
// first so that + joins text.
QString code(char16_t c)
{
    return QString(QChar(0x00A4)) + QChar(c);
}

} // namespace

class TstRecordSubstitution : public QObject
{
    Q_OBJECT
private slots:
    void tableInOrderOfUse()
    {
        // Stored graphics were compressed in exactly this order: code, substring length.
        const QVector<QPair<char16_t, int>> expected{
            {0xC0, 239}, {0xCF, 145}, {0xDB, 80}, {0xDD, 66}, {0xDC, 38}, {0xD7, 25},
            {0xDA, 18},  {0xCE, 18},  {0xD6, 15}, {0xC1, 15}, {0xCD, 12}, {0xD8, 12},
            {0xCC, 10},  {0xC9, 8},   {0xC2, 7},  {0xCA, 7},  {0xC7, 6},  {0xCB, 6},
            {0xC8, 6},   {0xD2, 6},   {0xD0, 6},  {0xD1, 5},  {0xC3, 5},  {0xC5, 4},
            {0xC4, 4},   {0xC6, 4},   {0xD5, 3},  {0xD4, 3},  {0xD3, 3},  {0xD9, 1}};
        const KwRecordTextSubstitutions table = recordTextSubstitutions();
        // A failed QCOMPARE leaves the test function, so the loop below cannot index past the end
        // of expected.
        QCOMPARE(table.size(), expected.size());
        for (int i = 0; i < table.size(); ++i) {
            QCOMPARE(table.at(i).code(), code(expected.at(i).first));
            QCOMPARE(table.at(i).substring().size(), expected.at(i).second);
        }
        QCOMPARE(table.at(9).substring(), QStringLiteral("Times New Roman"));
        QCOMPARE(table.at(21).substring(), QStringLiteral(" 255,"));
    }

    void compress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("compressed");
        // 0xC5 stands before 0xC6 in the table, so "|><|" is taken from the last four characters
        // and "|>" is left over. A single scan from the left would take "|>|>" first and leave
        // "<|".
        QTest::newRow("frame marks") << "|>|><|" << "|>" + code(0xC5);
        QTest::newRow("booleans") << "<|A=T|><|B=F|>" << "<|A" + code(0xC7) + "B=F|>";
        QTest::newRow("longest first") << ",0,0,0,0" << code(0xC9);
        QTest::newRow("pen widths") << "0.5pt,1pt" << code(0xD0) + code(0xD4);
        QTest::newRow("case-sensitive") << "arial Arial" << "arial " + code(0xC3);
        // 0xCB covers "<|Rec=", 0xC1 the font name, 0xC5 the "|><|" between the fields, 0xC4 each
        // ",255" and 0xC6 the closing "|>|>". The ",0,0" matches no entry and stays as it is.
        QTest::newRow("compact record")
            << "<|Rec=<|A=Times New Roman|><|B=1,255,0,0,255|>|>"
            << code(0xCB) + "<|A=" + code(0xC1) + code(0xC5) + "B=1" + code(0xC4)
                   + ",0,0" + code(0xC4) + code(0xC6);
    }
    void compress()
    {
        QFETCH(QString, text);
        QFETCH(QString, compressed);
        const KwRecordTextSubstitutions table = recordTextSubstitutions();
        QString t = text;
        compressRecordText(table, t);
        QCOMPARE(t, compressed);
        expandRecordText(table, t);
        QCOMPARE(t, text);
    }

    // Qt's own rich-text writer produces the prologue and paragraph texts the table holds
    // once line feeds are gone, as they are from every record value.
    void richTextShrinks()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("x+1\nb"));
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        // Selects only the last paragraph, "b", so the font is set there and the first paragraph
        // keeps the default.
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontFamily(QStringLiteral("Times New Roman"));
        cursor.mergeCharFormat(format);
        QString html = document.toHtml();
        html.remove(QLatin1Char('\n'));
        QString t = html;
        const KwRecordTextSubstitutions table = recordTextSubstitutions();
        compressRecordText(table, t);
        QVERIFY2(t.startsWith(code(0xC0)), qPrintable(t));
        QVERIFY2(t.contains(code(0xCF)) && t.contains(code(0xDB)) && t.contains(code(0xC1)) && t.contains(code(0xD9)),
                 qPrintable(t));
        QVERIFY(t.size() < html.size() / 2);
        expandRecordText(table, t);
        QCOMPARE(t, html);
    }

    void randomTextRoundTrips()
    {
        // Texts built from pieces of the substrings and their neighbours, so matches
        // overlap and abut; none holds the code mark, so each must come back unchanged.
        const KwRecordTextSubstitutions table = recordTextSubstitutions();
        // Each substring goes in whole and as two halves, so neighbouring pieces can form a match
        // across their border, as "Ar" and "ial" do.
        QStringList pieces;
        for (const KwRecordTextSubstitution &s : table) {
            pieces << s.substring() << s.substring().left(s.substring().size() / 2)
                   << s.substring().mid(s.substring().size() / 2);
        }
        pieces << QStringLiteral("<|") << QStringLiteral("|>") << QStringLiteral("=")
               << QStringLiteral("\u00C5") << QStringLiteral("\u00A5");
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(42);
        for (int round = 0; round < 2000; ++round) {
            QString text;
            // Yields 0 to 11 pieces, so empty text is tried too.
            const int count = random.bounded(12);
            for (int i = 0; i < count; ++i)
                text += pieces.at(random.bounded(pieces.size()));
            QString t = text;
            compressRecordText(table, t);
            QVERIFY(!t.contains(QStringLiteral("Arial")));
            expandRecordText(table, t);
            QCOMPARE(t, text);
        }
    }

    // Expansion gives what replacing each code in the table's order gives, for texts of
    // codes, lone and doubled marks, code characters alone and the substrings around
    // them; and so for a table whose substrings hold codes.
    void expansionReplacesCodesInTurn()
    {
        const KwRecordTextSubstitutions table = recordTextSubstitutions();
        KwRecordTextSubstitutions nesting = table;
        // Entry 1 now expands to a code that comes later in the table, so replacing in turn must
        // expand it again: 0xCF becomes "Arialx".
        nesting[1].setSubstring(code(0xC3) + QStringLiteral("x"));
        // 0xBF and 0xDE lie just outside the table's codes, 0xC0 to 0xDD, and must stay as they
        // are. After a doubled mark, the second mark can still start a code: with 0x00C5 next, one
        // mark remains, followed by "|><|".
        QStringList pieces = {QString(QChar(0x00A4)), code(0xA4), QStringLiteral("\u00C5"),
                              QStringLiteral("\u00DE"), code(0xDE), code(0xBF), QStringLiteral("a")};
        for (const KwRecordTextSubstitution &s : table)
            pieces << s.code() << s.substring().left(3);
        QRandomGenerator random(7);
        for (const KwRecordTextSubstitutions &used : {table, nesting}) {
            for (int round = 0; round < 2000; ++round) {
                QString text;
                const int count = random.bounded(10);
                for (int i = 0; i < count; ++i)
                    text += pieces.at(random.bounded(pieces.size()));
                QString inTurn = text;
                for (const KwRecordTextSubstitution &s : used)
                    inTurn.replace(s.code(), s.substring());
                QString t = text;
                expandRecordText(used, t);
                QCOMPARE(t, inTurn);
            }
        }
    }

    void textWithCodesChangesOnExpansion()
    {
        // Expansion cannot tell a code that was in the text from one put there by compression, so
        // the round trip holds only for text without codes.
        QString t = QStringLiteral("price 5") + code(0xC3);
        expandRecordText(recordTextSubstitutions(), t);
        QCOMPARE(t, QStringLiteral("price 5Arial"));
    }
};

KW_TEST_MAIN(TstRecordSubstitution)
#include "tst_recordsubstitution.moc"
