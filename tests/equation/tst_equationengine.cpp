#include "kwtest.h"
#include "tst_corpus_equations.h"
#include "tst_equationengine_dump.h"

#include "equation/engine/kwequationengine.h"
#include "equation/engine/kwetableset.h"
#include "equation/parse/kwereplacementtable.h"
#include "equation/tokens/kwegaprow.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

using KwETreeDump::row;

class TstEquationEngine : public QObject
{
    Q_OBJECT

private slots:
    void trees_data();
    void trees();
    void unchangedTextDoesNotReparse();
    void emptyTextAfterText();
    void reusedEngineMatchesFreshOne();
    void badInputEndsWithTree_data();
    void badInputEndsWithTree();
    void randomInputEndsWithTree();
    void replacementTableHoldsAtMost199();
    void replacementListForms();
    void replacementOrderAndSubstitution();
    void replacementFoundFirst_data();
    void replacementFoundFirst();
    void macroListBeyondCapacity();
    void minimalSetTables();
    void rebuiltTablesFollowTheirLists();
    void tablesSharedAcrossEngines();
    void tablesFilledFromOutsideGiveWay();
    void sharedCharacterTextsStayAsTheyAre();
    void tokenListOutOfRange();
    void lentRowStorageGoesBackAtReset();
    void longRowsKeepTheirTokens();
    void lentRowsPastTheFirstChunkStayApart();
    void staleLentRowLetsGoUnread();
    void rowsMatchAPlainVector_data();
    void rowsMatchAPlainVector();
    void gapRowSpanGoesAsItsTokensOneByOne_data();
    void gapRowSpanGoesAsItsTokensOneByOne();
    void lexerCutsEachOccurrence();
    void secondTextOfTableTokens();
    void tablesCutInTurn_data();
    void tablesCutInTurn();
    void rareStateGoesWhenRecycled_data();
    void rareStateGoesWhenRecycled();
    void scriptAndFractionLevels();
    void levelsAreWhatTheWalksGive_data();
    void levelsAreWhatTheWalksGive();
    void lowerCaseVectors_data();
    void lowerCaseVectors();
    void relationPosition_data();
    void relationPosition();
    void runTextPieces();
    void runTextFollowsWhatChanged_data();
    void runTextFollowsWhatChanged();
    void passesKeepTheirOrder_data();
    void passesKeepTheirOrder();
    void tablesLeftOutCutNothing();
};

