#include "platform/WindowTree.h"

namespace platform {

namespace {

// The program's own widgets: a widget's window class is its "windowClass" property, else its
// class name. The embedded browser shows no plug-in windows here, so the applet search finds
// nothing and changes nothing.
class WidgetWindowTree : public WindowTree {
public:
    WindowHandle handleOf(QWidget *widget) override { return reinterpret_cast<WindowHandle>(widget); }

    WindowHandle findChild(WindowHandle parent, const QString &className) override
    {
        if (parent == 0)
            return 0;
        auto *p = reinterpret_cast<QWidget *>(parent);
        const QList<QWidget *> children = p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *c : children) {
            const QVariant cls = c->property("windowClass");
            const QString name = cls.isValid() ? cls.toString() : QString::fromLatin1(c->metaObject()->className());
            if (name.compare(className, Qt::CaseInsensitive) == 0)
                return reinterpret_cast<WindowHandle>(c);
        }
        return 0;
    }

    void moveToOrigin(WindowHandle window) override
    {
        if (window)
            reinterpret_cast<QWidget *>(window)->move(0, 0);
    }

    void setParent(WindowHandle child, WindowHandle parent) override
    {
        if (!child || !parent)
            return;
        auto *c = reinterpret_cast<QWidget *>(child);
        const QPoint at = c->pos();
        c->setParent(reinterpret_cast<QWidget *>(parent));
        c->move(at);
        c->show();
    }
};

WindowTree *&fakeTree()
{
    static WindowTree *t = nullptr;
    return t;
}

} // namespace

WindowTree &windowTree()
{
    if (fakeTree())
        return *fakeTree();
    static WidgetWindowTree widgets;
    return widgets;
}

void setWindowTreeForTests(WindowTree *fake) { fakeTree() = fake; }

} // namespace platform
