#pragma once
// The program's icon in the desktop's notification area: a picture, a tip, and what the user did
// with it (a double-click, a right click for the pop-up menu). The program's icon is a
// QSystemTrayIcon; tests install a fake that records the icon and reports the activations they
// script. A desktop without a notification area (a plain session, Xvfb) refuses the icon, and the
// program runs on without it.

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // What the user did with the icon. Some desktops never report a double-click.
    enum class Activation { Trigger, DoubleClick, Context, MiddleClick, Unknown };
    Q_ENUM(Activation)

    using QObject::QObject;
    ~TrayIcon() override = default;

    // True when the desktop has a notification area.
    virtual bool isAvailable() const = 0;
    // Shows the icon; false (and nothing shown) when the desktop has no notification area.
    virtual bool add(const QIcon &icon, const QString &tip) = 0;
    virtual void remove() = 0;
    virtual bool isShown() const = 0;

signals:
    void activated(platform::TrayIcon::Activation reason);
};

using TrayIconFactory = std::function<TrayIcon *(QObject *parent)>;

// A new icon (not shown yet); the factory a test installed, or the desktop's own.
TrayIcon *createTrayIcon(QObject *parent);
void setTrayIconFactoryForTests(TrayIconFactory factory);

// Records what the program did with its icon; activate() plays the user.
class FakeTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    using TrayIcon::TrayIcon;

    bool isAvailable() const override { return available; }
    bool add(const QIcon &picture, const QString &toolTip) override;
    void remove() override;
    bool isShown() const override { return shown; }
    void activate(Activation reason) { emit activated(reason); }

    bool available = true;
    bool shown = false;
    int adds = 0;
    int removes = 0;
    QString tip;
    QIcon icon;
};

} // namespace platform
