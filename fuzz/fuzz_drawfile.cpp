// The drawing file reader under libFuzzer. Configure with clang++ and KW_FUZZ on, build
// fuzz_drawfile, and run from the source folder:
//   build-fuzz/fuzz/fuzz_drawfile -max_total_time=600 -max_len=65536 <copy of fuzz/corpus/drawing>
// (leak checking off, and the seeds copied first: see tests/DESIGN.md "Fuzzing").
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawfile.h"

#include "figures/framework/gadfactory.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>


namespace {

// No box may wait for a person while fuzzing.
class NoDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int) override
    {
        return 0x00000400;
    }
    int exec(QDialog *) override { return 0; }
    void beep() override {}
};

QApplication *application()
{
    static int argc = 1;
    static char name[] = "fuzz_drawfile";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The readers' debug reports would cost more than the reading.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        auto *made = new QApplication(argc, argv);
        static NoDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        registerFigureFamilies();
        return made;
    }();
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data), int(size));
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(QDataStream::Qt_4_6);
    // One document for every input: the reader replaces its pages each time.
    static KwDrawCollection collection;
    KwDrawFile::readCollection(in, collection, KwFileVersion::ofHeader(7, 2, 3));
    return 0;
}
