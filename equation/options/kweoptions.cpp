#include "equation/options/kweoptions.h"
#include "equation/options/kweprogramvariant.h"

#include "foundation/number/kwlocaleseparators.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int setCount = 7;

// Values that differ by option set, one row per field, one column per set (0..6).
// In the switch table Keep leaves the field as it was before setDefaults.
enum Switch : signed char { Off = 0, On = 1, Keep = -1 };

struct SwitchRow
{
    void (KwEOptionsFields::*set)(bool);
    Switch bySet[setCount];
};

const SwitchRow switchRows[] = {
    { &KwEOptionsFields::setDetectColumnVectors, { On, On, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setUseIndicatedVectors, { On, On, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setUseAutomaticVectors, { On, On, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setUseRododevizEntry, { On, On, On, On, On, Off, Off } },
    { &KwEOptionsFields::setUseOneFont, { On, Off, Off, On, On, On, On } },
    { &KwEOptionsFields::setUseWingdings, { On, On, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setWipeBackground, { Off, Keep, On, Off, Off, Off, On } },
    { &KwEOptionsFields::setAlignEquals, { Off, On, On, On, Off, Off, Off } },
    { &KwEOptionsFields::setShrinkNonAlgebraicFractions, { On, On, On, Off, Off, Off, Off } },
    { &KwEOptionsFields::setMinimalEntry, { Off, Off, Off, Off, On, Off, Off } },
    { &KwEOptionsFields::setUseMacros, { On, On, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setSpacedOperators, { On, On, On, On, Off, On, On } },
    { &KwEOptionsFields::setScientificE, { On, On, On, On, Off, On, On } },
    { &KwEOptionsFields::setBackslashSubscript, { On, On, Off, Off, Off, On, Off } },
    { &KwEOptionsFields::setSubscriptPass, { Off, Off, Off, Off, Off, On, Off } },
    { &KwEOptionsFields::setDetectMatrices, { On, On, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setQuotedText, { On, On, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setPlusMinus, { On, On, On, On, Off, On, On } },
    { &KwEOptionsFields::setLetterODegree, { Off, Off, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setBacktickDegree, { On, On, On, Off, On, Off, Off } },
    { &KwEOptionsFields::setTabMark, { On, On, On, Off, Off, Off, Off } },
    { &KwEOptionsFields::setLongDivision, { On, Off, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setArcOver, { On, Off, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setPermComb, { On, Off, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setRebuildTables, { On, On, Off, Off, Off, Off, Off } },
    { &KwEOptionsFields::setBinomialForm, { On, Keep, Keep, Keep, Keep, Keep, Keep } },
};

struct NumberRow
{
    void (KwEOptionsFields::*set)(int);
    int bySet[setCount];
};

const NumberRow numberRows[] = {
    { &KwEOptionsFields::setLowerCase, { 1, 0, 0, 0, 0, 0, 0 } },
    { &KwEOptionsFields::setDisplayVect, { 3, 0, 0, 0, 0, 0, 0 } },
    { &KwEOptionsFields::setDoubleCaps, { 1, 1, 0, 0, 0, 0, 0 } },
    { &KwEOptionsFields::setNegativeNumberStyle, { 0, 0, 0, 0, 1, 0, 0 } },
};

// Shared list texts. Sets 0, 5 and 6 use Unicode code points; sets 1 and 2 (and
// the relations of set 3) character codes of the Symbol font.
const char unicodeGreek[] =
    "pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,rh,961,SI,931,"
    "om,969,OM,937,si,963,ep,949,ze,950,et,951,io,953,ka,954,nu,957,xi,958,ta,964,up,965,"
    "ps,968,GA,915,DE,916,TH,920,LA,923,XI,926,PI,928,UP,933,PH,934,PS,936";
const char symbolGreek[] =
    "pi,112,th,113,al,97,be,98,ch,99,de,100,ph,102,ga,103,la,108,mu,109,rh,114,SI,S,"
    "om,119,OM,87,si,115,ep,101,ze,122,et,104,io,105,ka,107,nu,110,xi,120,ta,116,up,117,"
    "ps,121,GA,71,DE,68,TH,81,LA,76,XI,88,PI,80,UP,85,PH,70,PS,89";
const char unitWords[] = "cm,km,mm,L,mL,cL,kL,ML,mg,kg";
const char inverseFunctions[] = "sin-1,cos-1,tan-1";
const char powerShortcuts[] =
    "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,yyyyyy,y6";
const char accents[] = "::,:,^^,_";
const char symbolDegree[] = "',162";
#define KW_STATISTICS_FUNCTIONS \
    "normal,fisher,rank,standardize,zscore,incsize,rand,normp,normq,normpdf,randbetween," \
    "standardise,mpa,sort,sorta,sortd,deviation,freqtable,randnormal,round,sortcol,sortcola," \
    "sortcold,rank,ranka,rankd,percentile,stanine,decile,cumfreqtable,group,groupn,groupw," \
    "groupe,randbinomial,randbernoulli,randhypergeometric,randgeometric,randnegbinomial," \
    "predictx,predicty,residualx,residualy,residual,predict,seasonalise,row,fibonacci," \
    "tribonacci,triangular,randpoisson,randstudent,randchisquared,randlognormal," \
    "randexponential,diceroll"

// One row per vocabulary list; nullptr leaves the list as it was.
struct ListRow
{
    void (KwEOptionsFields::*set)(const QString &);
    const char *bySet[setCount];
};

const ListRow listRows[] = {
    { &KwEOptionsFields::setRelationList,
      { ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,8660,/ ,247,"
        "~=,8773,~~,8776,-=,8801,prop,8733",
        ">=,179,<=,163,!=,185,=/,185,=~,64,->,174,=>,222,<=>,219,/ ,184,~=,64,~~,187,-=,186,"
        "prop,181",
        ">=,179,<=,163,!=,185,=/,185,=~,64,=>,174,equ,222,/ ,184,~=,64,~~,187,-=,186,prop,181",
        ">=,179,<=,163,<>,185,!=,185,=/,185",
        "",
        ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800",
        ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,=>,8658,<=>,8660,/ ,247,~=,8773,"
        "~~,8776,-=,8801,prop,8733" } },
    { &KwEOptionsFields::setSymbolList,
      { "tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,notelement,8713,"
        "notsubset,8836,propersubset,8834,subset,8838,tf,8756,pd,8706,nabla,8711,te,8707,"
        "fa,8704,dp,183,es,8709",
        "+-,177,tri,D,inf,165,perp,^,para,2,and,199,or,200,element,206,notelement,207,"
        "notsubset,203,propersubset,205,subset,204,tf,92,^^,173,nabla,209,pd,182",
        "+-,177,tri,D,ang,208,inf,165,perp,^,para,2,and,199,or,200,element,206,subset,204,"
        "tf,92,^^,173,nabla,209,pd,182",
        "+-,177",
        "",
        "tri,8710,+-,177",
        "tri,8710,+-,177,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,"
        "notelement,8713,notsubset,8836,propersubset,8834,subset,8838,tf,8756,pd,8706,"
        "nabla,8711,te,8707,fa,8704,dp,183" } },
    // Sets 1 to 6 keep the number sets, extra symbols, circled numbers and marks.
    { &KwEOptionsFields::setNumberSetList,
      { "CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469", nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr } },
    { &KwEOptionsFields::setExtraSymbolList,
      { "el,8467,-+,8723", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } },
    { &KwEOptionsFields::setCircledList,
      { "(0),9450,(1),9312,(2),9313,(3),9314,(4),9315,(5),9316,(6),9317,(7),9318,(8),9319,"
        "(9),9320",
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } },
    { &KwEOptionsFields::setMarkList,
      { "ck,10003,tk,10003,cr,10007", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } },
    // The backquote gives the degree sign, "o" the ring operator.
    { &KwEOptionsFields::setDegreeList,
      { "`,176,o,8728", symbolDegree, symbolDegree, symbolDegree, "", "", "" } },
    { &KwEOptionsFields::setGreekList,
      { unicodeGreek, symbolGreek, symbolGreek, "pi,960,th,952", "pi,960", "pi,960,th,952,ph,966",
        unicodeGreek } },
    // Set 1 shares set 0's unit words.
    { &KwEOptionsFields::setUnitsList, { unitWords, unitWords, "", "", "", "", "" } },
    { &KwEOptionsFields::setFunctionList,
      { "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
        "abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint,asec,acosec,acot,arcsec,arccosec,arccot",
        "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
        "abs,arg",
        "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
        "exp,abs,arg,csc,sech,coth,csch,sgn," KW_STATISTICS_FUNCTIONS,
        "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
        "abs,arg,normal,exp,sgn,gint",
        "",
        "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
        "abs,arg,normal,exp,sgn,gint,cis,asec,acosec,acot,arcsec,arccosec,arccot",
        "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
        "abs,arg,normal,exp,sgn," KW_STATISTICS_FUNCTIONS } },
    { &KwEOptionsFields::setInverseFunctionList,
      { inverseFunctions, inverseFunctions, inverseFunctions, inverseFunctions, "",
        inverseFunctions, inverseFunctions } },
    { &KwEOptionsFields::setShortcutList,
      { "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,yyyyyy,y6,au,197",
        "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,yyyyyy,y6,ang,197",
        powerShortcuts, powerShortcuts, "", powerShortcuts, powerShortcuts } },
    { &KwEOptionsFields::setBigOperatorList,
      { "int,sigma,sum,product,lim,box,so,@", "int,sigma,sum,product,lim,box,so", "", "int", "",
        "int,@", "" } },
    { &KwEOptionsFields::setAccentList, { accents, accents, accents, "", "", "", accents } },
    { &KwEOptionsFields::setMacroList,
      { "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%",
        "#G%6.67E-11%#h%6.63E-34%#mp%1.67E-27%#mn%1.67E-27%#me%9.11E-31%#Avo%6.02E23", "", "", "",
        "", "" } },
};

#undef KW_STATISTICS_FUNCTIONS

const QLatin1String timesNewRoman("Times New Roman");

} // namespace

// The fields are value-initialised, which zeroes the bytes between them too, so that
// two options that hold the same fields mostly hold the same bytes (see operator=).
KwEOptions::KwEOptions()
    : KwEOptionsFields()
{
    setDefaults(0);
    setClassName(QStringLiteral("KwEOptions"));
}

KwEOptions::KwEOptions(int set)
    : KwEOptionsFields()
{
    setDefaults(set);
}

KwEOptions::KwEOptions(const KwEOptions &other)
    : KwFileBase()
    , KwEOptionsFields()
{
    KwEOptionsFields::operator=(other);
}

namespace {
// The bytes of the fields up to the end of the last one: the padding after it may hold
// what a derived class keeps there, so value-initialising the fields of options leaves
// it as it was (the padding between the fields it zeroes).
size_t fieldBytes()
{
    struct AfterFields : KwEOptionsFields
    {
        char after;
    };
    static const size_t bytes = [] {
        const AfterFields probe{};
        const char *fields = reinterpret_cast<const char *>(static_cast<const KwEOptionsFields *>(&probe));
        return size_t(&probe.after - fields);
    }();
    return bytes;
}
}

bool KwEOptions::holdsSameFields(const KwEOptions &other) const
{
    const auto *mine = reinterpret_cast<const char *>(static_cast<const KwEOptionsFields *>(this));
    const auto *theirs = reinterpret_cast<const char *>(static_cast<const KwEOptionsFields *>(&other));
    return std::memcmp(mine, theirs, fieldBytes()) == 0;
}

KwEOptions &KwEOptions::operator=(const KwEOptions &other)
{
    // An engine takes its options at every parse, mostly the very ones it holds. Fields
    // equal byte for byte are the same fields, so the copy, which counts the shares of
    // some thirty texts up and down, is left out; bytes that differ only between the
    // fields just cost the copy.
    if (!holdsSameFields(other))
        KwEOptionsFields::operator=(other);
    return *this;
}

KwEOptions::~KwEOptions() = default;

void KwEOptions::setDefaults(int set)
{
    m_powerRaise = 0.6;
    m_minimalEntry = false;
    m_hashToken = false;
    m_fractionGap = 0;
    m_sqrtGap = 6;
    m_boxGap = 5;
    m_sqrtThickness1 = 30;
    m_sqrtThickness2 = 90;
    m_multiplyStyle = 0;
    m_fracLevelMax = 4;
    m_powerLevelMax = 2;
    m_fracLevelRatio = 0.3;
    m_powerLevelRatio = 0.3;
    m_generalPen = KwPen(QColor(Qt::black));
    m_generalPen.setPoints(0.75);
    m_integralStyle = 0;
    m_permCombStyle = 2;
    m_unitsBold = true;
    m_unitsItalic = true;
    m_quoteBold = false;
    m_quoteItalic = true;
    m_unitsFont = timesNewRoman;
    m_quoteFont = timesNewRoman;
    m_functionFont = timesNewRoman;
    m_vectorFont = timesNewRoman;
    const QColor black(Qt::black);
    m_greekColor = black;
    m_variableColor = black;
    m_functionColor = black;
    m_unitColor = black;
    m_quoteColor = black;
    m_vectorColor = black;
    m_redTicks = false;
    m_shrinkNonAlgebraicFractions = true;
    m_expandSubtract = true;
    m_negativeNumberStyle = 0;
    m_matrixVerticalSpacing = 500;
    m_matrixHorizontalSpacing = 500;
    m_matrixAlign = 1;
    m_useWordFont = false;
    m_letterODegree = false;
    m_backtickDegree = true;
    m_tabMark = true;
    m_font = QFont(timesNewRoman, 12);
    m_fontColor = black;
    m_scale = 1.0;
    m_optionSet = set;
    m_plainMixedNumbers = false;
    m_thickVinculum = false;

    if (set >= 0 && set < setCount) {
        for (const SwitchRow &row : switchRows) {
            if (row.bySet[set] != Keep)
                (this->*row.set)(row.bySet[set] == On);
        }
        for (const NumberRow &row : numberRows)
            (this->*row.set)(row.bySet[set]);
        for (const ListRow &row : listRows) {
            if (row.bySet[set])
                (this->*row.set)(QString::fromLatin1(row.bySet[set]));
        }
        if (set == 0 && KwEProgramVariant::hasReverseImplies())
            m_relationList += QStringLiteral(",<==,8656");
        if (set >= 3)
            m_font = QFont(QStringLiteral("Arial"), 10);
    }

    const KwLocaleSeparators separators;
    m_decimalPoint = separators.decimalPoint();
    m_listSeparator = separators.listSeparator();
    m_tabWidth = 80;
    m_verticalSpacing = 1000;
    m_raiseDecimal = false;
    m_functionsItalic = false;
    m_functionsBold = false;
    m_variablesItalic = true;
    m_variablesBold = false;
    m_greekItalic = false;
    m_greekBold = false;
    std::fill(std::begin(m_letters), std::end(m_letters), false);
    m_arrowHeadStyle = 0;
    m_usePhiVariant = false;
    m_useSigmaVariant = false;
    m_useThetaVariant = false;
    m_useUpsilonVariant = false;
}

bool KwEOptions::isEquivalent(const KwEOptions &other) const
{
    // Only what changes the token tree of an unchanged text counts; every other edit
    // is signalled by flipping refreshToggle.
    return m_scale == other.m_scale && m_font == other.m_font
        && m_verticalSpacing == other.m_verticalSpacing
        && m_detectColumnVectors == other.m_detectColumnVectors
        && m_alignEquals == other.m_alignEquals && m_refreshToggle == other.m_refreshToggle;
}

QString KwEOptions::logicNames() const
{
    return QLatin1String("_and,") + m_logicAnd + QLatin1String(",_or,") + m_logicOr
        + QLatin1String(",_imp,") + m_logicImplies + QLatin1String(",_not,") + m_logicNot
        + QLatin1String(",_qed,") + m_logicQed + QLatin1String(",_iff,") + m_logicIff
        + QLatin1String(",_nor,") + m_logicNor;
}

QStringList KwEOptions::macroParts() const
{
    return m_macroList.split(QLatin1Char('%'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

void KwEOptions::setFontAndColor(const QFont &font, const QColor &color)
{
    m_font = font;
    m_fontColor = color;
}

QFont KwEOptions::baseFont() const
{
    return m_font;
}

void KwEOptions::scaleFont(double factor)
{
    QFont font = baseFont();
    // A font sized in pixels has no point size to scale; scale its pixels instead.
    if (factor > 0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (factor > 0 && font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    setFontAndColor(font, QColor(Qt::black));
}
