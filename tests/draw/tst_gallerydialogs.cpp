/*
 * Drives the gallery display widget and the gallery dialogs with synthetic mouse and key events
 * and checks what they show, select and store. Apart from the layout test, the tests write small
 * gallery files into a directory of their own, scan them into a KwGalleryCollection and hand that
 * to the widget or dialog under test. Nested dialogs and message boxes go through KwDialogs, whose
 * instance is replaced for each run by a scripted one, so nothing waits for a user. Results are
 * read from the widgets, from the collection they share, and from the files through a fresh
 * KwGallery.
 */
#include "kwtest.h"
#include "kwtestfigure.h"

#include "draw/gallery/kwgallery.h"
#include "draw/gallery/kwgallerycollection.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/gallery/kwgallerydisplaywidget.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtTest/QSignalSpy>

#include <functional>

namespace {
// Stands in for the user wherever the code asks through KwDialogs. It records messages and beeps
// for later comparison, and hands a dialog due for modal execution to the test's own function,
// which can fill in its fields and decide the result.
class ScriptedDialogs : public KwDialogs
{
public:
    QStringList messages;
    int answer = QMessageBox::Ok;
    int beeps = 0;
    // Gets the real dialog object in place of showing it; its return value becomes the result of
    // exec(). While it is empty, exec() reports Rejected, so an unscripted dialog counts as
    // cancelled.
    std::function<int(QDialog *)> onExec;
    int message(QWidget *, Icon, const QString &title, const QString &text, int, int) override
    {
        // Title and text are joined so that a test compares one string per message, for example
        // "Delete Figure|Confirm Figure Deletion".
        messages << title + QLatin1Char('|') + text;
        return answer;
    }
    int exec(QDialog *dialog) override { return onExec ? onExec(dialog) : QDialog::Rejected; }
    void beep() override { ++beeps; }
};

// A plain square of the thumbnail size, so a pixel read at a cell's centre gives exactly this
// colour.
QImage swatch(QRgb colour)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The x of the first control point serves as the figure's identity: tests read position(0).x back
// after moving, deleting or reloading to tell which figure sits at an index.
KwFigure *makeFigure(double x)
{
    static GADFactory registry;
    KwFigure *figure = registry.createFigure(KwGallery::figureType, false, 0);
    figure->setControlPointPosition(0, KwVector(x, 10));
    figure->setControlPointPosition(1, KwVector(x + 500, 800));
    return figure;
}

// Writes a gallery whose contents can be predicted from the index: figure i starts at x = 100 * (i
// + 1) and is described as "<title> figure i". In "Zoo", figure 1 thus has x 200 and the text "Zoo
// figure 1". The function has to return void because QVERIFY leaves it with a plain return.
void writeGallery(const QString &path, const QString &title, int figures)
{
    KwGallery gallery;
    gallery.setFileName(path);
    gallery.setTitle(title);
    for (int i = 0; i < figures; ++i)
        gallery.addFigure(makeFigure(100 * (i + 1)));
    for (int i = 0; i < figures; ++i)
        gallery.setDescription(QStringLiteral("%1 figure %2").arg(title).arg(i), i);
    gallery.setGalleryDescription(title + QStringLiteral(" words"));
    // A failed save marks the running test as failed but returns only from this helper; the caller
    // carries on.
    QVERIFY(gallery.save());
}

// Looks a widget up by object name at any depth below the parent. The result is null when the name
// or the type T does not match, so renaming a widget in a form breaks the tests that use it.
template <typename T>
T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QStringList itemTexts(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// QTest takes the point (0, 0) for the widget's centre: the events are sent directly.
void press(QWidget *widget, const QPoint &at)
{
    QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Delivered synchronously: any signal the press causes has been emitted by the time this
    // returns.
    QApplication::sendEvent(widget, &event);
}

// The centre of figure cell i of a display with thumbnails 100 and gap 5.
QPoint cellCentre(int i)
{
    // Cells lie three to a row and 105 pixels apart, thumbnail plus one gap. Cell 5 is column 2,
    // row 1, which gives (5 + 210 + 50, 5 + 105 + 50) = (265, 160). The index is not limited to
    // existing figures, so tests can aim at empty cells too.
    return QPoint(5 + (i % 3) * 105 + 50, 5 + (i / 3) * 105 + 50);
}
}

// The test fixture. One ScriptedDialogs object lives as long as the fixture and is reset before
// every run, while m_root moves on to a new directory, so no run sees the files or recorded
// messages of an earlier one.
class TstGalleryDialogs : public QObject
{
    Q_OBJECT
    ScriptedDialogs m_dialogs;
    // Set by init(); the two directories below are derived from it and are what the tests pass to
    // scan().
    QString m_root;

