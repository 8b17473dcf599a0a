/*
 * Gives the program its notification-area icon. createTrayIcon returns the icon from a factory a
 * test installed, or else a SystemTrayIcon. SystemTrayIcon wraps a QSystemTrayIcon, turns its
 * activation reasons into TrayIcon::Activation and re-emits them. The factory is a function-local
 * static, so setTrayIconFactoryForTests changes every later createTrayIcon call. FakeTrayIcon only
 * records what it is asked to do.
 */
#include "platform/TrayIcon.h"

#include <QSystemTrayIcon>

namespace platform {

namespace {

// The desktop's notification area. The pop-up menu is the program's own (shown on Context), so
// the icon gets no context menu of the desktop's.
class SystemTrayIcon : public TrayIcon {
public:
    explicit SystemTrayIcon(QObject *parent) : TrayIcon(parent)
    {
        // The connection's context is this object, so the lambda is dropped when the icon is
        // destroyed.
        connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            emit activated(activation(reason));
        });
    }
    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    bool add(const QIcon &icon, const QString &tip) override
    {
        // With no notification area, the picture and tip are left unset.
        if (!isAvailable())
            return false;
        m_icon.setIcon(icon);
        m_icon.setToolTip(tip);
        m_icon.show();
        return true;
    }
    void remove() override { m_icon.hide(); }
    bool isShown() const override { return m_icon.isVisible(); }

private:
    static Activation activation(QSystemTrayIcon::ActivationReason reason)
    {
        switch (reason) {
        case QSystemTrayIcon::Trigger: return Activation::Trigger;
        case QSystemTrayIcon::DoubleClick: return Activation::DoubleClick;
        case QSystemTrayIcon::Context: return Activation::Context;
        case QSystemTrayIcon::MiddleClick: return Activation::MiddleClick;
        // Any other reason, Qt's own Unknown included, becomes Unknown.
        default: return Activation::Unknown;
        }
    }
    QSystemTrayIcon m_icon;
};

TrayIconFactory &testFactory()
{
    static TrayIconFactory f;
    return f;
}

} // namespace

TrayIcon *createTrayIcon(QObject *parent)
{
    // An empty factory tests false, so installing an empty one brings back the desktop icon.
    if (testFactory())
        return testFactory()(parent);
    return new SystemTrayIcon(parent);
}

void setTrayIconFactoryForTests(TrayIconFactory factory) { testFactory() = std::move(factory); }

bool FakeTrayIcon::add(const QIcon &picture, const QString &toolTip)
{
    // Counted before the availability check, so a test also sees refused attempts. A refused add
    // keeps the earlier icon and tip.
    ++adds;
    if (!available)
        return false;
    icon = picture;
    tip = toolTip;
    shown = true;
    return true;
}

void FakeTrayIcon::remove()
{
    // Counted even when the icon was not shown.
    ++removes;
    shown = false;
}

} // namespace platform