void TstEquationEngine::trees_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");

    // Relations and symbols from the tables: leftmost match first, then the longest key.
    QTest::newRow("relation >=") << 0 << "x>=2" << QString::fromUtf8("LETTERS\"x\" RELATION\"≥\" NUMBER\"2\"");
    QTest::newRow("relation =>") << 0 << "x=>y" << QString::fromUtf8("LETTERS\"x\" RELATION\"⇒\" LETTERS\"y\"");
    QTest::newRow("relation <=> beats <=") << 0 << "x<=>y" << QString::fromUtf8("LETTERS\"x\" RELATION\"⇔\" LETTERS\"y\"");
    QTest::newRow("greek pie") << 0 << "pie" << QString::fromUtf8("GREEK\"π\" LETTERS\"e\"");
    QTest::newRow("ring o in total") << 0 << "total"
        << QString::fromUtf8("LETTERS\"t\" SYMBOL2\"∘\" GREEK\"τ\" LETTERS\"l\"");
    QTest::newRow("hash closes") << 0 << "x#" << "LETTERS\"x\" CLOSE\"#\"";
    QTest::newRow("tick mark") << 0 << "ck" << QString::fromUtf8("MARK\"✓\"");
    QTest::newRow("hard space and ratio") << 0 << "x!!y :b"
        << "LETTERS\"x\" HARDSPACE\"!!\" LETTERS\"y\" RATIO\" :\" LETTERS\"b\"";

    // Functions take the nearest operand, or their bracket.
    QTest::newRow("function sinx") << 0 << "sinx" << "GROUP\",\"[FUNCTION\"sin\" GROUP\",\"[LETTERS\"x\"]]";
    QTest::newRow("function bracket") << 0 << "sin(x)" << "GROUP\",\"[FUNCTION\"sin\" GROUP\"(,)\"[LETTERS\"x\"]]";
    QTest::newRow("function power") << 0 << "sin^2 x"
        << "GROUP\",\"[FUNCTION\"sin\" POWER[GROUP\",\"[NUMBER\"2\"]] SPACE\" \" GROUP\",\"[LETTERS\"x\"]]";
    QTest::newRow("log base") << 0 << "log2 8"
        << "GROUP\",\"[FUNCTION\"log\" SUBSCRIPT[GROUP\",\"[NUMBER\"2\"]] SPACE\" \" GROUP\",\"[NUMBER\"8\"]]";
    QTest::newRow("inverse function") << 0 << "sin-1x"
        << "GROUP\",\"[INVFUNCTION\"sin-1\" GROUP\",\"[LETTERS\"x\"]]";

    // Powers and subscripts.
    QTest::newRow("power") << 0 << "x^2" << "LETTERS\"x\" POWER[GROUP\",\"[NUMBER\"2\"]]";
    QTest::newRow("implicit power") << 0 << "x2" << "LETTERS\"x\" POWER[GROUP\",\"[NUMBER\"2\"]]";
    QTest::newRow("unit squared") << 0 << "cm2" << "UNIT\"cm\" POWER[GROUP\",\"[NUMBER\"2\"]]";
    QTest::newRow("power run") << 0 << "x^2y" << "LETTERS\"x\" POWER[GROUP\",\"[NUMBER\"2\" LETTERS\"y\"]]";
    QTest::newRow("power of power") << 0 << "x^2^3"
        << "LETTERS\"x\" POWER[GROUP\",\"[NUMBER\"2\" POWER[GROUP\",\"[NUMBER\"3\"]]]]";
    QTest::newRow("power hides brackets") << 0 << "x^(a+b)"
        << "LETTERS\"x\" POWER[GROUP\",\"[LETTERS\"a\" PLUS\"+\" LETTERS\"b\"]]";
    QTest::newRow("powered group") << 0 << "(a+b)2"
        << "GROUP\",\"[GROUP\"(,)\"[LETTERS\"a\" PLUS\"+\" LETTERS\"b\"]] POWER[GROUP\",\"[NUMBER\"2\"]]";
    QTest::newRow("subscript") << 0 << "x\\1" << "LETTERS\"x\" SUBSCRIPT[GROUP\",\"[NUMBER\"1\"]]";
    QTest::newRow("shortcut xx") << 0 << "xx" << "LETTERS\"x\" POWER[GROUP\",\"[NUMBER\"2\"]]";

    // Roots and fractions.
    QTest::newRow("square root") << 0 << "sqrt(x+1)"
        << "GROUP\",\"[SQRT\"sqrt\"[GROUP\",\"[LETTERS\"x\" PLUS\"+\" NUMBER\"1\"]]]";
    QTest::newRow("root with index") << 0 << "3root8"
        << "GROUP\",\"[ROOT\"root\"[GROUP\",\"[NUMBER\"8\"]][GROUP\",\"[NUMBER\"3\"]]]";
    QTest::newRow("bracketed index") << 0 << "(3)root(x)"
        << "GROUP\",\"[ROOT\"root\"[GROUP\",\"[LETTERS\"x\"]][GROUP\",\"[NUMBER\"3\"]]]";
    QTest::newRow("fraction") << 0 << "a/b"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[LETTERS\"a\"]][GROUP\",\"[LETTERS\"b\"]]]";
    QTest::newRow("fraction of brackets") << 0 << "(x+1)/(x-1)"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[LETTERS\"x\" PLUS\"+\" NUMBER\"1\"]]"
           "[GROUP\",\"[LETTERS\"x\" MINUS\"-\" NUMBER\"1\"]]]";
    QTest::newRow("fraction runs") << 0 << "2x/3y"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"2\" LETTERS\"x\"]][GROUP\",\"[NUMBER\"3\" LETTERS\"y\"]]]";
    // A power binds tighter than "/"; a "/" inside a bracketed operand is built too.
    QTest::newRow("fraction of fractions") << 0 << "(1/2)/(3/4)"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"1\"]]"
           "[GROUP\",\"[NUMBER\"2\"]]]]][GROUP\",\"[GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"3\"]]"
           "[GROUP\",\"[NUMBER\"4\"]]]]]]";
    QTest::newRow("power in the denominator") << 0 << "1/x^2"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"1\"]][GROUP\",\"[LETTERS\"x\" "
           "POWER[GROUP\",\"[NUMBER\"2\"]]]]]";
    QTest::newRow("power in the numerator") << 0 << "x^2/2+C"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[LETTERS\"x\" POWER[GROUP\",\"[NUMBER\"2\"]]]]"
           "[GROUP\",\"[NUMBER\"2\"]]] PLUS\"+\" LETTERS\"C\"";
    QTest::newRow("number base in the numerator") << 0 << "2^x/3"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"2\" POWER[GROUP\",\"[LETTERS\"x\"]]]]"
           "[GROUP\",\"[NUMBER\"3\"]]]";
    QTest::newRow("bracket base in the numerator") << 0 << "(x+1)^2/4"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[GROUP\"(,)\"[LETTERS\"x\" PLUS\"+\" NUMBER\"1\"] "
           "POWER[GROUP\",\"[NUMBER\"2\"]]]][GROUP\",\"[NUMBER\"4\"]]]";
    QTest::newRow("blank after sqrt") << 0 << "sqrt x" << "GROUP\",\"[SQRT\"sqrt\"[GROUP\",\"[LETTERS\"x\"]]]";
    QTest::newRow("blank after sqrt, bracket") << 0 << "sqrt (x+1)"
        << "GROUP\",\"[SQRT\"sqrt\"[GROUP\",\"[LETTERS\"x\" PLUS\"+\" NUMBER\"1\"]]]";
    QTest::newRow("blank after root") << 0 << "3root x"
        << "GROUP\",\"[ROOT\"root\"[GROUP\",\"[LETTERS\"x\"]][GROUP\",\"[NUMBER\"3\"]]]";
    QTest::newRow("subscripted terms keep brackets") << 0 << "(x\\2-x\\1)^2"
        << "GROUP\",\"[GROUP\"(,)\"[LETTERS\"x\" SUBSCRIPT[GROUP\",\"[NUMBER\"2\"]] MINUS\"-\" LETTERS\"x\" "
           "SUBSCRIPT[GROUP\",\"[NUMBER\"1\"]]]] POWER[GROUP\",\"[NUMBER\"2\"]]";
    QTest::newRow("lone subscripted variable") << 0 << "(x\\1)^2"
        << "GROUP\",\"[GROUP[LETTERS\"x\" SUBSCRIPT[GROUP\",\"[NUMBER\"1\"]]]] POWER[GROUP\",\"[NUMBER\"2\"]]";
    QTest::newRow("fraction from the right") << 0 << "a/b/c"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[LETTERS\"a\"]][GROUP\",\"[FRACTION\"/\"[GROUP\",\"[LETTERS\"b\"]]"
           "[GROUP\",\"[LETTERS\"c\"]]]]]";

    // Large operators and limits.
    QTest::newRow("integral with limits") << 0 << "int(0,1) x dx"
        << "BIGOP\"int\"[GROUP\",\"[NUMBER\"0\"]][GROUP\",\"[NUMBER\"1\"]][LETTERS\"x\"]"
           " SPACE\" \" SPACE\" \" LETTERS\"d\" LETTERS\"x\"";
    QTest::newRow("sum with limits") << 0 << "sum(i=1,n) i^2 x"
        << "BIGOP\"sum\"[LETTERS\"i\" EQUALS\"=\" NUMBER\"1\"][LETTERS\"n\"]"
           "[LETTERS\"i\" POWER[GROUP\",\"[NUMBER\"2\"]]] SPACE\" \" SPACE\" \" LETTERS\"x\"";
    // Limits that do not fill the bracket are split at a plain comma: no stacking.
    QTest::newRow("integral limits of sums") << 0 << "int(a+1,b-1) f"
        << "BIGOP\"int\"[LETTERS\"a\" PLUS\"+\" NUMBER\"1\"][LETTERS\"b\" MINUS\"-\" NUMBER\"1\"][LETTERS\"f\"] SPACE\" \"";
    // The limits' shared invisible pair is not split between the two limit rows.
    QTest::newRow("integral limits that stack") << 0 << "int(a,b) f"
        << "BIGOP\"int\"[GROUP\",\"[LETTERS\"a\"]][GROUP\",\"[LETTERS\"b\"]][LETTERS\"f\"] SPACE\" \"";
    QTest::newRow("integral limits, set 5") << 5 << "int(0,1) x"
        << "BIGOP\"int\"[NUMBER\"0\"][NUMBER\"1\"][LETTERS\"x\"] SPACE\" \"";
    // An operator in another's operand is given its limits and operand once, as it is
    // on its own: the bracket after the limit stays the expression under it.
    QTest::newRow("limit in an integral") << 0 << "int(0,1) lim(n->0)(x+n) dx"
        << QString::fromUtf8("BIGOP\"int\"[GROUP\",\"[NUMBER\"0\"]][GROUP\",\"[NUMBER\"1\"]]"
                             "[BIGOP\"lim\"[LETTERS\"n\" RELATION\"→\" NUMBER\"0\"] "
                             "GROUP\"(,)\"[LETTERS\"x\" PLUS\"+\" LETTERS\"n\"]] "
                             "SPACE\" \" SPACE\" \" LETTERS\"d\" LETTERS\"x\"");
    QTest::newRow("one-sided limit") << 0 << "lim(x->0-)"
        << QString::fromUtf8("BIGOP\"lim\"[LETTERS\"x\" RELATION\"→\" NUMBER\"0\" POWER[MINUS\"-\"]]");
    QTest::newRow("bracket limits") << 0 << "[x]1,3"
        << "GROUP\"[,]\"[LETTERS\"x\"][GROUP\",\"[NUMBER\"3\"] GROUP\",\"[NUMBER\"1\"]]";
    QTest::newRow("comma and blank after a bracket") << 0 << "(n-1)d, 2"
        << "GROUP\"(,)\"[LETTERS\"n\" MINUS\"-\" NUMBER\"1\"] LETTERS\"d\" LISTSEP\",\" SPACE\" \" NUMBER\"2\"";

    // Bars, absolute values, accents and vectors.
    QTest::newRow("absolute value") << 0 << "|x|" << "GROUP\"|,|\"[LETTERS\"x\"]";
    QTest::newRow("norm") << 0 << "||x||" << "GROUP\"|,|\"[GROUP\"|,|\"[LETTERS\"x\"]]";
    QTest::newRow("bars pair in turn") << 0 << "|a|b|c|"
        << "GROUP\"|,|\"[LETTERS\"a\"] LETTERS\"b\" GROUP\"|,|\"[LETTERS\"c\"]";
    // Bars pair within the bracket pair they stand in; one left without a partner there
    // is the divider U+2223, a relation.
    QTest::newRow("conditional probability") << 0 << "P(A|B)=(P(A$andB))/(P(B))"
        << QString::fromUtf8("LETTERS\"P\" GROUP\"(,)\"[LETTERS\"A\" RELATION\"∣\" LETTERS\"B\"] EQUALS\"=\" "
                             "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[LETTERS\"P\" GROUP\"(,)\"[LETTERS\"A\" "
                             "SYMBOL\"∩\" LETTERS\"B\"]]][GROUP\",\"[LETTERS\"P\" GROUP\"(,)\"[LETTERS\"B\"]]]]");
    QTest::newRow("set-builder") << 0 << "{x|x>0}"
        << QString::fromUtf8("GROUP\"{,}\"[LETTERS\"x\" RELATION\"∣\" LETTERS\"x\" GREATER\">\" NUMBER\"0\"]");
    QTest::newRow("absolute values in a sum") << 0 << "|x|+|y|"
        << "GROUP\"|,|\"[LETTERS\"x\"] PLUS\"+\" GROUP\"|,|\"[LETTERS\"y\"]";
    QTest::newRow("bars around a bracket with a divider") << 0 << "|(a|b)|"
        << QString::fromUtf8("GROUP\"|,|\"[GROUP\"(,)\"[LETTERS\"a\" RELATION\"∣\" LETTERS\"b\"]]");
    QTest::newRow("bars never pair across a bracket") << 0 << "(|a)|"
        << QString::fromUtf8("GROUP\"(,)\"[RELATION\"∣\" LETTERS\"a\"] RELATION\"∣\"");
    QTest::newRow("a lone bar divides") << 0 << "3|12"
        << QString::fromUtf8("NUMBER\"3\" RELATION\"∣\" NUMBER\"12\"");
    QTest::newRow("bar over letter") << 0 << "x_" << "MODIFIER\"_\"[LETTERS\"x\"]";
    QTest::newRow("hat and dots") << 0 << "x^^ y: z::"
        << "MODIFIER\"^^\"[LETTERS\"x\"] SPACE\" \" MODIFIER\":\"[LETTERS\"y\"] SPACE\" \" MODIFIER\"::\"[LETTERS\"z\"]";
    QTest::newRow("bar over last digit") << 0 << "1.3_" << "NUMBER\"1.\" MODIFIER\"_\"[NUMBER\"3\"]";
    QTest::newRow("recurring digit") << 0 << "0._3" << "NUMBER\"0\" QUOTED\".\" MODIFIER\"_\"[NUMBER\"3\"]";
    QTest::newRow("bar over group") << 0 << "(a+b)_" << "GROUP[LETTERS\"a\" PLUS\"+\" LETTERS\"b\"]";
    QTest::newRow("capital vector") << 0 << "AB" << "VECTOR\"AB\"";
    QTest::newRow("three capitals") << 0 << "ABC" << "LETTERS\"A\" LETTERS\"B\" LETTERS\"C\"";
    QTest::newRow("unit vectors") << 0 << "3i+4j"
        << "NUMBER\"3\" BOLDVECTOR\"i\" PLUS\"+\" NUMBER\"4\" BOLDVECTOR\"j\"";
    QTest::newRow("no unit vectors") << 0 << "x+i" << "LETTERS\"x\" PLUS\"+\" LETTERS\"i\"";
    // The best guess judges each built row by itself; limits, exponents, the row of a
    // large operator, counting rows and matrix cells keep i, j, k and n plain.
    QTest::newRow("summation index stays a letter") << 0 << "sum(i=1,n) i^2"
        << "BIGOP\"sum\"[LETTERS\"i\" EQUALS\"=\" NUMBER\"1\"][LETTERS\"n\"]"
           "[LETTERS\"i\" POWER[GROUP\",\"[NUMBER\"2\"]]] SPACE\" \"";
    QTest::newRow("imaginary exponent") << 0 << "e^(i pi)+1=0"
        << QString::fromUtf8("LETTERS\"e\" POWER[GROUP\",\"[LETTERS\"i\" SPACE\" \" GREEK\"π\"]] PLUS\"+\" "
                             "NUMBER\"1\" EQUALS\"=\" NUMBER\"0\"");
    QTest::newRow("binomial letters") << 0 << "(n,k)=(n!)/(k!(n-k)!)"
        << "GROUP\"(,)\"[MATRIX[GROUP\",\"[LETTERS\"n\"]][GROUP\",\"[LETTERS\"k\"]]] EQUALS\"=\" "
           "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[LETTERS\"n\" TEXT\"!\"]][GROUP\",\"[LETTERS\"k\" TEXT\"!\" "
           "GROUP\"(,)\"[LETTERS\"n\" MINUS\"-\" LETTERS\"k\"] TEXT\"!\"]]]";
    QTest::newRow("subscript index") << 0 << "a\\i+b\\j"
        << "LETTERS\"a\" SUBSCRIPT[GROUP\",\"[LETTERS\"i\"]] PLUS\"+\" LETTERS\"b\" "
           "SUBSCRIPT[GROUP\",\"[LETTERS\"j\"]]";
    QTest::newRow("vectors in a built row") << 0 << "(3i+4j)/5"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"3\" BOLDVECTOR\"i\" PLUS\"+\" NUMBER\"4\" "
           "BOLDVECTOR\"j\"]][GROUP\",\"[NUMBER\"5\"]]]";
    QTest::newRow("summation index, no guess") << 1 << "sum(i=1,n) i^2"
        << "BIGOP\"sum\"[LETTERS\"i\" EQUALS\"=\" NUMBER\"1\"][LETTERS\"n\"]"
           "[LETTERS\"i\" POWER[GROUP\",\"[NUMBER\"2\"]]] SPACE\" \"";
    QTest::newRow("arrow over") << 0 << "-->v" << "ARROWRIGHT\"-->\"[LETTERS\"v\"]";

    // Numbers: E notation, signs, mixed numbers, points.
    QTest::newRow("scientific 6E23") << 0 << "6E23"
        << "NUMBER\"6\" TIMES\"*\" NUMBER\"10\" POWER[GROUP\",\"[NUMBER\"23\"]]";
    QTest::newRow("scientific negative") << 0 << "2.5E-3"
        << "NUMBER\"2.5\" TIMES\"*\" NUMBER\"10\" POWER[GROUP\",\"[NUMBER\"-3\"]]";
    QTest::newRow("E without exponent") << 0 << "2E" << "NUMBER\"2\" LETTERS\"E\"";
    QTest::newRow("mixed number") << 0 << "2 1/2"
        << "NUMBER\"2\" NONE GROUP\",\"[SMALLFRACTION\"/\"[GROUP\",\"[NUMBER\"1\"]][GROUP\",\"[NUMBER\"2\"]]]";
    QTest::newRow("no mixed number 2.5") << 0 << "2.5 1/2"
        << "NUMBER\"2.5\" SPACE\" \" GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"1\"]][GROUP\",\"[NUMBER\"2\"]]]";
    QTest::newRow("unary minus after equals") << 0 << "x=-3" << "LETTERS\"x\" EQUALS\"=\" NUMBER\"-3\"";
    QTest::newRow("minus stays operator") << 0 << "x-3" << "LETTERS\"x\" MINUS\"-\" NUMBER\"3\"";
    QTest::newRow("minus in bracket") << 0 << "2*(-3)" << "NUMBER\"2\" TIMES\"*\" GROUP\"(,)\"[NUMBER\"-3\"]";
    QTest::newRow("leading minus") << 0 << "-3+x" << "NUMBER\"-3\" PLUS\"+\" LETTERS\"x\"";
    QTest::newRow("two points") << 0 << "3.14.15" << "NUMBER\"3.14\" NUMBER\".15\"";
    QTest::newRow("trailing point") << 0 << "2." << "NUMBER\"2\" QUOTED\".\"";
    QTest::newRow("combination") << 0 << "5C2"
        << "GROUP\",\"[COMBINATION\"C\"[GROUP\",\"[NUMBER\"2\"]][GROUP\",\"[NUMBER\"5\"]]]";
    QTest::newRow("no combination") << 0 << "XCY" << "LETTERS\"X\" LETTERS\"C\" LETTERS\"Y\"";

    // Quoted text, circled numbers, macros.
    QTest::newRow("quoted") << 0 << "a\"b c\"d" << "LETTERS\"a\" QUOTED\"\"b c\"\" LETTERS\"d\"";
    QTest::newRow("open quote") << 0 << "a\"bc" << "LETTERS\"a\" QUOTED\"\"bc\"";
    QTest::newRow("circled between spaces") << 0 << "see (1) here"
        << QString::fromUtf8("LETTERS\"s\" LETTERS\"e\" LETTERS\"e\" SPACE\" \" CIRCLED\"①\" SPACE\" \" "
                             "LETTERS\"h\" LETTERS\"e\" LETTERS\"r\" LETTERS\"e\"");
    QTest::newRow("no circled after letter") << 0 << "x(1)" << "LETTERS\"x\" GROUP\"(,)\"[NUMBER\"1\"]";
    QTest::newRow("macro") << 0 << "qf"
        << QString::fromUtf8("LETTERS\"x\" EQUALS\"=\" GROUP\",\"[FRACTION\"/\"[GROUP\",\"[MINUS\"-\" LETTERS\"b\" "
                             "TEXT\"±\" GROUP\",\"[SQRT\"sr\"[GROUP\",\"[LETTERS\"b\" POWER[GROUP\",\"[NUMBER\"2\"]] "
                             "MINUS\"-\" NUMBER\"4\" LETTERS\"a\" LETTERS\"c\"]]]]][GROUP\",\"[NUMBER\"2\" LETTERS\"a\"]]]");

    // Matrices: rows chained in row 1; columns side by side become one bracket matrix.
    QTest::newRow("column vector") << 0 << "(a,b,c)"
        << "GROUP\"(,)\"[MATRIX[GROUP\",\"[LETTERS\"a\"]][MATRIX[GROUP\",\"[LETTERS\"b\"]][GROUP\",\"[LETTERS\"c\"]]]]";
    QTest::newRow("matrix") << 0 << "(a,b,c d,e,f)"
        << "GROUP\"(,)\"[BRACKETMATRIX[GROUP\",\"[LETTERS\"a\"] GROUP\",\"[LETTERS\"b\"] GROUP\",\"[LETTERS\"c\"] "
           "SPACE\" \" GROUP\",\"[LETTERS\"d\"] GROUP\",\"[LETTERS\"e\"] GROUP\",\"[LETTERS\"f\"]]]";
    QTest::newRow("matrix padded") << 0 << "(a,b,c d,e)"
        << "GROUP\"(,)\"[BRACKETMATRIX[GROUP\",\"[LETTERS\"a\"] GROUP\",\"[LETTERS\"b\"] GROUP\",\"[LETTERS\"c\"] "
           "SPACE\" \" GROUP\",\"[LETTERS\"d\"] GROUP\",\"[LETTERS\"e\"] GROUP]]";

    // Option sets that switch passes off.
    QTest::newRow("set 4 builds no power") << 4 << "x^2" << "TEXT\"x^\" NUMBER\"2\"";
    QTest::newRow("set 4 greek") << 4 << "pi" << QString::fromUtf8("GREEK\"π\"");
    QTest::newRow("set 4 fraction") << 4 << "1/2"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"1\"]][GROUP\",\"[NUMBER\"2\"]]]";
    QTest::newRow("set 4 letters stay raw") << 4 << "a/b"
        << "TEXT\"a\" GROUP\",\"[FRACTION\"/\"[GROUP\",\"[SPACE\" \"]][GROUP\",\"[SPACE\" \"]]] TEXT\"b\"";
    QTest::newRow("set 5 no matrices or vectors") << 5 << "(a,b) AB"
        << "GROUP\"(,)\"[LETTERS\"a\" LISTSEP\",\" LETTERS\"b\"] SPACE\" \" LETTERS\"A\" LETTERS\"B\"";
    QTest::newRow("set 3 quotes off") << 3 << "\"x\"" << "TEXT\"\"\" LETTERS\"x\" TEXT\"\"\"";
}

void TstEquationEngine::trees()
{
    QFETCH(int, set);
    QFETCH(QString, text);
    QFETCH(QString, tree);
    KwEquationEngine engine;
    QVERIFY(engine.setText(text, KwEOptions(set)));
    QCOMPARE(row(engine.tokens()), tree);
    QCOMPARE(engine.source(), text);
    QVERIFY(engine.isExtentDirty());
}

void TstEquationEngine::unchangedTextDoesNotReparse()
{
    KwEquationEngine engine;
    KwEOptions options(0);
    QVERIFY(engine.setText(QStringLiteral("x^2+y"), options));
    const KwEToken *first = engine.tokens().first();
    const int pooled = engine.pool().count();

    QVERIFY(!engine.setText(QStringLiteral("x^2+y"), options));
    QCOMPARE(engine.tokens().first(), first);
    QCOMPARE(engine.pool().count(), pooled);

    // A colour is not parse-relevant; the refresh toggle is.
    options.setFontColor(Qt::red);
    QVERIFY(!engine.setText(QStringLiteral("x^2+y"), options));
    options.setRefreshToggle(!options.refreshToggle());
    QVERIFY(engine.setText(QStringLiteral("x^2+y"), options));
    QVERIFY(!engine.setText(QStringLiteral("x^2+y"), options));

    // setRunText compares the text only.
    QVERIFY(!engine.setRunText(QStringLiteral("x^2+y"), {}, {}, &options));
    QVERIFY(engine.setRunText(QStringLiteral("x^3"), {QStringLiteral("x^3")}, {}, &options));
}

void TstEquationEngine::emptyTextAfterText()
{
    KwEquationEngine engine;
    QVERIFY(engine.setText(QStringLiteral("a+b"), KwEOptions(0)));
    QVERIFY(engine.setText(QString(), KwEOptions(0)));
    QVERIFY(engine.tokens().isEmpty());
    QVERIFY(!engine.setText(QString(), KwEOptions(0)));
}

// An engine recycles the tokens of its previous tree: whatever a parse, layout or
// drawing left on them must not reach the next tree. Each text, parsed after the
// one before it on one engine, gives the tree, extent and MathML of a fresh engine.
void TstEquationEngine::reusedEngineMatchesFreshOne()
{
    QStringList texts;
    for (const char *text : kwCorpusEquations)
        texts << QString::fromUtf8(text);
    // Longer than the tokens a reset keeps, then short again.
    texts.insert(texts.size() / 2, QStringLiteral(" (a_1+b^2)/c").repeated(400));
    // Long rows, and long rows inside them, through every pass that works on a long row
    // in storage the pool keeps from row to row and from parse to parse.
    const QString row = QStringLiteral("1/2+x_ 3E4+sum(i=1,n) a,b+3root 8+5C2+sin x/y ").repeated(8);
    texts.insert(texts.size() / 3, QStringLiteral("(%1)/(%1) %1").arg(row).repeated(4));
    texts.insert(texts.size() / 3, QStringLiteral("sqrt(%1)+(%1)^2").arg(row).repeated(6));
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const KwEOptions options(0);
    KwEquationEngine reused;
    for (const QString &text : texts) {
        KwEquationEngine fresh;
        KwEOptions drawOptions = options;
        fresh.setText(text, options);
        const QString freshTree = KwETreeDump::row(fresh.tokens());
        const QString freshMathML = fresh.toMathML();
        const KwEExtent freshExtent = fresh.measure(&painter, options);
        reused.setText(text, options);
        QCOMPARE(KwETreeDump::row(reused.tokens()), freshTree);
        QCOMPARE(reused.toMathML(), freshMathML);
        const KwEExtent extent = reused.measure(&painter, options);
        QCOMPARE(extent.width, freshExtent.width);
        QCOMPARE(extent.height, freshExtent.height);
        QCOMPARE(extent.descent, freshExtent.descent);
        reused.layOutAndPaint(&painter, 10, 100, drawOptions);
    }
}

void TstEquationEngine::badInputEndsWithTree_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");
    QTest::newRow("unmatched open") << "(a+b" << "GROUP\"(,\"[LETTERS\"a\" PLUS\"+\" LETTERS\"b\"]";
    QTest::newRow("close before open") << ")x(" << "CLOSE\")\" LETTERS\"x\" GROUP\"(,\"[SPACE\" \"]";
    QTest::newRow("empty brackets") << "()" << "GROUP\"(,)\"[SPACE\" \"]";
    QTest::newRow("lone slash") << "/"
        << "GROUP\",\"[FRACTION\"/\"[GROUP\",\"[SPACE\" \"]][GROUP\",\"[SPACE\" \"]]]";
    QTest::newRow("lone power") << "x^" << "LETTERS\"x\" POWER";
    QTest::newRow("lone ampersand") << "&" << "MATRIX[GROUP\",\"[SPACE\" \"]][GROUP\",\"[SPACE\" \"]]";
    QTest::newRow("lone root") << "root"
        << "GROUP\",\"[ROOT\"root\"[GROUP\",\"[SPACE\" \"]][GROUP\",\"[SPACE\" \"]]]";
    QTest::newRow("lone sum") << "sum" << "BIGOP\"sum\"";
    QTest::newRow("open limits") << "lim(" << "BIGOP\"lim\"";
    QTest::newRow("stray closes") << "a))/" 
        << "LETTERS\"a\" CLOSE\")\" CLOSE GROUP\",\"[FRACTION\"/\"[][GROUP\",\"[SPACE\" \"]]] CLOSE";
}

void TstEquationEngine::badInputEndsWithTree()
{
    QFETCH(QString, text);
    QFETCH(QString, tree);
    KwEquationEngine engine;
    engine.setText(text, KwEOptions(0));
    QCOMPARE(row(engine.tokens()), tree);
}

namespace {
int treeSize(const KwETokenList &list, int depth, int &maxDepth)
{
    maxDepth = qMax(maxDepth, depth);
    int n = 0;
    for (const KwEToken *t : list) {
        ++n;
        for (int r = 0; r < 3; ++r)
            n += treeSize(t->row(r), depth + 1, maxDepth);
    }
    return n;
}
}

void TstEquationEngine::randomInputEndsWithTree()
{
    // Deep nesting and long runs of operators, then random mixes of the syntax's
    // characters; every parse ends with a tree whose tokens the pool owns.
    QStringList texts;
    texts << QString(5000, QLatin1Char('(')) + QString(5000, QLatin1Char(')'));
    texts << QString(10000, QLatin1Char('('));
    texts << QString(10000, QLatin1Char(')'));
    texts << QStringLiteral("x^").repeated(5000);
    texts << QStringLiteral("a/").repeated(1000);
    texts << QStringLiteral("sqrt").repeated(2500);
    texts << QStringLiteral("|").repeated(10000);
    texts << QStringLiteral("sum(").repeated(2500);
    texts << QStringLiteral("1,").repeated(1000);
    QRandomGenerator random(4711);
    const QString alphabet = QStringLiteral("()[]{}|^\\/&,;+-*=<>_:\". xyAB12Eoint sumlimsqrtroot");
    for (int i = 0; i < 300; ++i) {
        QString text;
        const int length = random.bounded(1, 60);
        for (int k = 0; k < length; ++k)
            text += alphabet.at(random.bounded(alphabet.length()));
        texts << text;
    }
    for (const QString &text : qAsConst(texts)) {
        for (const int set : {0, 4, 5}) {
            KwEquationEngine engine;
            engine.setText(text, KwEOptions(set));
            int depth = 0;
            const int size = treeSize(engine.tokens(), 0, depth);
            QVERIFY2(size <= engine.pool().count(), qPrintable(text.left(40)));
        }
    }
}

void TstEquationEngine::replacementTableHoldsAtMost199()
{
    KwEReplacementTable table;
    for (int i = 0; i < 250; ++i)
        table.add(QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i), TK_TEXT);
    QCOMPARE(table.count(), 199);
    QCOMPARE(table.capacity(), 200);
    QCOMPARE(table.matchLength(QStringLiteral("k198")), 4);
    // Entry 199 and later landed in the uncounted last slot and never match.
    QCOMPARE(table.matchLength(QStringLiteral("k199")), 0);
    QCOMPARE(table.matchLength(QStringLiteral("k249")), 0);
    QCOMPARE(table.entry(199).key, QStringLiteral("k249"));
    table.sortByKeyLength();
    QCOMPARE(table.count(), 199);
}

void TstEquationEngine::replacementListForms()
{
    KwEReplacementTable table;
    // Digit values are character codes; the last value, without a separator after it,
    // counts when it reads as a number with a whole part 1..65499.
    table.addEntries(QStringLiteral("a,65,b,66x,c,0,d,70000,e,7.9"), TK_SYMBOL, true, QLatin1Char(','));
    QCOMPARE(table.count(), 5);
    QCOMPARE(table.entry(0).value, QStringLiteral("A"));
    QCOMPARE(table.entry(1).value, QStringLiteral("66x"));
    QCOMPARE(table.entry(2).value, QStringLiteral("0"));
    QCOMPARE(table.entry(3).value, QStringLiteral("70000"));
    QCOMPARE(table.entry(4).value, QString(QChar(7)));
    QCOMPARE(table.entry(4).kind, int(TK_SYMBOL));

    KwEReplacementTable trailing;
    trailing.addEntries(QStringLiteral("p%7.9%q%8%"), TK_TEXT, true, QLatin1Char('%'));
    QCOMPARE(trailing.count(), 2);
    QCOMPARE(trailing.entry(0).value, QStringLiteral("7.9"));
    QCOMPARE(trailing.entry(1).value, QString(QChar(8)));

    // Keys only; an empty key is stored but never matches; an empty list adds nothing.
    KwEReplacementTable keys;
    keys.addEntries(QStringLiteral("sin,,cos"), TK_FUNCTION, false, QLatin1Char(','));
    keys.addEntries(QString(), TK_FUNCTION, false, QLatin1Char(','));
    QCOMPARE(keys.count(), 3);
    QCOMPARE(keys.matchLength(QStringLiteral("x")), 0);
    QCOMPARE(keys.matchEntry(QStringLiteral("cosx")).key, QStringLiteral("cos"));
    QCOMPARE(keys.matchEntry(QStringLiteral("tan")).kind, 0);
}

void TstEquationEngine::replacementOrderAndSubstitution()
{
    KwEReplacementTable table;
    table.add(QStringLiteral("ab"), QStringLiteral("1"), TK_TEXT);
    table.add(QStringLiteral("abc"), QStringLiteral("2"), TK_TEXT);
    table.add(QStringLiteral("xy"), QStringLiteral("3"), TK_TEXT);
    table.sortByKeyLength();
    QCOMPARE(table.entry(0).key, QStringLiteral("abc"));
    QCOMPARE(table.entry(1).key, QStringLiteral("xy")); // equal length: added last first
    QCOMPARE(table.entry(2).key, QStringLiteral("ab"));
    QCOMPARE(table.matchLength(QStringLiteral("abcd")), 3);
    QCOMPARE(table.matchLength(QStringLiteral("zabd"), 1), 2);

    KwEReplacementTable guard;
    guard.add(QStringLiteral("sin"), QString(), TK_FUNCTION);
    guard.add(QStringLiteral("in"), QStringLiteral("IN"), TK_TEXT);
    QString text = QStringLiteral("sin in");
    guard.substituteAll(text);
    const QChar m = KwEReplacementTable::marker();
    QCOMPARE(text, QString(m) + 's' + m + 'i' + m + 'n' + QStringLiteral(" IN"));
}

void TstEquationEngine::replacementFoundFirst_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("at"); // -1: no key found
    QTest::addColumn<QString>("key");

    const QStringList ab{ QStringLiteral("ab") };
    const QStringList aAlone{ QStringLiteral("ab"), QStringLiteral("a") };
    QTest::newRow("one-character key at the end") << aAlone << "xa" << 0 << 1 << "a";
    QTest::newRow("one-character key before another") << aAlone << "ac" << 0 << 0 << "a";
    QTest::newRow("longer key before the shorter") << aAlone << "xab" << 0 << 1 << "ab";
    QTest::newRow("key at the end") << ab << "xab" << 0 << 1 << "ab";
    QTest::newRow("first character at the end") << ab << "bba" << 0 << -1 << "";
    QTest::newRow("first character before another") << ab << "acab" << 0 << 2 << "ab";
    QTest::newRow("from inside a key") << ab << "abab" << 1 << 2 << "ab";
    QTest::newRow("no key starts") << ab << "bbb" << 0 << -1 << "";
    // '!' and 'a' agree in their low six bits.
    QTest::newRow("second characters alike in low bits")
        << QStringList{ QStringLiteral("a!") } << "aa a!" << 0 << 3 << "a!";
    QTest::newRow("second character past Latin-1")
        << QStringList{ QString::fromUtf16(u"a\u2192") } << QString::fromUtf16(u"a\u0152 a\u2192")
        << 0 << 3 << QString::fromUtf16(u"a\u2192");
    QTest::newRow("first character past Latin-1")
        << QStringList{ QString::fromUtf16(u"\u2192>") } << QString::fromUtf16(u"a\u2192>") << 0
        << 1 << QString::fromUtf16(u"\u2192>");
    QTest::newRow("longest of those starting alike")
        << QStringList{ QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("a") } << "xabd"
        << 0 << 1 << "ab";
    QTest::newRow("keys that part at their second character")
        << QStringList{ QStringLiteral("ab"), QStringLiteral("ac"), QStringLiteral("ad") }
        << "xaxadac" << 0 << 3 << "ad";
    // A key of one character matches whatever follows it, a null character too.
    QTest::newRow("one-character key before a null character")
        << aAlone << QString(QStringLiteral("xa") + QChar(0)) << 0 << 1 << "a";
}

// The first position where a key matches, whether the table was sorted (which builds
// its index) or is looked up as added (the keys are listed longest first, so both
// orders agree).
void TstEquationEngine::replacementFoundFirst()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, at);
    QFETCH(QString, key);
    for (const bool sorted : { true, false }) {
        KwEReplacementTable table;
        for (const QString &k : keys)
            table.add(k, QString(), TK_TEXT);
        if (sorted)
            table.sortByKeyLength();
        int found = -1;
        const KwEReplacement *entry = table.findFirst(text, from, found);
        QCOMPARE(entry ? found : -1, at);
        QCOMPARE(entry ? entry->key : QString(), key);
    }
}