    QString factoryDir() const { return m_root + QStringLiteral("/factory"); }
    QString userDir() const { return m_root + QStringLiteral("/user"); }

    // Program galleries "Tools" (2 figures) and "Basics" (1); user galleries "Zoo" (4)
    // and "Animals" (0).
    void makeGalleries()
    {
        // The files are written out of title order, Tools before Basics and Zoo before Animals, so
        // the sorted titles expected in the combo box cannot come from the order of writing.
        writeGallery(factoryDir() + QStringLiteral("/tools.gal"), QStringLiteral("Tools"), 2);
        writeGallery(factoryDir() + QStringLiteral("/basics.gal"), QStringLiteral("Basics"), 1);
        writeGallery(userDir() + QStringLiteral("/zoo.gal"), QStringLiteral("Zoo"), 4);
        writeGallery(userDir() + QStringLiteral("/animals.gal"), QStringLiteral("Animals"), 0);
    }
    // Finds a gallery's index in the collection by its bare title, without the "User - " prefix
    // the combo boxes show. The first match wins, and -1 means there is none. Tests use it because
    // collection indices need not equal combo box rows.
    int indexOfTitle(KwGalleryCollection &collection, const QString &title)
    {
        for (int i = 0; i < collection.count(); ++i) {
            if (collection.gallery(i)->title() == title)
                return i;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first test: the class name belonging to the gallery figure type
        // has to be registered before makeFigure() asks the factory for that type.
        KwTestFigure::registerFamily({GADFactory::className(KwGallery::figureType)});
    }
    void init()
    {
        // Qt Test calls init() before every test function and again before every data row, so each
        // row starts with these defaults.
        KwDialogs::setInstance(&m_dialogs);
        m_dialogs.messages.clear();
        m_dialogs.answer = QMessageBox::Ok;
        m_dialogs.beeps = 0;
        // Scripts capture local variables of their test by reference; one left over from a
        // finished test would write to variables that no longer exist.
        m_dialogs.onExec = nullptr;
        // The counter gives each run its own directory, dialogs1, dialogs2 and so on. Galleries
        // created by one test, such as Birds.gal, therefore never turn up in another's scan.
        static int run = 0;
        m_root = KwTest::sandboxPath() + QStringLiteral("/dialogs%1").arg(++run);
    }
    // The installed instance is a member of this object, so the global pointer is withdrawn after
    // each run.
    void cleanup() { KwDialogs::setInstance(nullptr); }

    void displayLayoutAndHits_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("minimumHeight");
        // The expected heights fit 110 * (images / 3 + 1) in integer arithmetic: 7 gives 3 rows
        // and 330, 6 also gives 3 and 330, since a full last row is followed by an empty one, and
        // 0 still gives one row of 110.
        QTest::newRow("seven figures, three rows") << 7 << 330;
        QTest::newRow("six figures, a row more") << 6 << 330;
        QTest::newRow("none") << 0 << 110;
    }
    void displayLayoutAndHits()
    {
        QFETCH(int, images);
        QFETCH(int, minimumHeight);
        KwGalleryDisplayWidget display;
        display.setImages(QList<QImage>() << QVector<QImage>(images, swatch(qRgb(0, 200, 0))).toList());
        display.resize(400, 400);
        display.show();
        // Forces a paint at once, here with no selection source set and, in the last row, with no
        // images either.
        display.repaint();
        QCOMPARE(display.minimumWidth(), 330);
        QCOMPARE(display.minimumHeight(), minimumHeight);

        QSignalSpy clicks(&display, &KwGalleryDisplayWidget::click);
        QSignalSpy doubles(&display, &KwGalleryDisplayWidget::doubleClick);
        // Hits go by the 105 pixel spacing, not by the 110 used for the minimum size: (215, 110)
        // is column 215 / 105 = 2, row 110 / 105 = 1, so cell 1 * 3 + 2 = 5. The corner (0, 0)
        // counts as cell 0 although it lies in the margin.
        press(&display, QPoint(0, 0));
        press(&display, QPoint(215, 110));
        // The strip right of the third column.
        press(&display, QPoint(330, 20));
        // Two clicks from three presses: 330 / 105 = 3 is past the last column. Index 5 is
        // expected for the row without images as well, so the widget reports cells whether or not
        // they hold a figure, and the receiver has to check the range.
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks.at(0).at(0).toInt(), 0);
        QCOMPARE(clicks.at(1).at(0).toInt(), 5);
        // Column 120 / 105 = 1 and row 250 / 105 = 2 make cell 7, which is empty in every data
        // row; the highest figure index is 6.
        QTest::mouseDClick(&display, Qt::LeftButton, {}, QPoint(120, 250));
        QCOMPARE(doubles.size(), 1);
        QCOMPARE(doubles.at(0).at(0).toInt(), 7);
    }

