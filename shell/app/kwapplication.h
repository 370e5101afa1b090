#pragma once

#include <QtCore/QString>
#include <QtWidgets/QApplication>

#include <memory>

class KwNetworkProxy;

// The program's application object: remembers the file of the last file-open event (a
// desktop asking the program to open a document) and holds the proxy handling. Its style
// is a KwApplicationStyle over the style chosen when it is made.
class KwApplication : public QApplication
{
    Q_OBJECT

public:
    KwApplication(int &argc, char **argv);
    ~KwApplication() override;

    // Called before the application object is made. The programs paint with the raster
    // engine alone, so the X11 platform loads no OpenGL integration (and with it no GL
    // library and drivers) when the first window is made, unless the environment names one
    // in QT_XCB_GL_INTEGRATION. Starts reading the font configuration, which the
    // application object's constructor waits for at its end.
    static void preparePlatform();
    // Called before the application object is made: Qt scales the windows for the
    // screen's density, by the factor the screen asks for. Qt 5 rounds that factor to a
    // whole number by default, so 150 % (a 1920 x 1080 screen at 144 dots per inch)
    // would draw at 200 %, the size of a 960 x 540 screen; the factor is taken as it is.
    static void prepareScaling();

    QString openFilePath() const { return m_openFilePath; }

    KwNetworkProxy *proxy() const { return m_proxy.get(); }
    // Takes the proxy handling over for the rest of the run.
    void setProxy(std::unique_ptr<KwNetworkProxy> proxy);

    bool event(QEvent *event) override;

private:
    QString m_openFilePath;
    std::unique_ptr<KwNetworkProxy> m_proxy;
};
