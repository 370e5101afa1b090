#include "equation/options/kweoptions.h"
#include "equation/options/kweoptionrows.h"
#include "equation/options/kweprogramvariant.h"

#include "foundation/number/kwlocaleseparators.h"

#include <cstring>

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
    KwFields::applyPresets<KwEOptionsFields>(KwEOptionRows::fieldTable(), *this, set);
    m_optionSet = set;
    if (set == 0 && KwEProgramVariant::hasReverseImplies())
        m_relationList += QStringLiteral(",<==,8656");
    const KwLocaleSeparators separators;
    m_decimalPoint = separators.decimalPoint();
    m_listSeparator = separators.listSeparator();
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
