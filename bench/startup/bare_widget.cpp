// The start-up benchmark's yardstick: the least a Qt widget program does to put a window on screen.

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("bare widget"));
    window.setWindowTitle(QStringLiteral("bare widget"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
