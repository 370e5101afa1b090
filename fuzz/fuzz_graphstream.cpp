// The graph readers under libFuzzer: the stream block "KwGraphWidget" (the form a
// drawing's graph figure stores) and the graph's keyed record text. Configure with
// clang++ and KW_FUZZ on, build fuzz_graphstream, and run from the source folder:
//   build-fuzz/fuzz/fuzz_graphstream -max_total_time=600 -max_len=65536 fuzz/corpus/graph
// The first byte chooses the reader: above 0xF0 the record text; 0xE1 to 0xF0 the graph
// blocks of the older drawing files ("KwFuncGraph4" when odd, else "KwGraphData3");
// otherwise the stream, into a graph that owns its constants when the byte is odd, else
// one using a drawing's. With bit 2 (4) set the graph has an annotation list, read and
// written with each form ("annotationlist" in the record text).
#include "foundation/record/kwfileversion.h"
#include "graph/constants/kwconstantset.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "text/annotation/kwgraphannotations.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>

namespace {

QApplication *application()
{
    static int argc = 1;
    static char name[] = "fuzz_graphstream";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The readers' reports would cost more than the reading.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        auto *made = new QApplication(argc, argv);
        installGraphAnnotations();
        return made;
    }();
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    if (size < 1)
        return 0;
    const uint8_t mode = data[0];
    const bool annotated = (mode & 4) != 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    static KwConstantSet drawing;
    if (mode > 0xF0) {
        KwGraphWidget graph(nullptr, false, annotated);
        graph.fromRecordText(QString::fromUtf8(bytes));
        graph.recordText(0);
        return 0;
    }
    if (mode > 0xE0) {
        KwGraphWidget graph(nullptr, false, annotated);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        // The older blocks are read as the drawings of their own generation read them.
        if ((mode & 1) ? graph.readFuncGraph4(in, KwFileVersion::ofGeneration(4, false))
                       : graph.readGraphData3(in, KwFileVersion::ofGeneration(3, false))) {
            QByteArray out;
            QDataStream back(&out, QIODevice::WriteOnly);
            graph.writeStream(back);
        }
        return 0;
    }
    KwGraphWidget graph((mode & 1) ? nullptr : &drawing, false, annotated);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(QDataStream::Qt_4_6);
    if (graph.readStream(in, KwFileVersion())) {
        // What was taken is written again whole.
        QByteArray out;
        QDataStream back(&out, QIODevice::WriteOnly);
        back.setVersion(QDataStream::Qt_4_6);
        graph.writeStream(back);
    }
    return 0;
}