void TstEquationEngine::macroListBeyondCapacity()
{
    KwEOptions options(0);
    QString macros;
    for (int i = 0; i < 250; ++i)
        macros += QStringLiteral("#m%1%v%").arg(i, 3, 10, QLatin1Char('0'));
    options.setMacroList(macros);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("#m000"), options);
    QCOMPARE(engine.macroTable().count(), 199);
    QCOMPARE(row(engine.tokens()), QStringLiteral("LETTERS\"v\""));
    engine.setText(QStringLiteral("#m198"), options);
    QCOMPARE(row(engine.tokens()), QStringLiteral("LETTERS\"v\""));
    engine.setText(QStringLiteral("#m199"), options);
    QCOMPARE(row(engine.tokens()), QStringLiteral("CLOSE\"#\" LETTERS\"m\" POWER[GROUP\",\"[NUMBER\"199\"]]"));
}

void TstEquationEngine::minimalSetTables()
{
    KwEquationEngine engine;
    engine.setText(QStringLiteral("x"), KwEOptions(4));
    QCOMPARE(engine.symbolTable().count(), 1);
    QCOMPARE(engine.symbolTable().entry(0).key, QStringLiteral("pi"));
    QCOMPARE(engine.macroTable().count(), 0);
    QCOMPARE(engine.shortcutTable().count(), 0);
    QCOMPARE(engine.arrowTable().count(), 0);
    QCOMPARE(engine.wordTable().count(), 0);

    // Tables are filled once unless the options ask for a rebuild.
    KwEquationEngine once;
    once.setText(QStringLiteral("x"), KwEOptions(3));
    const int filled = once.symbolTable().count();
    once.setText(QStringLiteral("y"), KwEOptions(5));
    QCOMPARE(once.symbolTable().count(), filled);
    KwEquationEngine rebuilt;
    rebuilt.setText(QStringLiteral("x"), KwEOptions(3));
    KwEOptions rebuild(3);
    rebuild.setRebuildTables(true);
    rebuild.setGreekList(QStringLiteral("pi,960"));
    rebuilt.setText(QStringLiteral("th"), rebuild);
    QCOMPARE(row(rebuilt.tokens()), QStringLiteral("LETTERS\"t\" LETTERS\"h\""));
}

