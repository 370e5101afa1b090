// The defaults of the plane, axis, grid, 3-D space, function and graph option records:
// what setDefaults, reset and the quick presets leave, for every kind of plane, axis
// and function slot, in every form the record has (record text, stream block, settings
// file) and in the state no form holds. The digests were taken from the records before
// their defaults became rows of their field tables; a changed default changes one.
#include "kwtest.h"
#include "kwtestfieldtable.h"

#include "foundation/record/kwrecord.h"
#include "graph/options/kwoptiongraph4.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>

#include <functional>

namespace {

// Every field of the table changed from its value, as the field walks change it.
template <class Table, class Object>
void vary(const KwFieldTable<Table> &table, Object &object)
{
    // Only fields with a row in the table are reached; state outside it must be set by the varied
    // builders below. The row's setting goes along with the field into the change.
    for (const KwField<Table> &row : table)
        KwTest::changeField(row.field(object), row.setting);
}

// The name includes alpha, so a change in transparency alone shows up too: an opaque (10, 20, 30)
// reads #ff0a141e.
QString colourText(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// The axis state that no stored form holds.
QString axisState(const KwOptionAxis5 &a)
{
    // The order and spacing of this text are part of the digests. Adding, dropping or moving a
    // value changes every digest that contains an axis, whether or not a default changed.
    QString text;
    QTextStream out(&text);
    out << a.className() << ' ' << a.defaultsApplied() << ' ' << a.sizeFactor() << ' ' << a.isVertical() << ' '
        << a.midTitleOnNormalSide() << ' ' << a.notationSideFlag() << ' ' << a.endAlignment() << ' '
        << a.scaleAlignment() << ' ' << a.midAlignment() << ' ' << a.flipNormal() << ' ' << a.unsignedNegatives()
        << ' ' << a.useAlternativeEndTitle() << ' ' << a.zeroAnchored() << ' ' << a.isThreeD() << ' '
        << a.categoryLabels().join(QLatin1Char('|')) << ' ' << a.categoryLabelsExtra().join(QLatin1Char('|'));
    // The colours follow in the order the axis returns them, so two swapped colours also change
    // the text.
    for (const QColor &c : a.textColours())
        out << ' ' << colourText(c);
    out << '\n';
    return text;
}

// The grid adds just its class name and one flag; its other settings are covered by the stored
// forms.
QString gridState(const KwOptionPlaneGrid1 &g)
{
    return g.className() + QStringLiteral(" %1\n").arg(g.defaultsApplied());
}

// The states of the three axes and the grid are appended to the plane's own, so a default that
// goes wrong in a nested record also shows in the plane's digest.
QString planeState(const KwOptionPlane5 &p)
{
    return p.className() + QStringLiteral(" %1 %2 %3\n").arg(p.defaultsApplied()).arg(p.reservedFlag()).arg(p.sizeFactor())
            + axisState(p.xOpt()) + axisState(p.yOpt()) + axisState(p.sOpt()) + gridState(p.grid());
}

// This follows planeState, with a z axis in place of the s axis and the fit factor as a further
// value.
QString spaceState(const KwOptionSpace3D &s)
{
    return s.className()
            + QStringLiteral(" %1 %2 %3 %4\n").arg(s.defaultsApplied()).arg(s.reservedFlag()).arg(s.sizeFactor()).arg(s.fitFactor())
            + axisState(s.xOpt()) + axisState(s.yOpt()) + axisState(s.zOpt()) + gridState(s.grid());
}

// The constant set is recorded only as missing or present. Its address would differ from run to
// run and no digest could hold.
QString functionState(const KwOptionFunction4 &f)
{
    return f.className()
            + QStringLiteral(" %1 %2 %3 %4 %5 %6\n")
                      .arg(f.defaultsApplied)
                      .arg(f.componentsSplitFlag())
                      .arg(f.oldFormFlag())
                      .arg(f.constantSet() == nullptr)
                      .arg(f.slotNumber())
                      .arg(f.textsAsTyped());
}

// The plane and space states are nested here, followed by one line for each function slot in
// order. A change to an axis, grid or function state text therefore reaches the graph digests as
// well.
QString graphState(const KwOptionGraph4 &g)
{
    QString text = g.className()
            + QStringLiteral(" %1 %2 %3 %4 %5\n")
                      .arg(g.hideAll())
                      .arg(g.paintScale())
                      .arg(g.autoRotate[0])
                      .arg(g.autoRotate[1])
                      .arg(g.autoRotate[2])
            + planeState(g.plane()) + spaceState(g.space());
    for (const KwOptionFunction4 &f : g.functionOptions)
        text += functionState(f);
    return text;
}

// The writer is a template parameter because the records have writers of different kinds, free
// functions and a static member. The stream starts at the default version of the Qt in use, and
// its bytes go into the digest.
template <class Object, class Write>
QByteArray streamBlock(const Object &o, Write write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    write(out, o);
    return bytes;
}

// What the settings file holds after save, from empty settings.
QByteArray settingsFile(const std::function<void()> &save)
{
    // The settings are emptied before and after, so one record's keys can't appear in the next
    // record's bytes. In between, sync writes pending values to disk, since the file is read
    // directly and not through QSettings. A file that can't be opened gives empty bytes.
    QSettings().clear();
    save();
    QSettings s;
    s.sync();
    QFile file(s.fileName());
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QSettings().clear();
    return bytes;
}

// The record's forms and state, one after the other.
template <class Object, class Write>
QByteArray forms(const Object &record, Write write, const std::function<void(const Object &)> &save, const QString &state)
{
    // The text is taken from a copy, so the stream block, settings and state below describe the
    // record as it was passed in.
    Object o(record);
    QByteArray bytes = o.toRecordText(KwRecord::WriteVerbose).toUtf8();
    // The binary block is written as hex, which keeps the joined forms readable as text when they
    // are dumped. The dashed lines separate the four parts.
    bytes += "\n--\n" + streamBlock(record, write).toHex();
    bytes += "\n--\n" + settingsFile([&] { save(record); });
    bytes += "\n--\n" + state.toUtf8();
    return bytes;
}

// In this and the next five functions the record type is named in the call to forms. It can't be
// deduced through the std::function parameter from a lambda; once named, the lambda converts. The
// settings prefix, here A, becomes part of the saved keys, so changing it changes the digests.
QByteArray axisForms(const KwOptionAxis5 &a)
{
    return forms<KwOptionAxis5>(a, writeOptionAxis5, [](const KwOptionAxis5 &o) { o.saveSettings(QStringLiteral("A")); },
                                axisState(a));
}

QByteArray gridForms(const KwOptionPlaneGrid1 &g)
{
    return forms<KwOptionPlaneGrid1>(g, writeOptionPlaneGrid1,
                                     [](const KwOptionPlaneGrid1 &o) { o.saveSettings(QStringLiteral("G")); }, gridState(g));
}

QByteArray planeForms(const KwOptionPlane5 &p)
{
    return forms<KwOptionPlane5>(p, writeOptionPlane5, [](const KwOptionPlane5 &o) { o.saveSettings(QStringLiteral("P")); },
                                 planeState(p));
}

QByteArray spaceForms(const KwOptionSpace3D &s)
{
    return forms<KwOptionSpace3D>(s, writeOptionSpace3D,
                                  [](const KwOptionSpace3D &o) { o.saveSettings(QStringLiteral("S")); }, spaceState(s));
}

// Unlike the other records, a function is saved with a number besides the prefix; the fixed 1
// keeps the saved keys alike for every slot tested.
QByteArray functionForms(const KwOptionFunction4 &f)
{
    return forms<KwOptionFunction4>(f, KwOptionFunction3::writeStream,
                                    [](const KwOptionFunction4 &o) { o.saveSettings(QStringLiteral("F"), 1); },
                                    functionState(f));
}

// The graph's forms take in its plane, space and function slots, which makes its two digests the
// broadest ones: a change in a nested record may show here along with that record's own row.
QByteArray graphForms(const KwOptionGraph4 &g)
{
    return forms<KwOptionGraph4>(g, writeOptionGraph4, [](const KwOptionGraph4 &o) { o.saveSettings(QStringLiteral("KwG")); },
                                 graphState(g));
}

// Records away from their defaults in every stored field and in the state beside them,
// so that a reset or preset shows what it puts back and what it leaves.
KwOptionAxis5 variedAxis(const QString &name, bool threeD)
{
    // The defaults are applied first so that the field walk starts from known values, and each
    // field then differs from its default. The setters after it add the state that the table
    // doesn't reach, and come last so that the walk can't alter what they set.
    KwOptionAxis5 a;
    a.setDefaults(name, threeD);
    vary(KwOptionAxis5::fieldTable(), a);
    a.setFontsAndColours(QFont(QStringLiteral("DejaVu Serif"), 15), QColor(10, 20, 30));
    a.setSizeFactor(2.5);
    a.setUnsignedNegatives(true);
    a.setUseAlternativeEndTitle(true);
    a.setZeroAnchored(false);
    a.setDefaultsApplied(false);
    a.setCategoryLabels({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c")});
    return a;
}

KwOptionPlaneGrid1 variedGrid()
{
    // No defaults are applied by call here; the walk starts from the grid as constructed.
    KwOptionPlaneGrid1 g;
    vary(KwOptionPlaneGrid1::fieldTable(), g);
    return g;
}

KwOptionPlane5 variedPlane(int angleSystem)
{
    // The order matters. The walk changes the plane's own fields, the nested axes and grid are
    // then replaced whole, and the angle system is set after the walk, so that the caller's value
    // stands. The trigonometry cases depend on that, as they compare the three angle systems.
    KwOptionPlane5 p;
    p.setDefaults(0, QStringLiteral("Plane"));
    vary(KwOptionPlane5::fieldTable(), p);
    p.xOpt() = variedAxis(QStringLiteral("Plane-x"), false);
    p.yOpt() = variedAxis(QStringLiteral("Plane-y"), false);
    p.sOpt() = variedAxis(QStringLiteral("Plane-s"), false);
    p.grid() = variedGrid();
    p.setAngleSystem(angleSystem);
    p.setReservedFlag(true);
    p.setSizeFactor(3.0);
    p.setDefaultsApplied(false);
    return p;
}

KwOptionSpace3D variedSpace()
{
    // As in variedPlane, the nested records are replaced after the walk. The axes are made with
    // the 3-D flag set, so they start from the 3-D defaults, which differ from the flat ones.
    KwOptionSpace3D s;
    s.setDefaults(6, QStringLiteral("Space"));
    vary(KwOptionSpace3D::fieldTable(), s);
    s.xOpt() = variedAxis(QStringLiteral("Space-x"), true);
    s.yOpt() = variedAxis(QStringLiteral("Space-y"), true);
    s.zOpt() = variedAxis(QStringLiteral("Space-z"), true);
    s.grid() = variedGrid();
    s.setReservedFlag(true);
    s.setSizeFactor(3.0);
    s.setFitFactor(1.8);
    s.setDefaultsApplied(false);
    return s;
}

KwOptionFunction4 variedFunction()
{
    KwOptionFunction4 f;
    // The cast picks the base class that holds the stored fields, which the table's rows work on.
    // The flags and the slot number set below lie beside them and are given values by hand.
    vary(KwOptionFunction4::fieldTable(), static_cast<KwOptionFunction4Fields &>(f));
    f.setComponentsSplitFlag(true);
    f.setOldFormFlag(true);
    f.setTextsAsTyped(true);
    f.setSlotNumber(7);
    f.defaultsApplied = false;
    return f;
}

} // namespace

// The work is done in the data function: it builds every record and its bytes, and the test itself
// only hashes and compares them.
class TstOptionDefaults : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each row, but after the data function has built all the rows. It
    // therefore doesn't protect the building, and the data function clears the settings itself.
    void init() { QSettings().clear(); }
    void defaultsAsBefore_data();
    void defaultsAsBefore();
};

void TstOptionDefaults::defaultsAsBefore_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("digest");
    // The cases are gathered first and turned into rows at the end, once the table of digests
    // exists, so a name is written once for the case and looked up there.
    QVector<QPair<QString, QByteArray>> cases;
    auto add = [&](const QString &name, const QByteArray &bytes) { cases.append({name, bytes}); };

    // The name decides which axis's defaults apply. By the digests below, the plain name Graph
    // gives the same forms as Graph-x, both flat and 3-D, while y and z each have their own.
    for (const char *name : {"Graph-x", "Graph-y", "Graph-z", "Graph"}) {
        for (const bool threeD : {false, true}) {
            KwOptionAxis5 a;
            a.setDefaults(QString::fromLatin1(name), threeD);
            add(QStringLiteral("axis %1%2").arg(QLatin1String(name), threeD ? QStringLiteral(" 3-D") : QString()),
                axisForms(a));
        }
    }
    {
        // The result differs from the fresh Graph-y digest, so setDefaults doesn't put back
        // everything. This row fixes what it leaves alone as well as what it restores.
        KwOptionAxis5 a = variedAxis(QStringLiteral("Graph-y"), false);
        a.setDefaults(QStringLiteral("Graph-y"), false);
        add(QStringLiteral("axis defaults over a varied one"), axisForms(a));
        // The axis is varied anew before the reset, so the defaults just applied have no part in
        // this case.
        a = variedAxis(QStringLiteral("Graph-y"), true);
        a.reset(QStringLiteral("Graph-y"));
        add(QStringLiteral("axis reset"), axisForms(a));
    }

    {
        KwOptionPlaneGrid1 g;
        g.setDefaults(QStringLiteral("Plane-Grid"));
        add(QStringLiteral("grid"), gridForms(g));
        // Here too the digest differs from that of the fresh grid, so part of the varied grid
        // outlasts the defaults.
        g = variedGrid();
        g.setDefaults(QStringLiteral("Plane-Grid"));
        add(QStringLiteral("grid defaults over a varied one"), gridForms(g));
    }

    // Each kind is taken three ways: fresh, defaults over a varied plane, and reset of a varied
    // plane. By the digests, kinds 1, 2 and 6 agree in all three. Kind 3 has defaults of its own
    // but shares their reset, so a change meant for one kind may show in the rows of others.
    for (int kind = 0; kind <= 6; ++kind) {
        KwOptionPlane5 p;
        p.setDefaults(kind, QStringLiteral("Plane"));
        add(QStringLiteral("plane kind %1").arg(kind), planeForms(p));
        p = variedPlane(1);
        p.setDefaults(kind, QStringLiteral("Plane"));
        add(QStringLiteral("plane kind %1 over a varied one").arg(kind), planeForms(p));
        // The plane is built again for each case; carrying it over from the call above would mix
        // the effects of defaults and reset.
        p = variedPlane(1);
        p.reset(kind, QStringLiteral("Plane"));
        add(QStringLiteral("plane kind %1 reset").arg(kind), planeForms(p));
    }
    {
        // The preset starts from a plane away from its defaults, so the digest also pins down the
        // values that the preset doesn't touch.
        KwOptionPlane5 p = variedPlane(2);
        p.presetStandard();
        add(QStringLiteral("plane standard"), planeForms(p));
        // The trigonometry preset is taken once for each angle system, from otherwise equal
        // planes, and the three digests differ.
        for (int angleSystem = 0; angleSystem <= 2; ++angleSystem) {
            p = variedPlane(angleSystem);
            p.presetTrig();
            add(QStringLiteral("plane trigonometry, angles %1").arg(angleSystem), planeForms(p));
        }
    }

    // By the digests, kinds 0 and 6 have the same defaults, fresh or over a varied space, and part
    // only on reset. The reset rows are thus the ones that tell the two kinds apart.
    for (const int kind : {0, 6}) {
        KwOptionSpace3D s;
        s.setDefaults(kind, QStringLiteral("Space"));
        add(QStringLiteral("space kind %1").arg(kind), spaceForms(s));
        KwOptionSpace3D v = variedSpace();
        v.setDefaults(kind, QStringLiteral("Space"));
        add(QStringLiteral("space kind %1 over a varied one").arg(kind), spaceForms(v));
        KwOptionSpace3D r = variedSpace();
        r.reset(kind, QStringLiteral("Space"));
        add(QStringLiteral("space kind %1 reset").arg(kind), spaceForms(r));
    }

    // The list goes one step beyond each end of the slots 0 to 9. The digests show what happens
    // there: -1 gives the forms of slot 0 and 10 those of slot 9, the slot number in the state
    // included.
    for (const int slot : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        KwOptionFunction4 f;
        f.setDefaults(slot);
        add(QStringLiteral("function colour %1").arg(slot), functionForms(f));
    }
    {
        // Slot 4 over a varied function differs from the fresh slot 4 above, so some of the varied
        // state stays after setDefaults.
        KwOptionFunction4 f = variedFunction();
        f.setDefaults(4);
        add(QStringLiteral("function defaults over a varied one"), functionForms(f));
    }

    {
        // The settings are emptied before the graph is constructed, so that nothing saved earlier
        // can take part in this case.
        QSettings().clear();
        const KwOptionGraph4 g;
        add(QStringLiteral("graph"), graphForms(g));
        KwOptionGraph4 v;
        // Besides the graph's own fields, only the plane, function slot 3, two display values and
        // one rotation flag are moved from their defaults. The space and the other slots remain as
        // constructed or as the walk leaves them.
        vary(KwOptionGraph4::fieldTable(), v);
        v.plane() = variedPlane(1);
        v.functionOptions[3] = variedFunction();
        v.setHideAll(true);
        v.setPaintScale(2.0);
        v.autoRotate[1] = true;
        // Emptied again right before the defaults are set, so they can't depend on anything saved
        // up to here.
        QSettings().clear();
        v.setDefaults();
        add(QStringLiteral("graph defaults over a varied one"), graphForms(v));
    }

    // Taken from the records as they set their defaults in code.
    const QHash<QString, QByteArray> digests = {
        {QStringLiteral("axis Graph-x"), "ca680c2e6ee8ec26242c201ddda4311e3c7108f0"},
        {QStringLiteral("axis Graph-x 3-D"), "59f5348a6586a6a30ec4716bea1099fe01aef473"},
        {QStringLiteral("axis Graph-y"), "2418447f69a4100fbd5315d3b585f2a7baecf0dc"},
        {QStringLiteral("axis Graph-y 3-D"), "70df650b02c14c87a9e2f227592487d2ed33b762"},
        {QStringLiteral("axis Graph-z"), "f6ea2205cf14d542e94bdf6ed0b2abaca1fceb2c"},
        {QStringLiteral("axis Graph-z 3-D"), "238116d82bc017a9f969e12ea6662e1dc8d7f97f"},
        {QStringLiteral("axis Graph"), "ca680c2e6ee8ec26242c201ddda4311e3c7108f0"},
        {QStringLiteral("axis Graph 3-D"), "59f5348a6586a6a30ec4716bea1099fe01aef473"},
        {QStringLiteral("axis defaults over a varied one"), "c418e3d3f0b691585ef0de74ec6ded24a3df8452"},
        {QStringLiteral("axis reset"), "266bb72e2b070716bd7fae5c75ed51daa5c86779"},
        {QStringLiteral("grid"), "0ddab0d64ab6b68e183d2a11bd972bfda250f0cc"},
        {QStringLiteral("grid defaults over a varied one"), "f1b00205b09e7f19fd553cb5a611294ab9bf63f5"},
        {QStringLiteral("plane kind 0"), "d11716e7de179e865e5b7141722a7e28dfa296e9"},
        {QStringLiteral("plane kind 0 over a varied one"), "787287bb5a4354f1017cdc76170653bac28141a8"},
        {QStringLiteral("plane kind 0 reset"), "3c611d9b182566c501ed84e1a796bf9214bb215e"},
        {QStringLiteral("plane kind 1"), "e25e63b099655abd3b7857c4a176f5b4eb6bc640"},
        {QStringLiteral("plane kind 1 over a varied one"), "427bf1ace07b76081c588697eb82a795f2f94af4"},
        {QStringLiteral("plane kind 1 reset"), "96aa9dceaefcee2b572bc3b97c3e1d47fad2084f"},
        {QStringLiteral("plane kind 2"), "e25e63b099655abd3b7857c4a176f5b4eb6bc640"},
        {QStringLiteral("plane kind 2 over a varied one"), "427bf1ace07b76081c588697eb82a795f2f94af4"},
        {QStringLiteral("plane kind 2 reset"), "96aa9dceaefcee2b572bc3b97c3e1d47fad2084f"},
        {QStringLiteral("plane kind 3"), "6a198d3151d76b1f36dc037ec3ef9bc3697c34b6"},
        {QStringLiteral("plane kind 3 over a varied one"), "5f79f960f8deae2cab9ae2ddedfb4fdb07052736"},
        {QStringLiteral("plane kind 3 reset"), "96aa9dceaefcee2b572bc3b97c3e1d47fad2084f"},
        {QStringLiteral("plane kind 4"), "736d68dc46a4e852781e5fdef52190c5819c3d6e"},
        {QStringLiteral("plane kind 4 over a varied one"), "a3dae1ee09a9f4b35cfd30fa043e3474f8f91b8e"},
        {QStringLiteral("plane kind 4 reset"), "e626763c328f0226f21a5146a8ce0c9fff42c3be"},
        {QStringLiteral("plane kind 5"), "421d1cd31b188c6de7f28ad38a762e432acc71e6"},
        {QStringLiteral("plane kind 5 over a varied one"), "5c2b95c3eb3bb355c7ed9e616c8cdf95748fa5f5"},
        {QStringLiteral("plane kind 5 reset"), "b93906212a350ba4efc8f38c9ff36699b29ffa8a"},
        {QStringLiteral("plane kind 6"), "e25e63b099655abd3b7857c4a176f5b4eb6bc640"},
        {QStringLiteral("plane kind 6 over a varied one"), "427bf1ace07b76081c588697eb82a795f2f94af4"},
        {QStringLiteral("plane kind 6 reset"), "96aa9dceaefcee2b572bc3b97c3e1d47fad2084f"},
        {QStringLiteral("plane standard"), "8391d87f3c6f56f517aec1f06cea91355761db67"},
        {QStringLiteral("plane trigonometry, angles 0"), "6b26f46dea65696c1da5fe6fc7d5615f0635e21e"},
        {QStringLiteral("plane trigonometry, angles 1"), "ba4580443e0b984215c36bf38da1576d0667a38e"},
        {QStringLiteral("plane trigonometry, angles 2"), "e00153a4ce403cbb9a008aba7ae0197b69c4762e"},
        {QStringLiteral("space kind 0"), "8387b9520f9ef1e5d1c7c910a3c8ff2db9d27e8b"},
        {QStringLiteral("space kind 0 over a varied one"), "f422fc3dcdf49380de988ada3cfb74501ab618a4"},
        {QStringLiteral("space kind 0 reset"), "2bbb609e77100cae02775c27d9e3ab4060d75c37"},
        {QStringLiteral("space kind 6"), "8387b9520f9ef1e5d1c7c910a3c8ff2db9d27e8b"},
        {QStringLiteral("space kind 6 over a varied one"), "f422fc3dcdf49380de988ada3cfb74501ab618a4"},
        {QStringLiteral("space kind 6 reset"), "7f8fcb58ec36f1087d010c0bd824f8085ed4b5a9"},
        {QStringLiteral("function colour -1"), "e7806e35d7d7da68704b75cc994650a3cd87babd"},
        {QStringLiteral("function colour 0"), "e7806e35d7d7da68704b75cc994650a3cd87babd"},
        {QStringLiteral("function colour 1"), "fa4a1c53da26ba9eb1720ffae5542cf2c035e912"},
        {QStringLiteral("function colour 2"), "56381e6433f6510cb544bfc803de35b9da0b40b0"},
        {QStringLiteral("function colour 3"), "673f4c146c7dfa6652b85998c99b36553dab83c2"},
        {QStringLiteral("function colour 4"), "bfda8c10b69e03ffe22c66d209171caabbb38645"},
        {QStringLiteral("function colour 5"), "9c106975e5a4c1d88a341062ee3cf06a54340095"},
        {QStringLiteral("function colour 6"), "4017eca65dd7b4980cb85633353e8574938d67c3"},
        {QStringLiteral("function colour 7"), "7520fba12cd393b9afa9164f5279c9bc21301fd6"},
        {QStringLiteral("function colour 8"), "7899dbfd1994e22558cba4fd193e96e5d389c5fe"},
        {QStringLiteral("function colour 9"), "ee4a1b98426e72cc752bd6e60d0b3e881948b4d2"},
        {QStringLiteral("function colour 10"), "ee4a1b98426e72cc752bd6e60d0b3e881948b4d2"},
        {QStringLiteral("function defaults over a varied one"), "175e801354d3c0c2eb370d3afc0108637f115d1d"},
        {QStringLiteral("graph"), "bf53c5c035ac5d0859d0627bc65b9f69db65dddf"},
        {QStringLiteral("graph defaults over a varied one"), "83832b6c4205e2b2a6089d88b89c670ba01d8486"},
    };
    // A case without an entry in the table gets an empty digest and fails in the comparison, so a
    // new case can't slip through unchecked. An entry without a case isn't noticed, so a renamed
    // case must be renamed in both places.
    for (const auto &c : cases)
        QTest::newRow(qPrintable(c.first)) << c.second << digests.value(c.first);
}

void TstOptionDefaults::defaultsAsBefore()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, digest);
    // The digest is 40 lower-case hex digits, and the entries in the table must be written the
    // same way to compare equal.
    const QByteArray taken = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    // With this variable set, each row prints its digest as a line ready for the table. It comes
    // before the comparison, so rows that fail print too. Take new digests only when the change of
    // a default is intended.
    if (qEnvironmentVariableIsSet("KW_PRINT_DIGESTS"))
        qInfo("        {QStringLiteral(\"%s\"), \"%s\"},", QTest::currentDataTag(), taken.constData());
    // The forms themselves, to compare with those of an older build where a digest differs.
    const QString dumps = qEnvironmentVariable("KW_DUMP_FORMS");
    // The variable names a directory, which must exist already, since QFile doesn't create one; if
    // the file can't be opened, the dump is skipped and the test goes on. The block ends before
    // the checks, so the file is closed and complete even when the row fails.
    if (!dumps.isEmpty()) {
        QFile file(dumps + QLatin1Char('/') + KwTest::rowTag() + QStringLiteral(".txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QVERIFY(!bytes.isEmpty());
    // A mismatch says only that some byte of the four parts changed, not which. Comparing the
    // row's dump with one from a build that passes shows the field.
    QCOMPARE(taken, digest);
}

KW_TEST_MAIN(TstOptionDefaults)
#include "tst_optiondefaults.moc"
