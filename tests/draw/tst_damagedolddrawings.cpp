#include "kwtest.h"
#include "kwtestdrawing.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// The drawing of draw/damageddrawings saved in the older drawing-file form (.kwd), damaged
// 300 ways and opened through File > Open: each copy opens whole or is refused with one
// message, the open document kept.
class TestDamagedOldDrawings : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestDrawing::startDamagedDrawings(m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init() { m_dialogs.messages.clear(); }

    void drawingFile() { KwTestDrawing::openDamagedDrawings(m_dialogs, m_folder, false, 87); }
};

KW_TEST_MAIN(TestDamagedOldDrawings)
#include "tst_damagedolddrawings.moc"