// Options that ask for a rebuild at every parse refill the tables only when a list they
// are filled from changed; the trees are those of an engine filled afresh.
void TstEquationEngine::rebuiltTablesFollowTheirLists()
{
    KwEOptions options(0);
    QVERIFY(options.rebuildTables());
    const QStringList texts = {QStringLiteral("th+alpha"), QStringLiteral("sin2x-->v"),
                               QStringLiteral("x=(-b+-sqrt(b^2-4ac))/2a"), QStringLiteral("th+alpha")};
    KwEquationEngine kept;
    for (int round = 0; round < 2; ++round) {
        for (const QString &text : texts) {
            kept.setText(text, options);
            KwEquationEngine fresh;
            fresh.setText(text, options);
            QCOMPARE(row(kept.tokens()), row(fresh.tokens()));
            QCOMPARE(kept.symbolTable().count(), fresh.symbolTable().count());
        }
        // A changed list takes effect at the next parse, and so does its undoing (an
        // edit of the options is announced by flipping refreshToggle).
        options.setGreekList(round == 0 ? QStringLiteral("alpha,945") : KwEOptions(0).greekList());
        options.setRefreshToggle(!options.refreshToggle());
    }
    kept.setText(QStringLiteral("th"), KwEOptions(0));
    QVERIFY(row(kept.tokens()).startsWith(QStringLiteral("GREEK")));
    KwEOptions noTheta(0);
    noTheta.setGreekList(QStringLiteral("alpha,945"));
    noTheta.setRefreshToggle(true);
    kept.setText(QStringLiteral("th"), noTheta);
    QCOMPARE(row(kept.tokens()), QStringLiteral("LETTERS\"t\" LETTERS\"h\""));

    // The minimal set adds its Greek letters without clearing: the same options again
    // must not add them twice.
    KwEOptions minimal(4);
    minimal.setRebuildTables(true);
    KwEquationEngine small;
    for (int i = 0; i < 3; ++i) {
        small.setText(i % 2 ? QStringLiteral("pi") : QStringLiteral("x"), minimal);
        QCOMPARE(small.symbolTable().count(), 1);
    }
}

// Engines whose options fill the same tables read one filled copy; a different list
// gets tables of its own, and the minimal entry's additions stay with the engine that
// made them.
void TstEquationEngine::tablesSharedAcrossEngines()
{
    KwEquationEngine first;
    KwEquationEngine second;
    first.setText(QStringLiteral("alpha+x"), KwEOptions(0));
    second.setText(QStringLiteral("sin x"), KwEOptions(0));
    QCOMPARE(&second.symbolTable(), &first.symbolTable());
    QCOMPARE(&second.macroTable(), &first.macroTable());

    KwEOptions fewer(0);
    fewer.setGreekList(QStringLiteral("alpha,945"));
    KwEquationEngine edited;
    edited.setText(QStringLiteral("th"), fewer);
    QVERIFY(&edited.symbolTable() != &first.symbolTable());
    QCOMPARE(row(edited.tokens()), QStringLiteral("LETTERS\"t\" LETTERS\"h\""));
    second.setText(QStringLiteral("th"), KwEOptions(0));
    QVERIFY(row(second.tokens()).startsWith(QStringLiteral("GREEK")));

    // Minimal options with a rebuild add their Greek letters to the tables the engine
    // holds; the engines sharing those tables keep them as they were.
    const int shared = first.symbolTable().count();
    KwEOptions minimal(4);
    minimal.setRebuildTables(true);
    second.setText(QStringLiteral("pi"), minimal);
    QCOMPARE(second.symbolTable().count(), shared + 1);
    QCOMPARE(first.symbolTable().count(), shared);
    KwEquationEngine third;
    third.setText(QStringLiteral("x"), KwEOptions(0));
    QCOMPARE(&third.symbolTable(), &first.symbolTable());
}

// Tables an engine was given from outside are not those of its options: the next parse
// with the options it holds fills them again.
void TstEquationEngine::tablesFilledFromOutsideGiveWay()
{
    const KwEOptions options(0);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("th"), options);
    QVERIFY(row(engine.tokens()).startsWith(QStringLiteral("GREEK")));
    KwEOptions noTheta(0);
    noTheta.setGreekList(QStringLiteral("alpha,945"));
    engine.applyOptions(noTheta);
    engine.setText(QStringLiteral("th+1"), options);
    QVERIFY2(row(engine.tokens()).startsWith(QStringLiteral("GREEK")), qPrintable(row(engine.tokens())));
    // Options that hold the same fields after that reuse the tables without a refill.
    const KwEReplacementTable *symbols = &engine.symbolTable();
    engine.setText(QStringLiteral("th+2"), options);
    QCOMPARE(&engine.symbolTable(), symbols);
    QVERIFY(row(engine.tokens()).startsWith(QStringLiteral("GREEK")));
}

