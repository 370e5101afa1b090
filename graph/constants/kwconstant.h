#pragma once

#include "foundation/record/kwfilebase.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class KwConstantSet;
class KwFileVersion;
class KwRecord;
class QDataStream;

// One graph constant (a, b, c, d, m, k or v). Values are number texts, so a value may
// be a fraction or a multiple of pi and stepping keeps it exact.
class KwConstant : public QObject, public KwFileBase
{
    Q_OBJECT

public:
    // owner gives the range (its number of steps); null means no range.
    explicit KwConstant(KwConstantSet *owner = nullptr, QObject *parent = nullptr);
    ~KwConstant() override;

    // Copies the value, the step, the replace and active flags and the owner; the
    // saved value and the label stay.
    virtual void copyFrom(const KwConstant &other);
    KwConstant &operator=(const KwConstant &other)
    {
        copyFrom(other);
        return *this;
    }

    void exchangeValues(KwRecord &record, int mode) override;

    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }
    QString value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }
    QString delta() const { return m_delta; }
    void setDelta(const QString &delta) { m_delta = delta; }
    QString savedValue() const { return m_savedValue; }
    void setSavedValue(const QString &value) { m_savedValue = value; }
    bool replaceFlag() const { return m_replace; }
    void setReplaceFlag(bool replace) { m_replace = replace; }
    // The constant is listed in the controller: the graph sets it for the constants its
    // shown functions and overlays use (KwGraphScene::updateConstantsInUse). Files keep
    // it, and a graph marks its constants again when it is computed.
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    KwConstantSet *owner() const { return m_owner; }

    // The value text read as a number; an empty or unreadable text is 0.
    double numericValue() const;
    // The value text becomes numberToText(x).
    void setValueText(double x);
    // Value and saved value both become numberToText(x).
    void setValueAndSaved(double x);
    // The step text read as a number; empty or unreadable gives the empty marker.
    double stepValue() const;
    // saved + N x step and saved - N x step, N the owner's number of steps; 0 without
    // an owner. With a positive step these are the upper and the lower end of the range.
    double plusSweepValue() const;
    double minusSweepValue() const;
    // saved + n x step, worked out on the number texts.
    QString valueAtStep(int n) const;
    // valueAtStep(N) and valueAtStep(-N); empty without an owner.
    QString highText() const;
    QString lowText() const;

    // Stream form "KwConstant2": step, value, saved value, the two flags, the label.
    void write(QDataStream &stream) const;
    // Files of version 5 and later ("KwConstant2", or "KwConstant" with numbers); false
    // for older files, with nothing read.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    // Version 3 files: the record is stepped over and the constant keeps its values.
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);

signals:
    void animationTick();

private:
    QString m_value = QStringLiteral("1");
    QString m_delta = QStringLiteral("1");
    QString m_savedValue = QStringLiteral("1");
    bool m_replace = true;
    bool m_active = false;
    KwConstantSet *m_owner = nullptr;
    QString m_label;
};

// Reads one constant in the form of the file being read (versions 3, 4, 5 and later).
bool readConstant(QDataStream &stream, const KwFileVersion &fileVersion, KwConstant &constant);