    void displayPaintsThumbnailsAndSelection()
    {
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        const int zoo = indexOfTitle(collection, QStringLiteral("Zoo"));
        collection.currentThumbnails();
        collection.selectGallery(zoo);
        collection.currentThumbnails();
        // The figure is set last, after Zoo has been selected and its thumbnails requested,
        // because selecting a gallery that is not loaded yet leaves no figure current.
        collection.setCurrent(zoo, 4 - 1);

        KwGalleryDisplayWidget display;
        display.setSelectionSource(&collection);
        QList<QImage> images;
        // The green part, 0, 60, 120 or 180, tells which image was painted. None of the swatches
        // contains red, so red in the picture can only come from the selection frame.
        for (int i = 0; i < 4; ++i)
            images << swatch(qRgb(0, 60 * i, 200));
        display.setImages(images);
        display.resize(330, 220);
        const QImage picture = display.grab().toImage();
        KwTest::saveImage(picture, QStringLiteral("gallery_display"));
        // The three points are the centres of cells 0, 2 and 3, which covers both the step across
        // columns and the wrap to the second row.
        QCOMPARE(picture.pixel(55, 55), qRgb(0, 0, 200));
        QCOMPARE(picture.pixel(265, 55), qRgb(0, 120, 200));
        QCOMPARE(picture.pixel(55, 160), qRgb(0, 180, 200));
        // The current figure (index 3: column 0, row 1) is framed in red.
        const QRgb frame = picture.pixel(5, 160);
        QVERIFY(qRed(frame) > 200 && qGreen(frame) < 60);
        // The same spot on the left edge of cell 1, at x = 5 + 105, which is not current and so
        // must carry no frame.
        const QRgb other = picture.pixel(110, 55);
        QVERIFY(qRed(other) < 100);

        // No figure current: no red anywhere, not even a frame's edge above the first row.
        collection.setCurrent(zoo, -1);
        const QImage none = display.grab().toImage();
        KwTest::saveImage(none, QStringLiteral("gallery_display_none"));
        for (int y = 0; y < none.height(); ++y)
            for (int x = 0; x < none.width(); ++x) {
                // A high red part alone proves nothing, since a white or light grey background has
                // one too; green and blue must also be low. The limits are looser than above so
                // that a faint or blended edge is caught as well.
                const QRgb p = none.pixel(x, y);
                QVERIFY2(!(qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100),
                         qPrintable(QStringLiteral("red at %1,%2").arg(x).arg(y)));
            }
    }