// The one-character texts that tokens share from parse to parse are never changed
// through a token or a copy of its text: a copy changed, or a token given another text,
// leaves the next parse's tokens showing what was typed.
void TstEquationEngine::sharedCharacterTextsStayAsTheyAre()
{
    const KwEOptions options(0);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("a+b"), options);
    QCOMPARE(engine.tokens().count(), 3);
    QString copy = engine.tokens().at(0)->text();
    copy[0] = QLatin1Char('z');
    copy.append(QLatin1Char('!'));
    QString other = engine.tokens().at(2)->text();
    other.resize(0);
    other += QLatin1String("yy");
    QCOMPARE(copy, QStringLiteral("z!"));
    QCOMPARE(engine.tokens().at(0)->text(), QStringLiteral("a"));
    for (const QString &text : {QStringLiteral("b+a"), QStringLiteral("a+b")}) {
        engine.setText(text, options);
        KwEquationEngine fresh;
        fresh.setText(text, options);
        QCOMPARE(row(engine.tokens()), row(fresh.tokens()));
    }
    QCOMPARE(engine.tokens().at(0)->text(), QStringLiteral("a"));
    QCOMPARE(engine.tokens().at(2)->text(), QStringLiteral("b"));
    QCOMPARE(engine.toMathML(),
             QStringLiteral("<mml:mrow><mml:mi>a</mml:mi><mml:mo>+</mml:mo><mml:mi>b</mml:mi></mml:mrow>"));
}

void TstEquationEngine::tokenListOutOfRange()
{
    KwETokenFactory pool;
    KwETokenList list;
    KwEToken *open = list.insertNew(0, TK_OPEN, &pool);
    open->setText(QStringLiteral("("));
    list.insertNew(1, TK_LETTERS, &pool)->setText(QStringLiteral("a"));
    QCOMPARE(list.kindAt(-1), int(TK_NONE));
    QCOMPARE(list.kindAt(2), int(TK_NONE));
    QCOMPARE(list.textAt(5), QString());
    QVERIFY(!list.at(2));
    QCOMPARE(list.matchingClose(0), -1);
    QCOMPARE(list.matchingClose(1), 1);
    QCOMPARE(list.matchingClose(2), -1);
    QCOMPARE(list.matchingOpen(1), -1);
    QCOMPARE(list.insertNew(2, TK_POWER, &pool)->text(), QStringLiteral("^"));
    QCOMPARE(list.lastBracketSpan(0), QPoint(0, -1));
    list.insertNew(3, TK_CLOSE, &pool);
    QCOMPARE(list.matchingClose(0), 3);
    QCOMPARE(list.matchingOpen(3), 0);
    QCOMPARE(list.lastBracketSpan(0), QPoint(0, 3));
    QCOMPARE(list.lastBracketSpan(1), QPoint(-1, -1));
    list.cut(9, 0, 0, TK_LETTERS, &pool);
    list.cut(0, 0, 0, TK_LETTERS, nullptr);
    QCOMPARE(list.count(), 4);
}

// The pool lends short rows their storage until its next reset: whatever row held it
// then (a recycled token's, emptied or not, or the pool's own room) lets it go, so no
// two rows of the next tree share it.
void TstEquationEngine::lentRowStorageGoesBackAtReset()
{
    KwETokenFactory pool;
    KwEToken *group = pool.newToken(TK_GROUP);
    KwEToken *emptied = pool.newToken(TK_GROUP);
    KwEToken *letter = pool.newToken(TK_LETTERS);
    group->row(0).reserve(2, &pool);
    emptied->row(0).reserve(2, &pool);
    QVERIFY(group->row(0).tokens().isLent());
    group->row(0).append(letter);
    group->row(0).append(letter);
    emptied->row(0).append(letter);
    emptied->row(0).takeAt(0);
    QVERIFY(emptied->row(0).tokens().isLent());
    KwETokens copy = group->row(0).tokens();
    QVERIFY(!copy.isLent());
    QCOMPARE(copy, group->row(0).tokens());
    KwETokens &room = pool.rowBuffer();
    pool.reserveRow(room, 2);
    QVERIFY(room.isLent());

    pool.reset();
    QVERIFY(!room.isLent());
    QCOMPARE(pool.newToken(TK_GROUP), group);
    QCOMPARE(pool.newToken(TK_GROUP), emptied);
    for (const KwEToken *token : {group, emptied}) {
        QVERIFY(token->row(0).isEmpty());
        QVERIFY(!token->row(0).tokens().isLent());
    }
    // Lent anew, the storage is the next tree's alone.
    KwEToken *third = pool.newToken(TK_GROUP);
    group->row(0).reserve(2, &pool);
    third->row(0).reserve(2, &pool);
    emptied->row(0).append(group);
    emptied->row(0).append(group);
    third->row(0).append(letter);
    group->row(0).append(third);
    QCOMPARE(third->row(0).first(), letter);
    QCOMPARE(group->row(0).first(), third);
    QCOMPARE(emptied->row(0).count(), 2);
    QCOMPARE(copy.count(), 2);
}

// A row past the size the heap gives its buffers lives in huge pages: growing, inserting,
// removing, copying and moving keep its tokens in order, and a copy shares nothing.
void TstEquationEngine::longRowsKeepTheirTokens()
{
    KwETokenFactory pool;
    KwEToken *a = pool.newToken(TK_LETTERS);
    KwEToken *b = pool.newToken(TK_NUMBER);
    const int n = 3 * int(KwETokens::hugeBufferBytes / sizeof(KwEToken *));
    KwETokens row;
    for (int i = 0; i < n; ++i)
        row.append(i % 3 == 0 ? a : b);
    row.insert(1, a);
    row.remove(0, 1);
    QCOMPARE(row.count(), n);
    QVERIFY(row.capacity() >= n);
    for (int i = 0; i < n; ++i)
        QCOMPARE(row.at(i), i % 3 == 0 ? a : b);
    KwETokens copy = row;
    copy[n - 1] = a;
    QCOMPARE(row.last(), (n - 1) % 3 == 0 ? a : b);
    KwETokens moved = std::move(copy);
    QVERIFY(copy.isEmpty());
    QCOMPARE(moved.count(), n);
    QCOMPARE(moved.last(), a);
    moved = row;
    QCOMPARE(moved, row);
    row.clear();
    QVERIFY(row.isEmpty());
    QCOMPARE(moved.at(n / 2), (n / 2) % 3 == 0 ? a : b);
}

// Short rows are lent storage from chunks the pool keeps, the later ones whole huge
// pages: rows lent from beyond the first chunk hold their own tokens, and after a reset
// the same storage is lent again.
void TstEquationEngine::lentRowsPastTheFirstChunkStayApart()
{
    KwETokenFactory pool;
    const int rows = 20000; // three places each: past the first chunk
    for (int round = 0; round < 2; ++round) {
        pool.reset();
        std::vector<KwEToken *> groups;
        for (int i = 0; i < rows; ++i) {
            KwEToken *group = pool.newToken(TK_GROUP);
            group->row(0).reserve(2, &pool);
            QVERIFY(group->row(0).tokens().isLent());
            group->row(0).append(group);
            groups.push_back(group);
        }
        for (KwEToken *group : groups)
            group->row(0).append(groups[size_t(rows - 1)]);
        for (const KwEToken *group : groups) {
            QCOMPARE(group->row(0).count(), 2);
            QCOMPARE(group->row(0).first(), group);
            QCOMPARE(group->row(0).last(), groups[size_t(rows - 1)]);
        }
    }
}

// A token past the tree that a reset left holds a row lent from storage that the next
// tree lends again, at another offset: recycling the token lets the row go without
// reading or writing what now belongs to the other row.
void TstEquationEngine::staleLentRowLetsGoUnread()
{
    KwETokenFactory pool;
    KwEToken *first = pool.newToken(TK_GROUP);
    KwEToken *stale = pool.newToken(TK_GROUP);
    KwEToken *letter = pool.newToken(TK_LETTERS);
    first->row(0).reserve(4, &pool); // shifts what is lent next
    stale->row(0).reserve(2, &pool);
    stale->row(0).append(letter);
    stale->row(0).append(letter);
    pool.reset();
    KwEToken *group = pool.newToken(TK_GROUP);
    QCOMPARE(group, first);
    group->row(0).reserve(8, &pool);
    for (int i = 0; i < 8; ++i)
        group->row(0).append(group);
    QCOMPARE(pool.newToken(TK_GROUP), stale);
    QVERIFY(stale->row(0).isEmpty());
    QCOMPARE(group->row(0).count(), 8);
    for (const KwEToken *token : group->row(0))
        QCOMPARE(token, group);
}

void TstEquationEngine::rowsMatchAPlainVector_data()
{
    QTest::addColumn<int>("start"); // tokens the row holds first
    QTest::addColumn<bool>("lent");
    QTest::addColumn<int>("seed");
    QTest::newRow("empty") << 0 << false << 1;
    QTest::newRow("one in place") << 1 << false << 2;
    QTest::newRow("a few") << 5 << false << 3;
    QTest::newRow("lent") << 2 << true << 4;
    QTest::newRow("past the heap's buffers")
        << int(KwETokens::hugeBufferBytes / sizeof(KwEToken *)) << false << 5;
}

// Every operation the passes use, at random, on a row and on a plain vector: the same
// tokens in the same order after each, nulls included (only a buffer holds those).
void TstEquationEngine::rowsMatchAPlainVector()
{
    QFETCH(int, start);
    QFETCH(bool, lent);
    QFETCH(int, seed);
    KwETokenFactory pool;
    KwEToken *owner = pool.newToken(TK_GROUP);
    KwEToken *const tokens[] = {pool.newToken(TK_NUMBER), pool.newToken(TK_LETTERS),
                                pool.newToken(TK_PLUS), nullptr};
    QRandomGenerator random{quint32(seed)};
    auto any = [&] { return tokens[random.bounded(4)]; };
    KwETokens &row = const_cast<KwETokens &>(owner->row(0).tokens());
    std::vector<KwEToken *> model;
    if (lent)
        pool.reserveRow(row, start + 1);
    for (int i = 0; i < start; ++i) {
        KwEToken *token = tokens[i % 3];
        row.append(token);
        model.push_back(token);
    }
    QCOMPARE(row.isLent(), lent);
    for (int step = 0; step < 400; ++step) {
        const int n = int(model.size());
        switch (random.bounded(9)) {
        case 0: {
            KwEToken *token = any();
            row.append(token);
            model.push_back(token);
            break;
        }
        case 1: {
            const int at = random.bounded(n + 1);
            KwEToken *token = any();
            row.insert(at, token);
            model.insert(model.begin() + at, token);
            break;
        }
        case 2:
            if (n > 0) {
                const int at = random.bounded(n);
                QCOMPARE(row.takeAt(at), model[size_t(at)]);
                model.erase(model.begin() + at);
            }
            break;
        case 3:
            if (n > 0) {
                QCOMPARE(row.takeLast(), model.back());
                model.pop_back();
            }
            break;
        case 4: {
            const int to = random.bounded(n + 3);
            row.resize(to);
            model.resize(size_t(to), nullptr);
            break;
        }
        case 5:
            if (random.bounded(8) == 0) {
                row.clear();
                model.clear();
            }
            break;
        case 6: {
            KwETokens copy = row;
            QVERIFY(!copy.isLent());
            row = std::move(copy);
            break;
        }
        case 7: {
            const int from = random.bounded(n + 1);
            const KwETokens part = row.mid(from, 2);
            QCOMPARE(part.count(), qMin(2, n - from));
            for (int i = 0; i < part.count(); ++i)
                QCOMPARE(part.at(i), model[size_t(from + i)]);
            break;
        }
        default: {
            KwETokens other{tokens[0], tokens[1]};
            row.swap(other);
            row.swap(other);
            break;
        }
        }
        QCOMPARE(row.count(), int(model.size()));
        QCOMPARE(row.isEmpty(), model.empty());
        QVERIFY(row.capacity() >= row.count());
        QVERIFY(std::equal(row.cbegin(), row.cend(), model.cbegin(), model.cend()));
    }
}

void TstEquationEngine::gapRowSpanGoesAsItsTokensOneByOne_data()
{
    QTest::addColumn<int>("gapAt");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("n");
    // a ( b ( c ) d ) e f ( g ), the pair from 1 to 7 remembered.
    QTest::newRow("before the pair") << 13 << 0 << 1;
    QTest::newRow("after the pair") << 0 << 8 << 2;
    QTest::newRow("its open") << 5 << 1 << 1;
    QTest::newRow("its close") << 2 << 7 << 1;
    QTest::newRow("inside it") << 9 << 2 << 3;
    QTest::newRow("all of it") << 0 << 1 << 7;
    QTest::newRow("from inside past it") << 13 << 4 << 5;
    QTest::newRow("up to its open") << 6 << 0 << 2;
    QTest::newRow("past the end") << 3 << 11 << 5;
    QTest::newRow("nothing") << 7 << 3 << 0;
}

