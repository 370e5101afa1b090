// The rows of the equation options, built from the one list KW_EOPTION_FIELDS
// (kweoptions.h), and the texts and values its setting and preset columns name.

#include "equation/options/kweoptionrows.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

#include <optional>
#include <type_traits>

namespace {

using F = KwEOptionsFields;

// The setting column.
const std::optional<KwSetting> noSetting;
// The fallback is the value the option set gave.
KwSetting held()
{
    return KwSetting::held();
}

// The preset column.
struct Keep
{
};
// A type of its own rather than a reserved value, so that overload resolution tells "leave the
// field" apart from every value a row can write, false and 0 included.
constexpr Keep keep;
constexpr bool on = true;
constexpr bool off = false;

// An invalid QVariant marks a cell without a value; it differs from a variant holding false or 0,
// which is a preset like any other.
QVariant presetCell(Keep)
{
    return QVariant();
}
// Literals and the list arrays land here and not in the template: both match exactly, and a plain
// function wins such a tie. The field then gets a QString instead of a character array.
QVariant presetCell(const char *text)
{
    return QString::fromLatin1(text);
}
// The variant keeps the type as the row writes it: 80 is an int, 0.6 a double, on a bool. A double
// field such as scale is therefore given 1.0, not 1.
template <class T>
QVariant presetCell(const T &value)
{
    return QVariant::fromValue(value);
}

// Adds the notation of the preset column to KwPreset but no data, so nothing is lost when addRow
// assigns it to the field's preset.
struct Preset : KwPreset
{
    // The conversion from Keep is implicit so that a bare keep can be passed where addRow takes a
    // Preset. Declaring it drops the implicit default constructor, which every() and bySet() need.
    Preset() = default;
    Preset(Keep) {}

    // Fills a copy, so a value from every() stays beside the cells. For the Font row the cells of
    // sets 0 to 2 are left invalid with Times 12 still in every, and those of sets 3 to 6 hold
    // Arial 10.
    template <class... Cells>
    Preset bySet(const Cells &...cells) const
    {
        static_assert(sizeof...(Cells) == variantCount, "a value for each of the seven option sets");
        Preset p = *this;
        // The comma fold runs left to right, which pairs the first argument with set 0 and the
        // last with set 6.
        int set = 0;
        ((p.perVariant[set++] = presetCell(cells)), ...);
        return p;
    }
};

template <class T>
Preset every(const T &value)
{
    Preset p;
    p.every = presetCell(value);
    return p;
}

// Starts without a common value, so a keep here has nothing behind it: WipeBackground stays as it
// was when set 1 is applied.
template <class... Cells>
Preset bySet(const Cells &...cells)
{
    return Preset().bySet(cells...);
}

// The first call of rows() copies these constants, so it must come after this file's globals are
// built, not from a static initialiser elsewhere.
const QString times = QStringLiteral("Times New Roman");
const QColor black(Qt::black);
const QFont arial10(QStringLiteral("Arial"), 10);

KwPen presetPen()
{
    KwPen pen(black);
    pen.setPoints(0.75);
    return pen;
}
// The settings hold a Qt pen: a missing one reads as the pen made from it.
KwPen settingsPen()
{
    return KwPen(presetPen().pen());
}

// Shared list texts. Sets 0, 5 and 6 use Unicode code points; sets 1 and 2 (and
// the relations of set 3) character codes of the Symbol font.
const char unicodeGreek[] =
    "pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,rh,961,SI,931,"
    "om,969,OM,937,si,963,ep,949,ze,950,et,951,io,953,ka,954,nu,957,xi,958,ta,964,up,965,"
    "ps,968,GA,915,DE,916,TH,920,LA,923,XI,926,PI,928,UP,933,PH,934,PS,936";
// A value of digits is a code, any other the character itself: "pi,112" is the letter p, which the
// Symbol font draws as pi, and "SI,S" the letter S, drawn as capital sigma.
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
// A macro, not an array, so that the compiler can join it to the literals of functions2 and
// functions6. The text before it has to end with a comma.
#define KW_STATISTICS_FUNCTIONS \
    "normal,fisher,rank,standardize,zscore,incsize,rand,normp,normq,normpdf,randbetween," \
    "standardise,mpa,sort,sorta,sortd,deviation,freqtable,randnormal,round,sortcol,sortcola," \
    "sortcold,rank,ranka,rankd,percentile,stanine,decile,cumfreqtable,group,groupn,groupw," \
    "groupe,randbinomial,randbernoulli,randhypergeometric,randgeometric,randnegbinomial," \
    "predictx,predicty,residualx,residualy,residual,predict,seasonalise,row,fibonacci," \
    "tribonacci,triangular,randpoisson,randstudent,randchisquared,randlognormal," \
    "randexponential,diceroll"

// The space in "/ " belongs to the key; trimming the list would turn every plain slash into the
// division sign.
const char relations0[] =
    ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,8660,/ ,247,"
    "~=,8773,~~,8776,-=,8801,prop,8733";
const char relations1[] =
    ">=,179,<=,163,!=,185,=/,185,=~,64,->,174,=>,222,<=>,219,/ ,184,~=,64,~~,187,-=,186,"
    "prop,181";
// Not interchangeable with relations1: here "=>" gives 174, which set 1 gives for "->", and 222
// goes by "equ".
const char relations2[] =
    ">=,179,<=,163,!=,185,=/,185,=~,64,=>,174,equ,222,/ ,184,~=,64,~~,187,-=,186,prop,181";
const char relations3[] =
    ">=,179,<=,163,<>,185,!=,185,=/,185";
const char relations5[] =
    ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800";
const char relations6[] =
    ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,=>,8658,<=>,8660,/ ,247,~=,8773,"
    "~~,8776,-=,8801,prop,8733";
const char symbols0[] =
    "tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,notelement,8713,"
    "notsubset,8836,propersubset,8834,subset,8838,tf,8756,pd,8706,nabla,8711,te,8707,"
    "fa,8704,dp,183,es,8709";
const char symbols1[] =
    "+-,177,tri,D,inf,165,perp,^,para,2,and,199,or,200,element,206,notelement,207,"
    "notsubset,203,propersubset,205,subset,204,tf,92,^^,173,nabla,209,pd,182";
const char symbols2[] =
    "+-,177,tri,D,ang,208,inf,165,perp,^,para,2,and,199,or,200,element,206,subset,204,"
    "tf,92,^^,173,nabla,209,pd,182";
const char symbols6[] =
    "tri,8710,+-,177,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,"
    "notelement,8713,notsubset,8836,propersubset,8834,subset,8838,tf,8756,pd,8706,"
    "nabla,8711,te,8707,fa,8704,dp,183";
// Zero needs its own code because U+24EA lies outside the run that starts at U+2460; the others
// are 9311 plus the digit, as 9320 for (9).
const char circled0[] =
    "(0),9450,(1),9312,(2),9313,(3),9314,(4),9315,(5),9316,(6),9317,(7),9318,(8),9319,"
    "(9),9320";
const char functions0[] =
    "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
    "abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint,asec,acosec,acot,arcsec,arccosec,arccot";
const char functions1[] =
    "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
    "abs,arg";
const char functions2[] =
    "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
    "exp,abs,arg,csc,sech,coth,csch,sgn," KW_STATISTICS_FUNCTIONS;
const char functions3[] =
    "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
    "abs,arg,normal,exp,sgn,gint";
const char functions5[] =
    "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
    "abs,arg,normal,exp,sgn,gint,cis,asec,acosec,acot,arcsec,arccosec,arccot";
const char functions6[] =
    "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
    "abs,arg,normal,exp,sgn," KW_STATISTICS_FUNCTIONS;
const char shortcuts0[] =
    "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,yyyyyy,y6,au,197";
const char shortcuts1[] =
    "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,yyyyyy,y6,ang,197";
// The closing '%' makes macroParts() return seven parts, the last one empty; macros1 has none and
// gives twelve.
const char macros0[] =
    "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%";
const char macros1[] =
    "#G%6.67E-11%#h%6.63E-34%#mp%1.67E-27%#mn%1.67E-27%#me%9.11E-31%#Avo%6.02E23";

#undef KW_STATISTICS_FUNCTIONS

// One field of a stored type; the locale separators (QChar) have no row.
template <class T>
void addRow(QVector<KwEOptionRow> &rows, const char *key, T F::*member, int since,
            const std::optional<KwSetting> &setting, const Preset &preset)
{
    // The branch is discarded for QChar at compile time, so no field is ever built for that type.
    if constexpr (!std::is_same_v<T, QChar>) {
        // A row with since 0 and noSetting is still added: no form stores it, but presets, copies
        // and comparisons walk it.
        const auto forms = since > 0 ? KwField<F>::InRecord : KwField<F>::SettingsOnly;
        KwField<F> field(key, member, setting, forms);
        field.preset = preset;
        rows.append({field, since});
    }
}

} // namespace

