#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <memory>

// Reference-counted shared handle.
template <typename T>
class Ref
{
public:
    Ref() = default;
    explicit Ref(T *object) : m_object(object) {}
    virtual ~Ref() = default;

    T *get() const { return m_object.get(); }
    T *operator->() const { return m_object.get(); }
    T &operator*() const { return *m_object; }
    bool isNull() const { return !m_object; }
    // True when this handle is the only holder of its object.
    bool isLast() const { return m_object && m_object.use_count() == 1; }
    void reset() { m_object.reset(); }

private:
    std::shared_ptr<T> m_object;
};

template <typename T>
struct NodeData;

// A handle to a tree node with the tree operations. The children hold their nodes,
// the parent reference does not, so releasing the root frees the whole tree.
template <typename T, typename N>
class Tree : public Ref<N>
{
public:
    Tree() = default;
    explicit Tree(N *node) : Ref<N>(node) {}
    ~Tree() override = default;

    Tree addChild(const T &data)
    {
        Tree node(new N(data));
        node->parent = this->get();
        (*this)->children.append(node);
        return node;
    }
    Tree child(int i) const { return (*this)->children.at(i); }
    int childCount() const { return this->isNull() ? 0 : (*this)->children.count(); }

    void release()
    {
        if (this->isNull())
            return;
        if (this->isLast()) {
            for (Tree &c : (*this)->children) {
                c->parent = nullptr;
                c.release();
            }
            (*this)->children.clear();
        }
        this->reset();
    }
};

// One node of a tree: its value, its children and its parent, all of which the tree
// handle (Tree) reads and writes.
template <typename T>
struct NodeData
{
    explicit NodeData(const T &value) : data(new T(value)) {}
    virtual ~NodeData() = default;

    Ref<T> data;
    QList<Tree<T, NodeData<T>>> children;
    NodeData<T> *parent = nullptr;
};

struct CRTFHtmlItem
{
    enum Kind { Open = 0, Close = 1, Text = 2, Nothing = 3 };
    int kind = Nothing;
    QString text;
    QMap<QString, QString> attributes; // value with its quotes
};

class CRTF_HTMLConverter;
void convertRtfText(const QString &rtf, CRTF_HTMLConverter &converter);
void takeConvertedHtml(QString &out, const CRTF_HTMLConverter &converter);

// Turns the RTF of older stored texts into an HTML 4.01 Transitional document for the
// rich-text editor. Understands groups, code page, font and colour tables, bold,
// italic, underline, paragraphs with alignment, font, size and colour changes and
// hexadecimal escapes; everything else is dropped. The input is untrusted: text is
// written escaped and nesting is bounded.
class CRTF_HTMLConverter
{
public:
    struct CRTFNodeA
    {
        QString name;
        QString whole;
        QString ownText;
        QString plainText;
    };
    using Node = NodeData<CRTFNodeA>;
    using GroupTree = Tree<CRTFNodeA, Node>;

    // Deeper group nesting ends the conversion with an empty result.
    static constexpr int maxGroupDepth = 200;

    CRTF_HTMLConverter();
    virtual ~CRTF_HTMLConverter();

    void convert();
    QString html() const { return m_html; }
    QString codePage() const { return m_codePage; }
    QString currentColor() const { return m_currentColor; }
    QString fontSize() const { return m_fontSize; }
    QString fontFamily() const { return m_fontFamily; }
    const QMap<QString, QString> &fontTable() const { return m_fontTable; }
    const QList<QColor> &colorTable() const { return m_colorTable; }
    const QList<CRTFHtmlItem> &items() const { return m_items; }
    const GroupTree &root() const { return m_root; }

    static QString readControlWord(const QString &text, int at);
    static QStringList controlWords(const QString &text);

private:
    friend void convertRtfText(const QString &rtf, CRTF_HTMLConverter &converter);
    friend void takeConvertedHtml(QString &out, const CRTF_HTMLConverter &converter);

    void reset();
    GroupTree parseGroup(const QString &e, GroupTree *parent, int depth);
    void readTables(const GroupTree &top);
    void collectItems(const QString &text, int depth);
    void handleControlWord(const QString &word);
    QString renderItems() const;
    QString writeHeader() const;
    QString writeFooter() const;
    void appendText(const QString &text);

    QString m_input;
    QString m_html;
    QString m_title;
    QString m_codePage;
    GroupTree m_root;
    QString m_fontSize;
    QString m_fontFamily;
    QString m_currentColor;
    QMap<QString, QString> m_fontTable;
    QList<QColor> m_colorTable;
    QList<CRTFHtmlItem> m_items;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_tooDeep = false;
};