// Removing a span from a gap row leaves the tokens and the remembered pair as taking
// them out one by one from the last does.
void TstEquationEngine::gapRowSpanGoesAsItsTokensOneByOne()
{
    QFETCH(int, gapAt);
    QFETCH(int, index);
    QFETCH(int, n);
    KwETokenFactory pool;
    KwETokens tokens;
    for (const char c : QByteArray("a(b(c)d)ef(g)"))
        tokens.append(pool.newToken(c == '(' ? TK_OPEN : c == ')' ? TK_CLOSE : TK_LETTERS));
    KwEToken *extra = pool.newToken(TK_SPACE);
    KwEGapRow spanRow(tokens, &pool);
    KwEGapRow oneByOne(tokens, &pool);
    for (KwEGapRow *row : {&spanRow, &oneByOne}) {
        row->rememberPair(1, 7, 5); // deeper than it is: a scan answers otherwise
        row->insert(gapAt, extra);
        row->takeAt(gapAt);
    }
    spanRow.removeSpan(index, n);
    for (int k = std::min(index + n, oneByOne.count()) - 1; k >= index; --k)
        oneByOne.takeAt(k);
    QCOMPARE(spanRow.count(), oneByOne.count());
    for (int i = 0; i < oneByOne.count(); ++i) {
        QCOMPARE(spanRow.at(i), oneByOne.at(i));
        QCOMPARE(spanRow.matchingClose(i), oneByOne.matchingClose(i));
        QCOMPARE(spanRow.matchingCloseWithin(i, 3), oneByOne.matchingCloseWithin(i, 3));
    }
    // The same after changes before the pair and after it, and with the pair's opening
    // bracket back where the span was (a fold puts an enclosing pair back).
    for (KwEGapRow *row : {&spanRow, &oneByOne}) {
        row->insert(std::min(index, row->count()), tokens.at(1));
        row->insert(0, extra);
        row->insert(row->count(), extra);
    }
    for (int i = 0; i < oneByOne.count(); ++i) {
        QCOMPARE(spanRow.matchingClose(i), oneByOne.matchingClose(i));
        QCOMPARE(spanRow.matchingCloseWithin(i, 3), oneByOne.matchingCloseWithin(i, 3));
    }
}

void TstEquationEngine::lexerCutsEachOccurrence()
{
    KwETokenFactory pool;
    KwETokenList list;
    list.insertNew(0, TK_TEXT, &pool)->setText(QStringLiteral("a|b|"));
    list.lex(QStringLiteral("|"), TK_BAR, &pool);
    QCOMPARE(row(list), QStringLiteral("TEXT\"a\" BAR\"|\" TEXT\"b\" BAR\"|\""));

    // A cut at position 0 leaves an empty raw token until the next cleanup.
    KwETokenList cutList;
    cutList.insertNew(0, TK_TEXT, &pool)->setText(QStringLiteral("sinx"));
    cutList.cut(0, 0, 2, TK_FUNCTION, &pool);
    QCOMPARE(row(cutList), QStringLiteral("TEXT FUNCTION\"sin\" TEXT\"x\""));
    cutList.removeEmptyText();
    QCOMPARE(row(cutList), QStringLiteral("FUNCTION\"sin\" TEXT\"x\""));

    KwETokenList two;
    two.insertNew(0, TK_TEXT, &pool)->setText(QStringLiteral("ab(("));
    two.lex(QStringLiteral("[{("), TK_OPEN, &pool);
    two.lex(QStringLiteral("ab"), TK_LETTERS, &pool);
    QCOMPARE(row(two), QStringLiteral("LETTERS\"a\" LETTERS\"b\" OPEN\"(\" OPEN\"(\""));
}

void TstEquationEngine::secondTextOfTableTokens()
{
    KwEquationEngine engine;
    engine.setText(QStringLiteral("a>=pi+1"), KwEOptions(0));
    QCOMPARE(engine.tokens().count(), 5);
    QCOMPARE(engine.tokens().at(1)->text2(), QStringLiteral(">=pi+1"));
    QCOMPARE(engine.tokens().at(2)->text2(), QStringLiteral("pi+1"));
    QCOMPARE(engine.tokens().at(0)->text2(), QString());
    QCOMPARE(engine.tokens().at(4)->text2(), QString());
}

void TstEquationEngine::tablesCutInTurn_data()
{
    QTest::addColumn<QString>("macros"); // empty: option set 0's own
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");
    // The second texts of the tree's tokens that have one, in walk order, joined by "|".
    QTest::addColumn<QString>("secondTexts");

    // "si" is sigma, "sin" a function.
    QTest::newRow("a macro's cut wins over a later table's key across it")
        << "ns%N%" << "sins" << "GREEK\"\u03c3\" LETTERS\"N\"" << "si";
    QTest::newRow("a later table's key inside a macro's text")
        << "#s%sinx%" << "#s" << "GROUP\",\"[FUNCTION\"sin\" GROUP\",\"[LETTERS\"x\"]]"
        << "";
    QTest::newRow("second texts end at an earlier table's cut")
        << "#e%E%" << "pi#e+pi" << "GREEK\"\u03c0\" LETTERS\"E\" PLUS\"+\" GREEK\"\u03c0\""
        << "pi|pi";
    QTest::newRow("a whole word right after a macro's cut")
        << "#a%x%" << "#a(1)" << "LETTERS\"x\" CIRCLED\"\u2460\"" << "(1)";
    QTest::newRow("a whole word right before a macro's cut")
        << "#a%x%" << "(1)#a" << "CIRCLED\"\u2460\" LETTERS\"x\"" << "(1)";
    QTest::newRow("a whole word needs a space after it")
        << "" << "(1)x" << "GROUP\"(,)\"[NUMBER\"1\"] LETTERS\"x\"" << "";
    QTest::newRow("a shortcut between functions")
        << "" << "sinxx cos"
        << "GROUP\",\"[FUNCTION\"sin\" GROUP\",\"[LETTERS\"x\" POWER[GROUP\",\"[NUMBER\"2\"]]]] "
           "SPACE\" \" GROUP\",\"[FUNCTION\"cos\" GROUP\",\"[SPACE\" \"]]"
        << "";
    QTest::newRow("a macro's text with a later table's sign")
        << "" << "qf"
        << "LETTERS\"x\" EQUALS\"=\" GROUP\",\"[FRACTION\"/\"[GROUP\",\"[MINUS\"-\" LETTERS\"b\" "
           "TEXT\"\u00b1\" GROUP\",\"[SQRT\"sr\"[GROUP\",\"[LETTERS\"b\" POWER[GROUP\",\"[NUMBER\"2\"]] "
           "MINUS\"-\" NUMBER\"4\" LETTERS\"a\" LETTERS\"c\"]]]]][GROUP\",\"[NUMBER\"2\" LETTERS\"a\"]]]"
        << "+-sr(b2-4ac))/2a";
}

namespace {
void collectSecondTexts(const KwETokenList &list, QStringList &out)
{
    for (const KwEToken *token : list) {
        if (!token->text2().isEmpty())
            out << token->text2();
        for (int r = 0; r < 3; ++r)
            collectSecondTexts(token->row(r), out);
    }
}
} // namespace

// The tables cut the raw text one after the other: macros, arrows, whole words, symbols,
// shortcuts. A later table matches only in what earlier ones left raw, each cut's second
// text runs to the end of that stretch, and a table's text is raw again for the tables
// after it.
void TstEquationEngine::tablesCutInTurn()
{
    QFETCH(QString, macros);
    QFETCH(QString, text);
    QFETCH(QString, tree);
    QFETCH(QString, secondTexts);
    KwEOptions options(0);
    if (!macros.isEmpty())
        options.setMacroList(macros);
    KwEquationEngine engine;
    engine.setText(text, options);
    QStringList seconds;
    collectSecondTexts(engine.tokens(), seconds);
    QCOMPARE(row(engine.tokens()), tree);
    QCOMPARE(seconds.join(QLatin1Char('|')), secondTexts);
}

namespace {
// A second text, a large operator's or a stack's width or a matrix's geometry.
bool holdsRareState(const KwEToken *token)
{
    return !token->text2().isNull() || !token->typedKey().isNull() || token->operatorWidth() != 0
        || token->barPosition() != 0 || token->matrixGeometry() != nullptr;
}
}

// A token recycled for the next tree holds none of what the last one gave it.
void TstEquationEngine::rareStateGoesWhenRecycled_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("second text") << 0;
    QTest::newRow("tail of the cut text") << 1;
    QTest::newRow("operator width") << 2;
    QTest::newRow("bar position") << 3;
    QTest::newRow("matrix geometry") << 4;
}

void TstEquationEngine::rareStateGoesWhenRecycled()
{
    QFETCH(int, state);
    KwETokenFactory pool;
    KwEToken *token = pool.newToken(TK_LETTERS);
    QVERIFY(!holdsRareState(token));
    // Twice: the second time the token already has the part the first one made, cleared.
    for (int round = 0; round < 2; ++round) {
        switch (state) {
        case 0:
            token->set(TK_RELATION, QStringLiteral("="), QStringLiteral("=pi"), 0);
            break;
        case 1:
            token->setText2Tail(QStringLiteral("a>=pi"), 1, 2);
            QCOMPARE(token->text2(), QStringLiteral(">=pi"));
            QCOMPARE(token->typedKey(), QStringLiteral(">="));
            break;
        case 2:
            token->setOperatorWidth(7);
            break;
        case 3:
            token->setBarPosition(5);
            break;
        default:
            token->setMatrixGeometry(std::make_unique<KwEMatrixGeometry>());
            break;
        }
        QVERIFY(holdsRareState(token));
        pool.reset();
        QCOMPARE(pool.newToken(TK_LETTERS), token);
        QVERIFY(!holdsRareState(token));
    }
    // Set and recycled again with nothing given, it stays clear.
    token->set(TK_LETTERS, QStringLiteral("x"));
    pool.reset();
    QCOMPARE(pool.newToken(TK_LETTERS), token);
    QVERIFY(!holdsRareState(token));
}

void TstEquationEngine::scriptAndFractionLevels()
{
    KwEquationEngine engine;
    engine.setText(QStringLiteral("x^2"), KwEOptions(0));
    const KwEToken *power = engine.tokens().at(1);
    QCOMPARE(power->scriptLevel(), 0.0);
    QCOMPARE(power->exponent().first()->row(0).first()->scriptLevel(), 1.0);

    engine.setText(QStringLiteral("x\\a^2"), KwEOptions(0));
    const KwEToken *sub = engine.tokens().at(1);
    const KwEToken *inner = sub->subscript().first()->content().at(1);
    QCOMPARE(inner->kind(), int(TK_POWER));
    QCOMPARE(inner->scriptLevel(), 1.5);
    QCOMPARE(inner->exponent().first()->content().first()->scriptLevel(), 2.5);

    engine.setText(QStringLiteral("sum(i=1,n) i"), KwEOptions(0));
    const KwEToken *sum = engine.tokens().first();
    QCOMPARE(sum->lowerLimit().first()->scriptLevel(), 1.0);
    QCOMPARE(sum->operand().first()->scriptLevel(), 0.0);

    engine.setText(QStringLiteral("2 1/2"), KwEOptions(0));
    const KwEToken *small = engine.tokens().at(2)->content().first();
    QCOMPARE(small->kind(), int(TK_SMALLFRACTION));
    QCOMPARE(small->fractionDepth(), 0);
    QCOMPARE(small->numerator().first()->fractionDepth(), 1);

    // A small fraction inside a small fraction: depth 2 in the inner rows.
    KwETokenFactory pool;
    KwETokenList rowList;
    KwEToken *outer = rowList.insertNew(0, TK_SMALLFRACTION, &pool);
    KwEToken *nested = outer->row(0).insertNew(0, TK_SMALLFRACTION, &pool);
    KwEToken *digit = nested->row(1).insertNew(0, TK_NUMBER, &pool);
    rowList.assignFractionDepth(0);
    QCOMPARE(nested->fractionDepth(), 1);
    QCOMPARE(digit->fractionDepth(), 2);
}