    void selectDialogForm()
    {
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        KwGallerySelectDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Gallery Figure"));
        QCOMPARE(dialog.size(), QSize(589, 496));
        auto *buttons = child<QDialogButtonBox>(&dialog, "buttonBox");
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok);
        QCOMPARE(child<QScrollArea>(&dialog, "figureDisplay")->widget(), dialog.display());
        // These object names are what child() relies on in the other tests. The name is passed as
        // the failure message, so a missing widget is identified.
        for (const char *name : {"galleryTitleLabel", "galleryTitle_2", "label_2", "galleryDescription",
                                 "label_3", "figureDescription", "addGallery", "moveUp",
                                 "deleteFigure", "moveDown"})
            QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);

        dialog.setCollection(&collection);
        auto *titles = child<QComboBox>(&dialog, "galleryTitle");
        // Program galleries come first, then user galleries with their prefix, each group sorted
        // by title.
        QCOMPARE(itemTexts(titles),
                 QStringList({"Basics", "Tools", "User - Animals", "User - Zoo"}));
        // With the dialog's collection as its selection source, the display frames the figure that
        // is current there; no second copy of the selection has to be kept in step.
        QCOMPARE(dialog.display()->selectionSource(), &collection);
    }

    void choosingGalleriesLocksProgramOnes()
    {
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        KwGallerySelectDlg dialog;
        dialog.setCollection(&collection);
        // isVisible() is false for every child of a hidden dialog, so without show() the checks
        // for hidden widgets would pass for the wrong reason and those for visible ones would
        // fail.
        dialog.show();
        auto *titles = child<QComboBox>(&dialog, "galleryTitle");
        auto *titleEdit = child<QLineEdit>(&dialog, "galleryTitle_2");
        auto *galleryText = child<QPlainTextEdit>(&dialog, "galleryDescription");
        auto *figureText = child<QPlainTextEdit>(&dialog, "figureDescription");

        titles->setCurrentIndex(titles->findText(QStringLiteral("Tools")));
        QCOMPARE(collection.currentGallery(), indexOfTitle(collection, QStringLiteral("Tools")));
        QCOMPARE(collection.currentFigure(), -1); // not loaded when it became current
        QCOMPARE(dialog.display()->images().size(), 2);
        QVERIFY(!titleEdit->isVisible());
        QVERIFY(!child<QLabel>(&dialog, "galleryTitleLabel")->isVisible());
        for (const char *name : {"moveUp", "moveDown", "deleteFigure"})
            QVERIFY(!child<QPushButton>(&dialog, name)->isVisible());
        QVERIFY(child<QPushButton>(&dialog, "addGallery")->isVisible());
        QVERIFY(galleryText->isReadOnly() && figureText->isReadOnly());
        QCOMPARE(galleryText->toPlainText(), QStringLiteral("Tools words"));

        titles->setCurrentIndex(titles->findText(QStringLiteral("User - Zoo")));
        QVERIFY(titleEdit->isVisible());
        QCOMPARE(titleEdit->text(), QStringLiteral("Zoo"));
        for (const char *name : {"moveUp", "moveDown", "deleteFigure"})
            QVERIFY(child<QPushButton>(&dialog, name)->isVisible());
        QVERIFY(!galleryText->isReadOnly() && !figureText->isReadOnly());
        // Filling the fields from the chosen gallery must not count as an edit, otherwise merely
        // browsing would rewrite files.
        QVERIFY(!dialog.isSavePending());

        // A press picks the figure; a cell past the end changes nothing.
        QTest::mousePress(dialog.display(), Qt::LeftButton, {}, cellCentre(2));
        QCOMPARE(collection.currentFigure(), 2);
        QCOMPARE(figureText->toPlainText(), QStringLiteral("Zoo figure 2"));
        QTest::mousePress(dialog.display(), Qt::LeftButton, {}, cellCentre(5));
        QCOMPARE(collection.currentFigure(), 2);
    }

    void editsAreWrittenWhenAnotherFigureIsPicked()
    {
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        // Selected before the dialog gets the collection, so the dialog has to open on the
        // collection's current gallery instead of the first entry.
        collection.selectGallery(indexOfTitle(collection, QStringLiteral("Zoo")));
        KwGallerySelectDlg dialog;
        dialog.setCollection(&collection);
        dialog.show();
        auto *titles = child<QComboBox>(&dialog, "galleryTitle");
        QCOMPARE(titles->currentText(), QStringLiteral("User - Zoo"));
        auto *figureText = child<QPlainTextEdit>(&dialog, "figureDescription");
        auto *titleEdit = child<QLineEdit>(&dialog, "galleryTitle_2");

        QTest::mousePress(dialog.display(), Qt::LeftButton, {}, cellCentre(1));
        // Selecting everything first makes the typed text replace the old description; without it
        // the new text would be inserted into the old.
        figureText->selectAll();
        QTest::keyClicks(figureText, QStringLiteral("a lion"));
        titleEdit->selectAll();
        QTest::keyClicks(titleEdit, QStringLiteral("Big Zoo"));
        QVERIFY(dialog.isSavePending());
        // Picking figure 3 is what triggers the save. The pending text belongs to figure 1, so it
        // has to be stored before the field is refilled; the checks on descriptions 1 and 3 would
        // show a mix-up.
        QTest::mousePress(dialog.display(), Qt::LeftButton, {}, cellCentre(3));
        QVERIFY(!dialog.isSavePending());

        // A separate KwGallery reads the file, so the check covers what reached the disk and not
        // what the collection holds in memory. The new title leaves the file name alone: it is
        // still zoo.gal.
        KwGallery reread;
        reread.readHeader(userDir() + QStringLiteral("/zoo.gal"), false);
        QCOMPARE(reread.title(), QStringLiteral("Big Zoo"));
        QCOMPARE(reread.description(1), QStringLiteral("a lion"));
        QCOMPARE(reread.description(3), QStringLiteral("Zoo figure 3"));
        QCOMPARE(reread.figureCount(), 4);

        // Escape drops what is pending.
        figureText->selectAll();
        QTest::keyClicks(figureText, QStringLiteral("never kept"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        KwGallery again;
        again.readHeader(userDir() + QStringLiteral("/zoo.gal"), false);
        QCOMPARE(again.description(3), QStringLiteral("Zoo figure 3"));
        // The selection made by clicking stays.
        QCOMPARE(collection.currentFigure(), 3);
    }

    void doubleClickChoosesAndCloses_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("chosen");
        QTest::newRow("a figure") << 2 << 2;
        // Zoo has four figures, so cell 7 is empty. The double click still accepts the dialog, and
        // the caller has to be ready for a current figure of -1.
        QTest::newRow("an empty cell") << 7 << -1;
    }
    void doubleClickChoosesAndCloses()
    {
        QFETCH(int, cell);
        QFETCH(int, chosen);
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        collection.selectGallery(indexOfTitle(collection, QStringLiteral("Zoo")));
        KwGallerySelectDlg dialog;
        dialog.setCollection(&collection);
        dialog.show();
        // The gallery held no figures in memory when it became current.
        QCOMPARE(collection.currentFigure(), -1);
        QTest::mouseDClick(dialog.display(), Qt::LeftButton, {}, cellCentre(cell));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(collection.currentGallery(), indexOfTitle(collection, QStringLiteral("Zoo")));
        QCOMPARE(collection.currentFigure(), chosen);
    }

    void moveAndDeleteButtons()
    {
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        collection.selectGallery(indexOfTitle(collection, QStringLiteral("Zoo")));
        KwGallerySelectDlg dialog;
        dialog.setCollection(&collection);
        dialog.show();
        QTest::mousePress(dialog.display(), Qt::LeftButton, {}, cellCentre(1));
        // Figure 1, recognisable by x = 200, moves to index 2 and the selection moves with it, so
        // the following clicks on moveUp act on the same figure: 2 to 1, then 1 to 0.
        QTest::mouseClick(child<QPushButton>(&dialog, "moveDown"), Qt::LeftButton);
        QCOMPARE(collection.currentFigure(), 2);
        KwGallery *zoo = collection.gallery(collection.currentGallery());
        QCOMPARE(dialog.display()->images().size(), 4);
        QCOMPARE(zoo->figure(2)->controlPoints().position(0).x, 200.0);
        QTest::mouseClick(child<QPushButton>(&dialog, "moveUp"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&dialog, "moveUp"), Qt::LeftButton);
        QCOMPARE(collection.currentFigure(), 0);
        dialog.display()->images();
        QCOMPARE(zoo->thumbnails().size(), 4);
        QCOMPARE(zoo->figure(0)->controlPoints().position(0).x, 200.0);

        // Cancelling the confirmation must leave all four figures; the question is still recorded,
        // which shows that the button asks before it deletes.
        m_dialogs.answer = QMessageBox::Cancel;
        QTest::mouseClick(child<QPushButton>(&dialog, "deleteFigure"), Qt::LeftButton);
        QCOMPARE(m_dialogs.messages, QStringList({"Delete Figure|Confirm Figure Deletion"}));
        QCOMPARE(zoo->thumbnails().size(), 4);
        m_dialogs.answer = QMessageBox::Ok;
        QTest::mouseClick(child<QPushButton>(&dialog, "deleteFigure"), Qt::LeftButton);
        QCOMPARE(dialog.display()->images().size(), 3);
        // Read while the dialog is still open: the deletion is on disk without waiting for OK. The
        // figure with x = 200 was at index 0, so the one with x = 100 now takes its place.
        KwGallery reread;
        reread.readHeader(userDir() + QStringLiteral("/zoo.gal"), false);
        QCOMPARE(reread.thumbnails().size(), 3);
        QCOMPARE(reread.figure(0)->controlPoints().position(0).x, 100.0);
    }

    // After a deletion the figure that took the deleted one's place shows its own text,
    // and a later edit of the gallery does not write the deleted figure's text into it.
    void deletingShowsTheNextFiguresDescription()
    {
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        collection.selectGallery(indexOfTitle(collection, QStringLiteral("Zoo")));
        KwGallerySelectDlg dialog;
        dialog.setCollection(&collection);
        dialog.show();
        auto *figureText = child<QPlainTextEdit>(&dialog, "figureDescription");
        auto *galleryText = child<QPlainTextEdit>(&dialog, "galleryDescription");
        QTest::mousePress(dialog.display(), Qt::LeftButton, {}, cellCentre(1));
        QCOMPARE(figureText->toPlainText(), QStringLiteral("Zoo figure 1"));
        // init() has set the scripted answer to Ok, so the confirmation goes through. The current
        // index stays 1, which now means the former figure 2.
        QTest::mouseClick(child<QPushButton>(&dialog, "deleteFigure"), Qt::LeftButton);
        QCOMPARE(collection.currentFigure(), 1);
        QCOMPARE(figureText->toPlainText(), QStringLiteral("Zoo figure 2"));
        QVERIFY(!dialog.isSavePending());

        // Typing starts at the end of the existing text, so the gallery description becomes "Zoo
        // words and birds". Only this field is edited; the figure texts checked below must come
        // through the save unchanged.
        galleryText->moveCursor(QTextCursor::End);
        QTest::keyClicks(galleryText, QStringLiteral(" and birds"));
        QTest::mouseClick(child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        KwGallery reread;
        reread.readHeader(userDir() + QStringLiteral("/zoo.gal"), false);
        reread.load();
        QCOMPARE(reread.figureCount(), 3);
        QCOMPARE(reread.description(0), QStringLiteral("Zoo figure 0"));
        QCOMPARE(reread.description(1), QStringLiteral("Zoo figure 2"));
        QCOMPARE(reread.description(2), QStringLiteral("Zoo figure 3"));
        QCOMPARE(reread.galleryDescription(), QStringLiteral("Zoo words and birds"));
    }

    void addGalleryButton()
    {
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        KwGallerySelectDlg dialog;
        dialog.setCollection(&collection);
        dialog.show();
        QStringList asked;
        // Called from inside the button's click handler at the point where the dialog would run
        // modally. By the time mouseClick() returns, the title has been typed, the dialog accepted
        // and the gallery created.
        m_dialogs.onExec = [&](QDialog *shown) {
            asked << shown->windowTitle();
            auto *edit = child<QLineEdit>(shown, "lineEdit");
            QTest::keyClicks(edit, QStringLiteral("Birds"));
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(child<QPushButton>(&dialog, "addGallery"), Qt::LeftButton);
        QCOMPARE(asked, QStringList({"Create New Gallery"}));
        // The file is named after the typed title and lies in the user directory that was given to
        // scan().
        QVERIFY(QFile::exists(userDir() + QStringLiteral("/Birds.gal")));
        QCOMPARE(itemTexts(child<QComboBox>(&dialog, "galleryTitle")),
                 QStringList({"Basics", "Tools", "User - Animals", "User - Birds", "User - Zoo"}));
        QCOMPARE(collection.userGalleryCount(), 3);
    }

    void addToOffersUserGalleriesOnly()
    {
        makeGalleries();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        KwGalleryAddTo dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Gallery to Add To"));
        QCOMPARE(dialog.size(), QSize(382, 69));
        dialog.setCollection(&collection);
        QCOMPARE(itemTexts(dialog.galleries()), QStringList({"User - Animals", "User - Zoo"}));
        // The first user gallery in collection order stays current: "animals.gal".
        QCOMPARE(dialog.chosenGallery(), indexOfTitle(collection, QStringLiteral("Animals")));
        // Row 1 of this box is not index 1 of the collection, as program galleries are left out
        // here; chosenGallery() has to translate the row.
        dialog.galleries()->setCurrentIndex(1);
        QCOMPARE(dialog.chosenGallery(), indexOfTitle(collection, QStringLiteral("Zoo")));
        QCOMPARE(child<QDialogButtonBox>(&dialog, "buttonBox")->standardButtons(),
                 QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

        KwGalleryCreateDlg create;
        QCOMPARE(create.windowTitle(), QStringLiteral("Create New Gallery"));
        QCOMPARE(create.size(), QSize(332, 100));
        QVERIFY(child<QWidget>(&create, "groupBox"));
    }

    void saveToGalleryWithoutUserGalleries()
    {
        // Only a program gallery exists, and figures cannot be added to those, so the save has to
        // offer creating a user gallery.
        writeGallery(factoryDir() + QStringLiteral("/tools.gal"), QStringLiteral("Tools"), 1);
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        m_dialogs.onExec = [](QDialog *shown) {
            // Any other dialog is rejected, so the save succeeds only if the one for creating a
            // gallery is the one that appears.
            if (shown->windowTitle() != QLatin1String("Create New Gallery"))
                return int(QDialog::Rejected);
            QTest::keyClicks(child<QLineEdit>(shown, "lineEdit"), QStringLiteral("Mine"));
            return int(QDialog::Accepted);
        };
        QVERIFY(addToGalleryThroughDialogs(&collection, makeFigure(700)));
        QCOMPARE(m_dialogs.beeps, 1);
        KwGallery mine;
        mine.readHeader(userDir() + QStringLiteral("/Mine.gal"), false);
        QCOMPARE(mine.title(), QStringLiteral("Mine"));
        QCOMPARE(mine.thumbnails().size(), 1);
        QCOMPARE(mine.figure(0)->controlPoints().position(0).x, 700.0);

        // Now a user gallery exists: the choice is asked for instead, and a rejected
        // choice adds nothing.
        QStringList asked;
        m_dialogs.onExec = [&](QDialog *shown) {
            asked << shown->windowTitle();
            return int(QDialog::Rejected);
        };
        // The same figure is offered twice. The refused call must leave it alive and with the
        // caller, because the next call passes the same pointer again.
        KwFigure *kept = makeFigure(800);
        QVERIFY(!addToGalleryThroughDialogs(&collection, kept));
        QCOMPARE(asked, QStringList({"Select Gallery to Add To"}));
        // Accepts without touching the box, so the preselected entry is used: "Mine", the only
        // user gallery, which grows from one figure to two.
        m_dialogs.onExec = [](QDialog *) { return int(QDialog::Accepted); };
        QVERIFY(addToGalleryThroughDialogs(&collection, kept));
        QCOMPARE(collection.gallery(collection.lastCreatedGallery())->thumbnails().size(), 2);
        QCOMPARE(m_dialogs.beeps, 2);
    }

    // A user gallery that cannot be read whole is not written over: the save says so, and
    // no beep announces a figure that was not kept.
    void saveToDamagedGalleryIsRefused()
    {
        const QString path = userDir() + QStringLiteral("/zoo.gal");
        writeGallery(path, QStringLiteral("Zoo"), 3);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Cuts the last 20 bytes off the file and keeps the rest. The shortened bytes are also the
        // reference for the final comparison.
        const QByteArray damaged = file.readAll().chopped(20);
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        // Closing flushes the shortened file to disk before scan() reads it.
        file.close();
        KwGalleryCollection collection;
        collection.scan(factoryDir(), userDir());
        m_dialogs.onExec = [](QDialog *) { return int(QDialog::Accepted); };
        QVERIFY(!addToGalleryThroughDialogs(&collection, makeFigure(900)));
        QCOMPARE(m_dialogs.beeps, 0);
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.at(0).contains(QStringLiteral("could not be read whole")),
                 qPrintable(m_dialogs.messages.at(0)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: a refused save must not touch the file, so whatever is still
        // readable in it is kept.
        QCOMPARE(file.readAll(), damaged);
    }
};

// The test class is declared in a source file, so the moc output has to be included below for its
// Q_OBJECT code to be compiled.
KW_TEST_MAIN(TstGalleryDialogs)
#include "tst_gallerydialogs.moc"
