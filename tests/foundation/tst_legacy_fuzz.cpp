// Runs every old-file reader over arbitrary bytes. As a test it replays every cut of a
// well-formed record and a fixed set of random inputs; built with -DKW_FUZZ and
// -fsanitize=fuzzer it is a libFuzzer target over the same driver, fuzz/'s fuzz_legacy:
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKW_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_legacy
//   build-fuzz/fuzz/fuzz_legacy -max_total_time=600
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwpen.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPen>

#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what, int op)
{
    qFatal("legacy reader fuzz: %s (operation %d)", what, op);
    std::abort();
}

// Reads the data as a program of reader calls: each byte picks the next reader. Returns
// how many reads succeeded.
int readEverything(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    int succeeded = 0;
    // Seeking back and to tags can revisit bytes; the budget keeps such programs finite.
    int budget = 4 * data.size() + 16;
    while (!buffer.atEnd() && stream.status() == QDataStream::Ok && budget-- > 0) {
        quint8 op = 0;
        if (!readByte(stream, op))
            break;
        const qint64 before = buffer.pos();
        const qint64 remaining = buffer.size() - before;
        qint64 size = -1; // bytes a fixed-size reader takes
        bool ok = false;
        switch (op % 20) {
        case 0: { qint16 v; ok = readRawInt16(stream, v); size = 2; break; }
        case 1: { quint16 v; ok = readRawUInt16(stream, v); size = 2; break; }
        case 2: { qint32 v; ok = readRawInt32(stream, v); size = 4; break; }
        case 3: { double v; ok = readRawDouble(stream, v); size = 8; break; }
        case 4: { bool v; ok = readRawBool32(stream, v); size = 4; break; }
        case 5: { QPoint p; ok = readLegacyPoint(stream, p); size = 8; break; }
        case 6: { QRect r; ok = readLegacyRect(stream, r); size = ok || stream.status() == QDataStream::ReadPastEnd ? 16 : -1; break; }
        case 7: { QColor c; ok = readLegacyColorBGRA(stream, c); size = 4; break; }
        case 8: { QColor c; ok = readLegacyColorRef(stream, c); size = 4; break; }
        case 9: { QBrush b; ok = readLegacyBrush(stream, b); size = 8; break; }
        case 10: { QBrush b; ok = readLegacySolidBrush(stream, b); size = 16; break; }
        case 11: { KwPen p; ok = readLegacyPen(stream, p); size = 16; break; }
        case 12: { KwPen p; ok = readOldLegacyPen(stream, p); size = 20; break; }
        case 13: { QFont f; QColor c; ok = readLegacyTextFont(stream, f, c); size = 52; break; }
        case 14: { QFont f; QColor c; ok = readLegacyLogFont(stream, f, c); size = 72; break; }
        case 15: {
            QString text;
            ok = readLegacyString(stream, text);
            if (text.size() > 9999)
                broken("string held beyond its limit", op);
            break;
        }
        case 16: { quint8 n = 0; if (readByte(stream, n)) ok = streamSkip(stream, n); break; }
        case 17: {
            quint8 n = 0;
            if (readByte(stream, n)) {
                const qint64 at = buffer.pos();
                const qint64 step = qint8(n) / 16; // -8 to 7
                ok = streamSeekBack(stream, step);
                if (ok != (step >= 0 && step <= at) || buffer.pos() != (ok ? at - step : at))
                    broken("seeking back went elsewhere", op);
            }
            break;
        }
        case 18: { quint8 n = 0; if (readByte(stream, n)) debugLookAhead(stream, n); ok = true; break; }
        case 19: {
            quint8 n = 0;
            if (readByte(stream, n)) {
                const QString tag = QString::fromLatin1(data.mid(int(buffer.pos()), 1 + n % 3));
                ok = seekToTag(stream, tag, n & 0x80);
            }
            break;
        }
        }
        const qint64 taken = buffer.pos() - before;
        if (buffer.pos() > buffer.size())
            broken("position past the end", op);
        if (size >= 0 && ok && taken != size)
            broken("a read took the wrong number of bytes", op);
        if (size >= 0 && !ok && (taken != 0 || remaining >= size))
            broken("a failed read moved the stream or refused data that was there", op);
        if (!ok && op % 20 <= 15 && stream.status() == QDataStream::Ok)
            broken("a failed read left the stream Ok", op);
        succeeded += ok;
    }
    return succeeded;
}

}

#ifdef KW_FUZZ

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtFatalMsg) {
                fprintf(stderr, "%s\n", qPrintable(text));
                std::abort();
            }
        });
        return true;
    }();
    Q_UNUSED(quiet);
    readEverything(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}

#else

#include "kwtest.h"
#include "kwtestsanitized.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

class TstLegacyFuzz : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtFatalMsg || type == QtCriticalMsg)
                QFAIL(qPrintable(text));
        });
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    // One call of each reader on valid data, then every shorter cut of it.
    void everyCutOfAWellFormedRun()
    {
        QByteArray data;
        const auto le32 = [&data](qint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            data.append(b, 4);
        };
        data += char(15); data += char(5); data += "Hello";
        data += char(2); le32(-7);
        data += char(11); le32(2); data += QByteArray(4, char(200)); data += QByteArray(8, '\0');
        data += char(13); le32(-12); le32(700); data += QByteArray(4, '\1');
        data += QByteArray("Arial").leftJustified(32, '\0'); data += QByteArray(4, '\2'); le32(470);
        data += char(15); data += QByteArray::fromHex("ffffff06000000414243444546");
        data += char(6); data += QByteArray::fromHex("00000001000000020000000a0000000b");
        const int complete = readEverything(data);
        QCOMPARE(complete, 6);
        for (int cut = 0; cut < data.size(); ++cut)
            QVERIFY(readEverything(data.left(cut)) <= complete);
    }

    void randomInputs()
    {
        QRandomGenerator random(20261215);
        // A quarter of the inputs under the sanitizers, which read some fifteen times slower.
        for (int i = 0; i < (KwTest::sanitized ? 5000 : 20000); ++i) {
            QByteArray data(int(random.bounded(1, 200)), '\0');
            for (char &c : data)
                c = char(random.bounded(256));
            // Long-length prefixes and end-of-string bytes are where the readers branch.
            if (i % 3 == 0)
                data.replace(int(random.bounded(data.size())), 1, QByteArray(int(random.bounded(1, 9)), char(0xFF)));
            readEverything(data);
        }
    }
};

KW_TEST_MAIN(TstLegacyFuzz)
#include "tst_legacy_fuzz.moc"

#endif