namespace {
// The fraction depth and script level of every token of the tree, depth first.
QString levels(const KwETokenList &list)
{
    QString out;
    for (const KwEToken *t : list) {
        out += QStringLiteral("%1/%2(").arg(t->fractionDepth()).arg(t->scriptLevel());
        for (int r = 0; r < 3; ++r)
            out += levels(t->row(r)) + QLatin1Char(r < 2 ? '|' : ')');
    }
    return out;
}
}

void TstEquationEngine::levelsAreWhatTheWalksGive_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("eNotation");

    // Scripts that only a pass makes, and kinds that raise the level of a row.
    QTest::newRow("implicit power") << 0 << "x2+y3" << true;
    QTest::newRow("implicit power without E notation") << 1 << "x2+y3" << false;
    QTest::newRow("logarithm base") << 0 << "log2 8" << true;
    QTest::newRow("power of a bracket") << 0 << "(a+b)2" << true;
    QTest::newRow("E notation") << 0 << "6E23" << true;
    QTest::newRow("combination") << 0 << "5C2+3P1" << true;
    QTest::newRow("root index") << 0 << "3root8" << true;
    QTest::newRow("limits") << 0 << "sum(i=1,n) i^2" << true;
    QTest::newRow("evaluation limits") << 0 << "[x^2]1,3" << true;
    QTest::newRow("mixed number") << 0 << "2 1/2" << true;
    QTest::newRow("subscript") << 0 << "x\\1+x_" << true;
    // Trees without a script or a small fraction: every level 0.
    QTest::newRow("fractions") << 0 << "(1/2)/(3/4)+a/b" << true;
    QTest::newRow("groups") << 0 << "(a+(b-c))*[d]" << true;
    QTest::newRow("functions") << 0 << "sin x+sqrt(y)" << true;
    for (int set = 1; set < 7; ++set) {
        QTest::addRow("set %d", set) << set << "x2/2+1/2+2 1/2+log2 8+5C2+(a/b)^2" << true;
        QTest::addRow("set %d plain", set) << set << "(1/2)/(3/4)+a/b+sin x" << true;
    }
}

// The parse leaves out the walks that would give every token the level it has already;
// what it leaves must be what the walks give, also in an engine whose last tree had
// scripts and small fractions at every depth.
void TstEquationEngine::levelsAreWhatTheWalksGive()
{
    QFETCH(int, set);
    QFETCH(QString, text);
    QFETCH(bool, eNotation);
    KwEOptions options(set);
    options.setScientificE(eNotation);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("x^(y^(z\\2)) 2 1/2+[3 1/4]1,2+sum(i=1,n) 3root(2 1/2)"), options);
    engine.setText(text, options);
    const QString parsed = levels(engine.tokens());
    // The walks write into the tokens, which a copy of the row holds too.
    KwETokenList walked = engine.tokens();
    walked.assignFractionDepth(0);
    walked.assignScriptLevel(0.0, options);
    QCOMPARE(parsed, levels(engine.tokens()));
}

void TstEquationEngine::lowerCaseVectors_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("lowerCase");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");

    // The best guess: a row with i, j or k and no coordinate letter.
    QTest::newRow("unit letters") << 1 << 1 << "" << "3i+4j"
        << "NUMBER\"3\" BOLDVECTOR\"i\" PLUS\"+\" NUMBER\"4\" BOLDVECTOR\"j\"";
    QTest::newRow("no unit letter") << 0 << 1 << "" << "3a+4b"
        << "NUMBER\"3\" LETTERS\"a\" PLUS\"+\" NUMBER\"4\" LETTERS\"b\"";
    QTest::newRow("guessed per row") << 0 << 1 << "" << "x^i+j"
        << "LETTERS\"x\" POWER[GROUP\",\"[LETTERS\"i\"]] PLUS\"+\" LETTERS\"j\"";
    QTest::newRow("guess off") << 1 << 0 << "" << "3i+4j"
        << "NUMBER\"3\" LETTERS\"i\" PLUS\"+\" NUMBER\"4\" LETTERS\"j\"";
    // The chosen letters, wherever they stand.
    QTest::newRow("chosen letter") << 0 << 2 << "v" << "v+w"
        << "BOLDVECTOR\"v\" PLUS\"+\" LETTERS\"w\"";
    QTest::newRow("chosen letters") << 1 << 2 << "vw" << "v+w"
        << "BOLDVECTOR\"v\" PLUS\"+\" BOLDVECTOR\"w\"";
    QTest::newRow("none chosen") << 0 << 2 << "" << "v+w" << "LETTERS\"v\" PLUS\"+\" LETTERS\"w\"";
    QTest::newRow("chosen in a subscript") << 0 << 2 << "v" << "x\\v+v"
        << "LETTERS\"x\" SUBSCRIPT[GROUP\",\"[BOLDVECTOR\"v\"]] PLUS\"+\" BOLDVECTOR\"v\"";
}

void TstEquationEngine::lowerCaseVectors()
{
    QFETCH(int, set);
    QFETCH(int, lowerCase);
    QFETCH(QString, chosen);
    QFETCH(QString, text);
    QFETCH(QString, tree);
    KwEOptions options(set);
    options.setLowerCase(lowerCase);
    for (const QChar c : chosen)
        options.setLetters(c.unicode() - 'a', true);
    KwEquationEngine engine;
    engine.setText(text, options);
    QCOMPARE(row(engine.tokens()), tree);
}

void TstEquationEngine::relationPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("leadKind");
    QTest::addColumn<int>("mainIndex");
    QTest::addColumn<bool>("mainComparison");
    QTest::addColumn<int>("which");
    QTest::newRow("no relation") << "x+1" << false << 0 << -1 << false << 0;
    QTest::newRow("no relation flag") << "x+1" << true << 0 << -1 << false << -1;
    QTest::newRow("main") << "y=x+1" << true << 0 << 1 << true << 1;
    QTest::newRow("lead") << "=x+1" << false << int(TK_EQUALS) << -1 << false << 1;
    QTest::newRow("therefore") << "a tf b" << true << 0 << 2 << false << 2;
    QTest::newRow("greater or equal") << "x>=2" << false << 0 << 1 << true << 0;
}

void TstEquationEngine::relationPosition()
{
    QFETCH(QString, text);
    QFETCH(bool, flag);
    QFETCH(int, leadKind);
    QFETCH(int, mainIndex);
    QFETCH(bool, mainComparison);
    QFETCH(int, which);
    KwEquationEngine engine;
    engine.setText(text, KwEOptions(0));
    // Token widths come from measuring; give each token 10 pixels here.
    for (KwEToken *t : engine.tokens()) {
        KwEExtent e = t->extent();
        e.width = 10;
        t->setExtent(e);
    }
    engine.locateRelation(flag);
    const KwERelationInfo &info = engine.relationInfo();
    QCOMPARE(info.lead.kind(), leadKind);
    QCOMPARE(info.main.index(), mainIndex);
    QCOMPARE(info.main.isComparison(), mainComparison);
    QCOMPARE(info.which, which);
    if (mainIndex > 0) {
        QCOMPARE(info.main.prevIndex(), mainIndex - 1);
        QCOMPARE(info.main.x(), mainIndex * 10);
        QCOMPARE(info.main.prevRight(), mainIndex * 10);
        QCOMPARE(info.main.gapBefore(), 0);
    } else {
        QCOMPARE(info.main.width(), 0);
        QCOMPARE(info.main.x(), -1);
    }
    if (leadKind) {
        QCOMPARE(info.lead.index(), 0);
        QCOMPARE(info.lead.nextIndex(), 1);
        QCOMPARE(info.lead.gapAfter(), 0);
    }
}

void TstEquationEngine::runTextPieces()
{
    KwEquationEngine engine;
    const QStringList pieces = {QStringLiteral("x+"), QStringLiteral("sin y \"a b\""), QStringLiteral("=pi")};
    QList<KwTextStyle> fonts;
    for (int i = 0; i < 3; ++i)
        fonts << KwTextStyle{QFont(QStringLiteral("Arial"), 10 + i), QColor(Qt::black)};
    const KwEOptions options(0);
    QVERIFY(engine.setRunText(pieces.join(QString()), pieces, fonts, &options));
    QCOMPARE(engine.fonts().count(), 3);
    // x + ( sin ( y ) ) space "a b" = π
    QCOMPARE(row(engine.tokens()),
             QString::fromUtf8("LETTERS\"x\" PLUS\"+\" GROUP\",\"[FUNCTION\"sin\" SPACE\" \" GROUP\",\"[LETTERS\"y\"]] "
                               "SPACE\" \" QUOTED\"\"a b\"\" EQUALS\"=\" GREEK\"π\""));
    const KwETokenList &top = engine.tokens();
    QCOMPARE(top.at(0)->pieceIndex(), 0);
    QCOMPARE(top.at(1)->pieceIndex(), 0);
    QCOMPARE(top.at(2)->content().at(0)->pieceIndex(), 1);
    QCOMPARE(top.at(2)->content().at(2)->content().first()->pieceIndex(), 1);
    QCOMPARE(top.at(4)->pieceIndex(), 1);
    QCOMPARE(top.at(5)->pieceIndex(), 2);
    QCOMPARE(top.at(6)->pieceIndex(), 2);
}

// A run whose text stays as it was is parsed again when its options, its pieces or their
// fonts change, and only then: a new multiply sign reaches the LaTeX, a new size the tree.
void TstEquationEngine::runTextFollowsWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("reparsed");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<int>("timesPiece");
    const QString times = QStringLiteral("2\\times{x}^{2}");
    QTest::newRow("nothing") << "nothing" << false << times << 0;
    QTest::newRow("colour only") << "colour" << false << times << 0;
    QTest::newRow("multiply sign, refresh toggle flipped")
        << "multiply" << true << QStringLiteral("2\\cdot{x}^{2}") << 0;
    QTest::newRow("font size of the options") << "size" << true << times << 0;
    QTest::newRow("pieces cut elsewhere") << "pieces" << true << times << 1;
    QTest::newRow("a piece's font") << "font" << true << times << 0;
}

void TstEquationEngine::runTextFollowsWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, reparsed);
    QFETCH(QString, latex);
    QFETCH(int, timesPiece);
    const QString text = QStringLiteral("2*x^2");
    QStringList pieces = {QStringLiteral("2*"), QStringLiteral("x^2")};
    QList<KwTextStyle> fonts;
    for (int i = 0; i < 2; ++i)
        fonts << KwTextStyle{QFont(QStringLiteral("Arial"), 10), QColor(Qt::black)};
    KwEOptions options(0);
    options.setMultiplyStyle(0);
    KwEquationEngine engine;
    QVERIFY(engine.setRunText(text, pieces, fonts, &options));

    if (change == QLatin1String("colour")) {
        options.setFontColor(Qt::red);
    } else if (change == QLatin1String("multiply")) {
        options.setMultiplyStyle(1);
        options.setRefreshToggle(!options.refreshToggle());
    } else if (change == QLatin1String("size")) {
        QFont font = options.font();
        font.setPointSizeF(font.pointSizeF() * 2);
        options.setFont(font);
    } else if (change == QLatin1String("pieces")) {
        pieces = QStringList {QStringLiteral("2"), QStringLiteral("*x^2")};
    } else if (change == QLatin1String("font")) {
        fonts[1].font.setPointSize(20);
    }
    QCOMPARE(engine.setRunText(text, pieces, fonts, &options), reparsed);
    QCOMPARE(engine.tokens().at(1)->kind(), int(TK_TIMES));
    QCOMPARE(engine.tokens().at(1)->pieceIndex(), timesPiece);
    QCOMPARE(engine.options().font().pointSizeF(), options.font().pointSizeF());
    QCOMPARE(engine.fonts(), fonts);
    QCOMPARE(engine.toLaTeX(), latex);
    // Nothing changed since: nothing to do.
    QVERIFY(!engine.setRunText(text, pieces, fonts, &options));
}

