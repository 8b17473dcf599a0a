#pragma once
// The surroundings of a picture program (tests/gallery): the settings store and the program
// folder in a temporary folder of their own, the program's style and the program's font, and windows
// that do not end the program when they close. Construct it first thing in main.

#include <QApplication>
#include <QTemporaryDir>

namespace testsupport {

class GalleryApp {
public:
    GalleryApp(int &argc, char **argv);

private:
    // Settings go to the temporary folder before the application reads them.
    struct Surroundings {
        explicit Surroundings(const QTemporaryDir &root);
    };
    QTemporaryDir m_root;
    Surroundings m_surroundings{m_root};
    QApplication m_app;
};

} // namespace testsupport
