#pragma once
// Native windows below one of the program's own windows, found by window class. The search for
// the game applet's window walks this tree; it never looks outside the program's own windows
// (a search from "no window" finds nothing). Tests install a fake tree.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

namespace platform {

using WindowHandle = quintptr;

class WindowTree {
public:
    virtual ~WindowTree() = default;
    virtual WindowHandle handleOf(QWidget *widget) = 0;
    // The first child of parent with the class name (letter case ignored); 0 when parent is 0
    // or there is none.
    virtual WindowHandle findChild(WindowHandle parent, const QString &className) = 0;
    // Moves the window to the top-left corner of its parent, keeping its size.
    virtual void moveToOrigin(WindowHandle window) = 0;
    virtual void setParent(WindowHandle child, WindowHandle parent) = 0;
};

WindowTree &windowTree();
void setWindowTreeForTests(WindowTree *fake);

// A made-up tree for tests: windows by handle with class, parent and position.
class FakeWindowTree : public WindowTree {
public:
    struct Node {
        QString className;
        WindowHandle parent = 0;
        QPoint position;
    };
    QHash<WindowHandle, Node> nodes;
    QHash<QWidget *, WindowHandle> widgets;
    QList<QString> log;

    WindowHandle add(WindowHandle parent, const QString &className, QPoint position = {5, 5})
    {
        const WindowHandle h = 1000 + WindowHandle(nodes.size());
        nodes.insert(h, Node{className, parent, position});
        return h;
    }
    WindowHandle handleOf(QWidget *widget) override
    {
        if (!widgets.contains(widget))
            widgets.insert(widget, add(0, QStringLiteral("widget")));
        return widgets.value(widget);
    }
    WindowHandle findChild(WindowHandle parent, const QString &className) override
    {
        if (parent == 0)
            return 0;
        WindowHandle best = 0;
        for (auto it = nodes.cbegin(); it != nodes.cend(); ++it)
            if (it.value().parent == parent && it.value().className.compare(className, Qt::CaseInsensitive) == 0 && (best == 0 || it.key() < best))
                best = it.key();
        return best;
    }
    void moveToOrigin(WindowHandle window) override
    {
        nodes[window].position = QPoint(0, 0);
        log << QStringLiteral("move %1").arg(window);
    }
    void setParent(WindowHandle child, WindowHandle parent) override
    {
        nodes[child].parent = parent;
        log << QStringLiteral("parent %1 %2").arg(child).arg(parent);
    }
};

} // namespace platform