// Passes that share a walk or are skipped when their kinds are absent give the trees
// they gave one after the other: each row's separators are judged before that row is
// bracketed (in child rows too), the bars are paired before anything reads them as
// brackets, and a group takes its power only where there is one.
void TstEquationEngine::passesKeepTheirOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");

    QTest::newRow("sentence commas stay plain") << QStringLiteral("x=1, y=2")
        << QStringLiteral("LETTERS\"x\" EQUALS\"=\" NUMBER\"1\" LISTSEP\",\" SPACE\" \" LETTERS\"y\" EQUALS\"=\" NUMBER\"2\"");
    QTest::newRow("commas filling a pair stack") << QStringLiteral("(a,b,c)")
        << QStringLiteral("GROUP\"(,)\"[MATRIX[GROUP\",\"[LETTERS\"a\"]][MATRIX[GROUP\",\"[LETTERS\"b\"]][GROUP\",\"[LETTERS\"c\"]]]]");
    QTest::newRow("columns with a blank between") << QStringLiteral("(1,2 3,4)")
        << QStringLiteral("GROUP\"(,)\"[BRACKETMATRIX[GROUP\",\"[NUMBER\"1\"] GROUP\",\"[NUMBER\"2\"] SPACE\" \" GROUP\",\"[NUMBER\"3\"] GROUP\",\"[NUMBER\"4\"]]]");
    QTest::newRow("pair after a letter") << QStringLiteral("A(2,3)")
        << QStringLiteral("LETTERS\"A\" GROUP\"(,)\"[MATRIX[GROUP\",\"[NUMBER\"2\"]][GROUP\",\"[NUMBER\"3\"]]]");
    // A function's arguments stay in a row: f(2,5) is f at 2 and 5, not f of a column.
    QTest::newRow("arguments of f") << QStringLiteral("f(2,5)")
        << QStringLiteral("LETTERS\"f\" GROUP\"(,)\"[NUMBER\"2\" LISTSEP\",\" NUMBER\"5\"]");
    QTest::newRow("arguments of g") << QStringLiteral("g(x,y)=x+y")
        << QStringLiteral("LETTERS\"g\" GROUP\"(,)\"[LETTERS\"x\" LISTSEP\",\" LETTERS\"y\"] EQUALS\"=\" LETTERS\"x\" PLUS\"+\" LETTERS\"y\"");
    QTest::newRow("arguments of a function word") << QStringLiteral("log(2,8)")
        << QStringLiteral("GROUP\",\"[FUNCTION\"log\" GROUP\"(,)\"[NUMBER\"2\" LISTSEP\",\" NUMBER\"8\"]]");
    QTest::newRow("evaluation limits") << QStringLiteral("[x^2]1,3")
        << QStringLiteral("GROUP\"[,]\"[LETTERS\"x\" POWER[GROUP\",\"[NUMBER\"2\"]]][GROUP\",\"[NUMBER\"3\"] GROUP\",\"[NUMBER\"1\"]]");
    QTest::newRow("blank after the comma: a list") << QStringLiteral("(n-1)d, 2")
        << QStringLiteral("GROUP\"(,)\"[LETTERS\"n\" MINUS\"-\" NUMBER\"1\"] LETTERS\"d\" LISTSEP\",\" SPACE\" \" NUMBER\"2\"");
    QTest::newRow("commas in an exponent") << QStringLiteral("x^(a,b)")
        << QStringLiteral("LETTERS\"x\" POWER[GROUP\",\"[MATRIX[GROUP\",\"[LETTERS\"a\"]][GROUP\",\"[LETTERS\"b\"]]]]");
    QTest::newRow("commas under an accent") << QStringLiteral("(x,y)_")
        << QStringLiteral("GROUP[MATRIX[GROUP\",\"[LETTERS\"x\"]][GROUP\",\"[LETTERS\"y\"]]]");
    QTest::newRow("accented pair and plain commas") << QStringLiteral("(1,2)_+x,y")
        << QStringLiteral("GROUP[MATRIX[GROUP\",\"[NUMBER\"1\"]][GROUP\",\"[NUMBER\"2\"]]] PLUS\"+\" LETTERS\"x\" LISTSEP\",\" LETTERS\"y\"");
    QTest::newRow("commas in a numerator") << QStringLiteral("f(x,y)/2")
        << QStringLiteral("LETTERS\"f\" GROUP\",\"[FRACTION\"/\"[GROUP\",\"[MATRIX[GROUP\",\"[LETTERS\"x\"]][GROUP\",\"[LETTERS\"y\"]]]][GROUP\",\"[NUMBER\"2\"]]]");
    QTest::newRow("column vectors over each other") << QStringLiteral("(a,b)/(c,d)")
        << QStringLiteral("GROUP\",\"[FRACTION\"/\"[GROUP\",\"[MATRIX[GROUP\",\"[LETTERS\"a\"]][GROUP\",\"[LETTERS\"b\"]]]][GROUP\",\"[MATRIX[GROUP\",\"[LETTERS\"c\"]][GROUP\",\"[LETTERS\"d\"]]]]]");
    QTest::newRow("limits of a sum") << QStringLiteral("sum(i=1,n) i")
        << QStringLiteral("BIGOP\"sum\"[LETTERS\"i\" EQUALS\"=\" NUMBER\"1\"][LETTERS\"n\"][LETTERS\"i\"] SPACE\" \"");
    QTest::newRow("fraction between commas") << QStringLiteral("1,2/3,4")
        << QStringLiteral("NUMBER\"1\" LISTSEP\",\" GROUP\",\"[FRACTION\"/\"[GROUP\",\"[NUMBER\"2\"]][GROUP\",\"[NUMBER\"3\"]]] LISTSEP\",\" NUMBER\"4\"");
    QTest::newRow("pairs of pairs") << QStringLiteral("((a,b),(c,d))")
        << QStringLiteral("GROUP\"(,)\"[MATRIX[GROUP\",\"[MATRIX[GROUP\",\"[LETTERS\"a\"]][GROUP\",\"[LETTERS\"b\"]]]][GROUP\",\"[MATRIX[GROUP\",\"[LETTERS\"c\"]][GROUP\",\"[LETTERS\"d\"]]]]]");
    QTest::newRow("bars over a fraction") << QStringLiteral("|x|/x")
        << QStringLiteral("GROUP\",\"[FRACTION\"/\"[GROUP\",\"[GROUP\"|,|\"[LETTERS\"x\"]]][GROUP\",\"[LETTERS\"x\"]]]");
    QTest::newRow("norm") << QStringLiteral("||x||")
        << QStringLiteral("GROUP\"|,|\"[GROUP\"|,|\"[LETTERS\"x\"]]");
    QTest::newRow("bars in a row") << QStringLiteral("|a|b|c|")
        << QStringLiteral("GROUP\"|,|\"[LETTERS\"a\"] LETTERS\"b\" GROUP\"|,|\"[LETTERS\"c\"]");
    QTest::newRow("bars around vectors") << QStringLiteral("-->a dp -->b=|-->a||-->b|")
        << QStringLiteral("ARROWRIGHT\"-->\"[LETTERS\"a\"] SPACE\" \" SYMBOL\"·\" SPACE\" \" ARROWRIGHT\"-->\"[LETTERS\"b\"] EQUALS\"=\" GROUP\"|,|\"[ARROWRIGHT\"-->\"[LETTERS\"a\"]] GROUP\"|,|\"[ARROWRIGHT\"-->\"[LETTERS\"b\"]]");
    QTest::newRow("determinant") << QStringLiteral("|a,c b,d|")
        << QStringLiteral("GROUP\"|,|\"[BRACKETMATRIX[GROUP\",\"[LETTERS\"a\"] GROUP\",\"[LETTERS\"c\"] SPACE\" \" GROUP\",\"[LETTERS\"b\"] GROUP\",\"[LETTERS\"d\"]]]");
    QTest::newRow("no bars") << QStringLiteral("x")
        << QStringLiteral("LETTERS\"x\"");
    QTest::newRow("powered group") << QStringLiteral("(a+b)^2")
        << QStringLiteral("GROUP\",\"[GROUP\"(,)\"[LETTERS\"a\" PLUS\"+\" LETTERS\"b\"]] POWER[GROUP\",\"[NUMBER\"2\"]]");
    QTest::newRow("implicit power after a group") << QStringLiteral("(a+b)2")
        << QStringLiteral("GROUP\",\"[GROUP\"(,)\"[LETTERS\"a\" PLUS\"+\" LETTERS\"b\"]] POWER[GROUP\",\"[NUMBER\"2\"]]");
    QTest::newRow("powered group over a number") << QStringLiteral("(x)^2/2")
        << QStringLiteral("GROUP\",\"[FRACTION\"/\"[GROUP\",\"[GROUP\"(,)\"[LETTERS\"x\"] POWER[GROUP\",\"[NUMBER\"2\"]]]][GROUP\",\"[NUMBER\"2\"]]]");
    QTest::newRow("E notation") << QStringLiteral("2E3")
        << QStringLiteral("NUMBER\"2\" TIMES\"*\" NUMBER\"10\" POWER[GROUP\",\"[NUMBER\"3\"]]");
}

void TstEquationEngine::passesKeepTheirOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, tree);
    KwEquationEngine engine;
    QVERIFY(engine.setText(text, KwEOptions(0)));
    QCOMPARE(row(engine.tokens()), tree);
    // A reused engine, whose pool recycles the tokens of another tree, gives the same.
    KwEquationEngine reused;
    reused.setText(QStringLiteral("(u,v)/|w|^2"), KwEOptions(0));
    QVERIFY(reused.setText(text, KwEOptions(0)));
    QCOMPARE(row(reused.tokens()), tree);
}

// The parse scans a text only with the tables that may cut it: a table left out must
// find nothing in the text or any stretch of it, in every option set and the minimal
// entry's private tables, for texts made of the keys' own characters.
void TstEquationEngine::tablesLeftOutCutNothing()
{
    QRandomGenerator random(4711);
    int leftOut = 0;
    for (int set = 0; set <= 7; ++set) {
        KwEOptions options(qMin(set, 6));
        std::shared_ptr<KwETableSet> own;
        if (set == 7) {
            // The minimal entry adds to tables it copies.
            own = std::make_shared<KwETableSet>(*KwETableSet::shared(options, KwETableSources(options)));
            own->addMinimal(KwEOptions(4));
        }
        const KwETableSet &tables = own ? *own : *KwETableSet::shared(options, KwETableSources(options));
        const KwEReplacementTable *const all[] = {&tables.macros(), &tables.shortcuts(),
                                                  &tables.arrows(), &tables.symbols(),
                                                  &tables.words()};
        QString alphabet = QStringLiteral(" x1(),|");
        for (const KwEReplacementTable *table : all) {
            for (int i = 0; i < table->count(); ++i)
                alphabet += table->entry(i).key;
        }
        QStringList texts = {QString(), QStringLiteral("x"), QStringLiteral("-->a"),
                             QStringLiteral("a<--b"), QStringLiteral("x<->y+-1"),
                             QStringLiteral("sqrt(b^2-4ac)"), QStringLiteral("alpha \u2192 pi")};
        for (int n = 0; n < 300; ++n) {
            QString text;
            const int length = random.bounded(1, 12);
            for (int c = 0; c < length; ++c)
                text += alphabet.at(random.bounded(alphabet.size()));
            texts << text;
        }
        for (const QString &text : texts) {
            const quint8 mayCut =
                tables.tablesThatMayCut(text.constData(), text.length(), KwETableSet::AllTables);
            for (const KwEReplacementTable *table : all) {
                if (mayCut & tables.bitOf(table))
                    continue;
                ++leftOut;
                for (int from = 0; from < text.length(); ++from) {
                    for (int to = from + 1; to <= text.length(); ++to) {
                        int at = -1;
                        QVERIFY2(!table->findFirst(text, from, to, at),
                                 qPrintable(QStringLiteral("set %1, table %2: %3")
                                                .arg(set)
                                                .arg(tables.bitOf(table))
                                                .arg(text.mid(from, to - from))));
                    }
                }
            }
        }
    }
    // The look leaves tables out at all (most texts hold no arrow).
    QVERIFY(leftOut > 1000);
    // Parsing with the look gives what scanning every table gives: a key of each
    // table, a key across a cut, and a value that is raw text again.
    KwEquationEngine engine;
    engine.setText(QStringLiteral("-->a+-b<->c"), KwEOptions(0));
    QCOMPARE(row(engine.tokens()).count(QStringLiteral("ARROW")), 2);
    engine.setText(QStringLiteral("xx+qf"), KwEOptions(0));
    QVERIFY(row(engine.tokens()).contains(QStringLiteral("POWER")));
}

KW_TEST_MAIN(TstEquationEngine)
#include "tst_equationengine.moc"