namespace KwEOptionRows {

// The pointers to private members are formed inside this function because it is the friend of
// KwEOptionsFields; addRow only receives them.
const QVector<KwEOptionRow> &rows()
{
    static const QVector<KwEOptionRow> table = [] {
        QVector<KwEOptionRow> r;
#define KW_EOPTION_ROW(type, getter, Name, initial, key, since, setting, preset) \
    addRow<type>(r, key, &F::m_##getter, since, setting, preset);
// A member pointer cannot name one array element, so each letter gets a lambda, with i captured by
// value to outlive the loop. For i = 2 the record key is "Letters[2]" and the settings key
// "Letters_C".
#define KW_EOPTION_LETTERS(initial, since) \
    for (int i = 0; i < 26; ++i) { \
        const QByteArray settingsKey = QByteArray("Letters_") + char('A' + i); \
        KwField<F> field(QStringLiteral("Letters[%1]").arg(i), \
                         [i](F &f) { return KwFieldRef(&f.m_letters[i]); }, \
                         KwSetting(false).named(settingsKey.constData()).byDefault()); \
        r.append({field, since}); \
    }
        KW_EOPTION_FIELDS(KW_EOPTION_ROW, KW_EOPTION_LETTERS)
#undef KW_EOPTION_ROW
#undef KW_EOPTION_LETTERS
        return r;
    }();
    return table;
}

// Holds copies of the fields in row order, without their since; the first call also builds rows().
const KwFieldTable<KwEOptionsFields> &fieldTable()
{
    static const KwFieldTable<KwEOptionsFields> table = [] {
        KwFieldTable<KwEOptionsFields> fields;
        for (const KwEOptionRow &row : rows())
            fields.append(row.field);
        return fields;
    }();
    return table;
}

// Compares record keys exactly, case included, so "UseWordFontDEP" is found but its settings name
// "UseWordFont" is not. The pointer stays valid because the table never changes once built.
const KwEOptionRow *find(const QString &key)
{
    for (const KwEOptionRow &row : rows()) {
        if (row.field.key == key)
            return &row;
    }
    return nullptr;
}

} // namespace KwEOptionRows
