/*
 * Walks the main window's child windows by window class, down through the embedded browser
 * control's windows to the Java applet's window. It then re-parents that applet window into the
 * main window at its top-left corner.
 */
#include "core/AppletWindow.h"

#include "platform/WindowTree.h"

#include <QWidget>

namespace mdlRuneScape {

void StealRS(QWidget *mainWindow, QWidget *keepAbove)
{
    if (!mainWindow)
        return;
    platform::WindowTree &tree = platform::windowTree();
    const platform::WindowHandle main = tree.handleOf(mainWindow);
    auto child = [&](platform::WindowHandle parent, const char *cls) { return tree.findChild(parent, QString::fromLatin1(cls)); };

    // The browser control's own windows.
    const platform::WindowHandle a = child(main, "shell embedding");
    const platform::WindowHandle b = child(a, "shell docobject view");
    const platform::WindowHandle c = child(b, "internet explorer_server");
    // One Java plug-in ...
    const platform::WindowHandle j = child(c, "Java Plug-in Control Window");
    const platform::WindowHandle s = child(j, "SunAwtFrame");
    const platform::WindowHandle e = child(j, "sun.plugin.viewer.frame.IExplorerEmbeddedFrame");
    // ... or the other Java runtime.
    platform::WindowHandle m = child(c, "microsoft vm for java(tm) host window class");
    m = child(m, "msawt_comp_class");

    // The second runtime's window wins, then the plug-in's embedded frame, then its AWT frame; a
    // handle of 0 means no window of that class was found on the path.
    const platform::WindowHandle applet = m != 0 ? m : (e != 0 ? e : s);
    if (applet == 0)
        return;
    tree.moveToOrigin(applet);
    tree.setParent(applet, main);
    // The keepAbove window is re-parented only after the applet, so both end up as children of the
    // same main window.
    if (keepAbove)
        tree.setParent(tree.handleOf(keepAbove), main);
}

} // namespace mdlRuneScape
