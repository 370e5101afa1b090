#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QCheckBox;
class QDialogButtonBox;
class QImage;
class QLabel;
class QLineEdit;

// The sharing data of one graphic: public or not, its topic (tags) and link (meta), with
// its thumbnail, owner and creation time shown. The caller fills and reads the fields.
class KwGraphicProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwGraphicProperties(QWidget *parent = nullptr);

    void setThumbnail(const QImage &image);
    QString topicText() const;
    QString linkText() const;

    QLabel *thumb() const { return m_thumb; }
    QCheckBox *graphicPublic() const { return m_public; }
    QLineEdit *tags() const { return m_tags; }
    QLineEdit *meta() const { return m_meta; }
    QLabel *owner() const { return m_owner; }
    QLabel *created() const { return m_created; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLabel *m_thumb = nullptr;
    QCheckBox *m_public = nullptr;
    QLineEdit *m_tags = nullptr;
    QLineEdit *m_meta = nullptr;
    QLabel *m_owner = nullptr;
    QLabel *m_created = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
