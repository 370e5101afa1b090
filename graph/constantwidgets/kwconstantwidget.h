#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class KwConstant;
class KwConstantSet;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// One constant (a, b, c, d, m or k) of the controller: its value and step boxes, a
// relative slider that counts steps from the value at the press and springs back to 0,
// and the family and animation buttons.
class KwConstantWidget : public QWidget
{
    Q_OBJECT

public:
    // Milliseconds between value updates and between reports while the slider is dragged.
    static constexpr int moveInterval = 50;
    static constexpr int emitInterval = 100;

    KwConstantWidget(int index, QWidget *parent = nullptr);

    void setLabelText(const QString &text);
    void setFamilyButtonVisible(bool visible);
    // The constant shown; none once its set went.
    KwConstant *constant() const;

    QLabel *nameLabel() const { return m_name; }
    QLineEdit *valueBox() const { return m_value; }
    QLineEdit *deltaBox() const { return m_delta; }
    QSlider *slider() const { return m_slider; }
    QPushButton *familyButton() const { return m_family; }
    QPushButton *animateButton() const { return m_animate; }

signals:
    void constantChanged();
    void controlChanged();

public slots:
    void loadWidget();
    void updateConstant() {}
    void animateTick(const QString &name);
    void setConstantSet(KwConstantSet *set);
    void disconnectConstantSet();
    void startSlider();
    void moveSlider(int position);
    void sliderAction(int action);
    void resetSlider();
    // The family button: the set draws the family of curves of this constant, or stops.
    void toggleFamily();
    void animate();
    void valueChanged(const QString &text);
    void deltaChanged(const QString &text);

private:
    // The press value plus position steps of the delta box, as a number text.
    QString valueAtPosition(int position) const;
    void showValue(const QString &value);

    QLabel *m_name;
    QLineEdit *m_value;
    QLabel *m_deltaName;
    QLineEdit *m_delta;
    QSlider *m_slider;
    QPushButton *m_family;
    QPushButton *m_animate;

    QPointer<KwConstantSet> m_set;
    QPointer<KwConstant> m_constant;
    int m_index;
    QString m_pressText;
    qint64 m_moveStarted = 0;
    qint64 m_emitStarted = 0;
    bool m_sliderPending = false;
    bool m_loading = false;
};
