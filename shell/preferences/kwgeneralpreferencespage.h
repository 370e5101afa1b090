#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwGraphicCollection;
class QCheckBox;
class QComboBox;
class QLabel;

// Bitmap resolutions of the images that leave the program (clipboard, image files,
// inserted objects) and whether PNG files are transparent. Edits the collection's fields;
// the preference tree writes them to "BaseDoc" when it is accepted.
class KwGeneralPreferencesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    // The drawing program's page stores the resolutions only; the equation program's also
    // shows and stores the view zoom.
    enum class Form { Drawing, Equation };

    // collection may be none: the page then loads and stores nothing.
    explicit KwGeneralPreferencesPage(KwGraphicCollection *collection, QWidget *parent = nullptr,
                                      Form form = Form::Drawing);

    Form form() const { return m_form; }
    // Inserted objects at 720 dots per inch, and the list locked there.
    void fixInsertedObjectResolution();
    // Puts back into the collection the resolutions and the PNG switch it held when the
    // page was made: the dialog was cancelled, and the page may have stored values on
    // being left. (The zoom is the dialog's to put back.)
    void revert();

    QComboBox *copyResolution() const { return m_copyResolution; }
    QComboBox *exportResolution() const { return m_exportResolution; }
    QComboBox *oleResolution() const { return m_oleResolution; }
    QCheckBox *transparentPNG() const { return m_transparentPNG; }
    QComboBox *viewZoom() const { return m_viewZoom; }

public slots:
    void updateWidgets() override;
    virtual void updateOptions();
    void update() override;

private:
    struct Held
    {
        int copyResolution = 0;
        int exportResolution = 0;
        int oleResolution = 0;
        bool transparentPNG = false;
    };

    KwGraphicCollection *m_collection = nullptr;
    Held m_held;
    Form m_form = Form::Drawing;
    QComboBox *m_copyResolution = nullptr;
    QComboBox *m_exportResolution = nullptr;
    QComboBox *m_oleResolution = nullptr;
    QCheckBox *m_transparentPNG = nullptr;
    QLabel *m_viewZoomLabel = nullptr;
    QComboBox *m_viewZoom = nullptr;
};
